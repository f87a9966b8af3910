// An annotation as a reader writes it in a book: Ctrl+A in the book view
// opens the annotation page at a new anchor, Ctrl+Y files it, Alt+A on the
// anchor shows it again, Shift+A lists it, and it is all still there after
// a restart. The files are read with the test's own reader.
#include "readingfixture.h"

#include "annotationdialogs.h"
#include "edit/editorwindows.h"
#include "edit/kxtabeditwin.h"
#include "marks/annotsmallreader.h"
#include "platform/keys.h"
#include "shell/markdialogs/kxannotate.h"
#include "shell/kxtavelutil.h"

namespace pages::test {
namespace {

using namespace platform;

annotread::Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return annotread::Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string EditorText(KxAnnotate* page) {
  char held[64] = {};
  if (page && page->CurrentEditor()) page->CurrentEditor()->GetText(held, sizeof held - 1);
  return held;
}

TEST_F(ReadingTest, AnAnnotationWrittenInABookIsShownListedAndKeptAfterARestart) {
  // The editor's windows, as the program registers them.
  edit::RegisterEditorWindows();
  // One page per main window, as in the program: its views take the
  // window's fonts.
  auto dialogs = std::make_unique<app::AnnotationDialogs>(nullptr);
  MakeMain(foundation::Language::Persian);
  std::string address, texts, typed;
  std::int32_t anchor = 0;
  int book = -1;
  auto page = [&] { return dialogs->Page(); };
  Run({
      [&] {
        // The research folder is known once the start-up ran.
        address = main->Util()->ResearchFile("TvAntAdr.cdf");
        texts = main->Util()->ResearchFile("TvAntDat.cdf");
        Press('L');
      },
      [&] {
        book = Page()->CurrentBook();
        if (KxTabView* v = Page()->ActiveView()) v->GetWindow()->SetFocus();
        Press(VK_DOWN);
        Press('A', true);
      },
      [&] {
        ASSERT_NE(page(), nullptr);
        ASSERT_TRUE(page()->IsAlive());
        EXPECT_EQ(page()->CurrentMode(), KxAnnotate::kNew);
        for (const char k : std::string("SALAM")) Press(k);
      },
      [&] {
        typed = EditorText(page());
        EXPECT_EQ(typed.size(), 5u);
        Press('Y', true);
      },
      [&] {
        EXPECT_FALSE(page()->IsAlive());
        // One record names the anchor, which stays in the book.
        const auto rows = annotread::Rows(ReadBytes(address));
        ASSERT_EQ(rows.size(), 1u);
        anchor = rows[0].id;
        EXPECT_TRUE(Page()->ActiveView()->GoToAnnotMark(anchor));
        EXPECT_EQ(rows[0].book, book);
        EXPECT_EQ(annotread::TextOf(ReadBytes(texts), rows[0]), typed);
        Press('A', false, true);
      },
      [&] {
        ASSERT_TRUE(page()->IsAlive());
        EXPECT_EQ(page()->CurrentMode(), KxAnnotate::kEdit);
        EXPECT_EQ(EditorText(page()), typed);
        Press(VK_ESCAPE);
      },
      [&] { Press('A', false, false, true); },
      [&] {
        ASSERT_TRUE(page()->IsAlive());
        EXPECT_EQ(page()->CurrentMode(), KxAnnotate::kList);
        EXPECT_EQ(EditorText(page()), typed);
        Write("annotations-list");
        Press(VK_ESCAPE);
      },
      [&] {
        Press(VK_NEXT);
        Press('A', true);
      },
      [&] {
        // A new annotation starts empty, and Esc files nothing.
        ASSERT_TRUE(page()->IsAlive());
        EXPECT_EQ(EditorText(page()), "");
        Press(VK_ESCAPE);
      },
      [&] { EXPECT_EQ(annotread::Rows(ReadBytes(address)).size(), 1u); },
  });
  main.reset();
  dialogs.reset();
  dialogs = std::make_unique<app::AnnotationDialogs>(nullptr);
  MakeMain(foundation::Language::Persian);
  Run({
      [&] { Press('L'); },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), book);
        if (KxTabView* v = Page()->ActiveView()) v->GetWindow()->SetFocus();
        Press('A', false, false, true);
      },
      [&] {
        ASSERT_NE(page(), nullptr);
        ASSERT_TRUE(page()->IsAlive());
        EXPECT_EQ(page()->CurrentRecord().markId, anchor);
        EXPECT_EQ(EditorText(page()), typed);
        Press(VK_ESCAPE);
      },
      [&] {},
  });
}

}  // namespace
}  // namespace pages::test
