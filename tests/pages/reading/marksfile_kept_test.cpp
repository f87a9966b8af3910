// The books' marks files follow the marks as they change, not only when
// the page is left or the program ends: a mark, a bookmark's mark and an
// annotation's anchor are on disk at once (the last two before their
// dialogs can file anything that names them), in every layout, and a
// program killed at any moment keeps every mark it had set before the
// last one.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "annotationdialogs.h"
#include "edit/editorwindows.h"
#include "markdialogs.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "killedrun.h"
#include "readingfixture.h"
#include "shell/markdialogs/kxannotate.h"
#include "shell/kxtavelutil.h"
#include "shell/markdialogs/kxbookmarkdlg.h"

namespace pages::test {
namespace {

using namespace platform;
using testing_support::ScratchFolder;

class MarksKept : public ReadingTest {
 protected:
  void SetUp() override {
    ReadingTest::SetUp();
    edit::RegisterEditorWindows();
    std::filesystem::create_directories(research());
    InstallMarkDialogs();
    annotations_ = std::make_unique<app::AnnotationDialogs>(nullptr);
  }
  void TearDown() override {
    main.reset();
    annotations_.reset();
    RemoveMarkDialogs();
    ReadingTest::TearDown();
  }
  void FocusText() {
    if (KxTabView* v = Page()->ActiveView(); v && v->GetWindow()) v->GetWindow()->SetFocus();
  }
  std::unique_ptr<app::AnnotationDialogs> annotations_;
};

TEST_F(MarksKept, EachMarkIsInItsBooksFileAsSoonAsItIsSet) {
  struct Case {
    const char* name;
    bool max;  // the Max layout: a large view holds the book's marks
  };
  const int book = 3;
  for (const Case c : {Case{"Min layout", false}, Case{"Max layout", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(MarksFileOf(book));
    MakeMain(foundation::Language::Persian);
    Run({
        [&] { Press('L'); },
        [&] {
          Page()->OnSelectBook(1, book);
          if (c.max) Press(VK_F5);
        },
        [&] {
          ASSERT_EQ(Page()->ShowState(), c.max ? KxTavelView::kMax : KxTavelView::kMin);
          FocusText();
          Press(VK_DOWN);
          Press(VK_F2, true);
        },
        [&] {
          EXPECT_EQ(FiledMarks(book).Marks().size(), 1u) << "the plain mark";
          Press(VK_DOWN);
          Press('T', true);
        },
        [&] {
          // The dialog is open: the mark it would file is on disk already.
          ASSERT_NE(KxBookMarkDlg::Running(), nullptr);
          EXPECT_EQ(FiledMarks(book).Bookmarks().size(), 1u) << "the bookmark's mark";
          Press(VK_ESCAPE);
        },
        [&] {
          ASSERT_EQ(KxBookMarkDlg::Running(), nullptr);
          EXPECT_EQ(FiledMarks(book).Bookmarks().size(), 0u) << "a cancelled bookmark's mark goes again";
          FocusText();
          Press(VK_DOWN);
          Press('A', true);
        },
        [&] {
          ASSERT_NE(annotations_->Page(), nullptr);
          ASSERT_TRUE(annotations_->Page()->IsAlive());
          EXPECT_EQ(FiledMarks(book).AnnotMarks().size(), 1u) << "the anchor, before its text";
          Press(VK_ESCAPE);
        },
        [&] {
          EXPECT_EQ(FiledMarks(book).AnnotMarks().size(), 0u);
          EXPECT_EQ(FiledMarks(book).Marks().size(), 1u);
          FocusText();
          Press(VK_UP);
          Press(VK_UP);
          Press(VK_F2, true);
        },
        [&] {
          EXPECT_EQ(FiledMarks(book).Marks().size(), 0u) << "a mark taken away is gone from the file";
          Press(VK_F2, true);
        },
        [&] { EXPECT_EQ(FiledMarks(book).Marks().size(), 1u) << "set again, it is filed again"; },
    });
    main.reset();
  }
}

// A damaged marks file is kept as it was beside itself, the user is told
// naming the copy, and the file takes the book's marks again at once.
TEST_F(MarksKept, ADamagedFileIsKeptAsideToldOfAndMended) {
  const int book = 6;
  std::string noise(2000, '\0');
  std::mt19937 random(8);
  for (char& c : noise) c = static_cast<char>(random());
  folder.Write("research/ViwFlg7.txt", noise);
  MakeMain(foundation::Language::English);
  // The page's views read their files as the program starts.
  Run({[&] {
         ASSERT_NE(OpenBox(), nullptr);
         EXPECT_EQ(OpenBox()->CurrentText(), KxTavelUtil::TextWith(shell::text::kMarksFileDamaged, "ViwFlg7.txt.bad"));
         Press(VK_RETURN);
       },
       [&] { Press('L'); },
       [&] {
         ASSERT_NE(Page(), nullptr);
         Page()->OnSelectBook(1, book);
         FocusText();
         Press(VK_F2, true);
       },
       [&] { EXPECT_EQ(FiledMarks(book).Marks().size(), 1u); }});
  EXPECT_EQ(ScratchFolder::Read(MarksFileOf(book) + ".bad"), noise);
}

// A child process sets marks one after the other, telling the parent after
// each one; killed at a random moment, it leaves a file that holds every
// mark it had told of (the last one may or may not be there), which the
// next start reads.
TEST_F(MarksKept, AKillLosesNoMarkSetBeforeTheLast) {
  std::mt19937 random(11);
  constexpr int kBook = 2;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove(MarksFileOf(kBook));
    // Some marks, then the kill at a moment of its own.
    const int wanted = 3 + static_cast<int>(random() % 20);
    const std::string heard = KilledRun(random, wanted, [&](const auto& tell) {
      MakeMain(foundation::Language::English);
      std::vector<std::function<void()>> script = {[&] { Press('L'); },
                                                   [&] {
                                                     Page()->OnSelectBook(1, kBook);
                                                     FocusText();
                                                   }};
      for (int i = 0; i < 200; ++i)
        script.push_back([&, i] {
          // The mark set in the step before is done: tell where it is.
          if (i > 0) tell(LastMarkLine(kBook, Page()->ActiveView()->View()));
          Press(VK_DOWN);
          Press(VK_F2, true);
        });
      Run(script);
    });
    const KxVDataManager filed = FiledMarks(kBook);
    const int count = ExpectMarksHeld(heard, [&](int book) { return FiledMarks(book); });
    EXPECT_GE(count, wanted) << heard;
    EXPECT_LE(static_cast<int>(filed.Marks().size()), count + 1);
  }
}

}  // namespace
}  // namespace pages::test
