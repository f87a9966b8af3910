// The annotation page over a research folder that years of use left (see
// marks/annotfixture.h), driven by keys: every file it changes is read back
// with the test's own reader.
#include "shell/markdialogs/kxannotate.h"

#include "annotatefixture.h"

namespace shell::test {
namespace {

using annotread::Contents;

// Saved twice and left with Esc: one new record with the last text, a run
// that counts as saved (the caller keeps its anchor), and every older
// record and text as it was.
TEST_F(AnnotatePage, ANewAnnotationSavedTwiceIsOneRecordAndTheRunCountsAsSaved) {
  MakeMain();
  int answer = 0;
  Bytes oldText;
  std::string typed;
  Run({[&] {
         WriteWorn();
         oldText = ReadBytes(Text());
         MakePage();
         answer = page->AddNew(500, 1, 4);
       },
       [&] { Type("AB"); }, [&] { Press('S', true); }, [&] { Type("C"); }, [&] { Press('S', true); },
       [&] {
         // What the editor holds (three letters of its keyboard layout).
         char held[16] = {};
         ASSERT_EQ(page->CurrentEditor()->GetText(held, sizeof held), 4);
         typed = held;
         Press(platform::VK_ESCAPE);
       },
       [&] {
         EXPECT_EQ(answer, 1);
         auto want = annotread::WornFolder().expected;
         want.emplace_back(500, typed);
         const auto got = Contents(ReadBytes(Address()), ReadBytes(Text()));
         EXPECT_EQ(got, want);
         const Bytes text = ReadBytes(Text());
         ASSERT_GE(text.size(), oldText.size());
         EXPECT_TRUE(std::equal(oldText.begin(), oldText.end(), text.begin())) << "an older text moved";
         main->PostMessage(platform::WM_CLOSE, 0, 0);
       }});
}

// A text file that cannot be written: Ctrl+Y says so and the dialog stays
// with the text; nothing of the folder changes.
TEST_F(AnnotatePage, ASaveThatCannotBeWrittenKeepsTheDialogAndTheFiles) {
  MakeMain();
  int answer = 0;
  bool openAfterFailure = false, boxShown = false;
  Bytes oldAddress;
  Run({[&] {
         WriteWorn();
         // The text file's name taken by a folder: no write can replace it.
         std::filesystem::remove(Text());
         std::filesystem::create_directory(Text());
         oldAddress = ReadBytes(Address());
         MakePage();
         answer = page->AddNew(501, 0, 0);
       },
       [&] { Type("X"); }, [&] { Press('Y', true); },
       [&] {
         boxShown = OpenBox() != nullptr;
         Press(platform::VK_ESCAPE);
       },
       [&] { openAfterFailure = page->IsAlive(); }, [&] { Press(platform::VK_ESCAPE); },
       [&] {
         EXPECT_TRUE(boxShown) << "the failure was not shown";
         EXPECT_TRUE(openAfterFailure) << "the dialog closed and lost the text";
         EXPECT_EQ(answer, 2);
         EXPECT_EQ(ReadBytes(Address()), oldAddress);
         main->PostMessage(platform::WM_CLOSE, 0, 0);
       }});
}

// Opened on the list and closed without a change: the address file is
// written sorted (the list's one rewrite), the texts stay byte for byte.
TEST_F(AnnotatePage, TheListOpenedAndClosedChangesNoText) {
  MakeMain();
  int answer = 0;
  Bytes oldText;
  Run({[&] {
         WriteWorn();
         oldText = ReadBytes(Text());
         MakePage();
         answer = page->ShowAll();
       },
       [&] { Press(platform::VK_ESCAPE); },
       [&] {
         EXPECT_EQ(answer, 2);
         EXPECT_EQ(ReadBytes(Text()), oldText);
         const auto got = Contents(ReadBytes(Address()), ReadBytes(Text()));
         auto want = annotread::WornFolder().expected;
         // Sorted by book, section, page: book 2 page 1, book 2 page 9, book 4, book 5.
         const decltype(want) sorted = {want[2], want[1], want[3], want[0]};
         EXPECT_EQ(got, sorted);
         main->PostMessage(platform::WM_CLOSE, 0, 0);
       }});
}

}  // namespace
}  // namespace shell::test
