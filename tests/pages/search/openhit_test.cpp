// A hit opens in the text window; "Go to 'View'" there takes the reading
// on in the book view at the paragraph the window hands back, anything
// else leaves the search page as it was.
#include "data/kxtavlinfo.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/kxtextdlg.h"
#include "platform/focus.h"
#include "searchpagefixture.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtoolkitmessages.h"

namespace search::test {
namespace {

using shell::test::Press;

class OpenHitTest : public SearchPageTest {
 protected:
  static KxTextDlg* TextWindow() { return dynamic_cast<KxTextDlg*>(GetActiveWindow()); }
};

TEST_F(OpenHitTest, GoToViewReadsOnInTheBookViewElseNothing) {
  for (const bool goToView : {true, false}) {
    SCOPED_TRACE(goToView);
    MakeMain(foundation::Language::English);
    auto script = OpenSearchPage();
    script.push_back([] { TypePersian("خود"); });
    script.push_back([this] {
      Enter();
      RunToEnd();
      ASSERT_GT(Page()->Search(0)->GetHitCount(), 0);
    });
    script.push_back([this] { Click(Page()->HitText()); });
    script.push_back([] { Press('T', true); });
    script.push_back([goToView] {
      KxTextDlg* window = TextWindow();
      ASSERT_NE(window, nullptr);
      if (goToView)
        window->SendMessage(WM_TAB_COMMAND, kButtonClick, 132);
      else
        Press(VK_ESCAPE);
    });
    script.push_back([this, goToView] {
      EXPECT_EQ(TextWindow(), nullptr);
      EXPECT_EQ(Host()->CurrentPage(), goToView ? 0 : 1);
    });
    Run(script);
    main.reset();
  }
}

// Where the book view's caret stands: (volume, page from 1).
std::pair<int, int> CaretPlace(KxTavelView* view) {
  KxTavlInfo& provider = *shell::Program::Get().provider;
  const std::int32_t parag = provider.GetBookFirstParag(view->CurrentBook()) + view->ActiveView()->GetCaretParagNo();
  int book = 0, section = 0, page = 0;
  provider.GetParagAddress(parag, &book, &section, &page);
  return {section, page + 1};
}

// Pixels of a window on the screen that `ink` takes.
int InkIn(platform::Window* window, const std::function<bool(COLORREF)>& ink) {
  const RECT r = window->GetWindowRect();
  Screen::Get().Composite();
  const Bitmap& frame = Screen::Get().Frame();
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += ink(ToColorRef(frame.At(x, y)));
  return n;
}
int InkIn(KxTabEdit* edit) {
  return InkIn(edit->GetWindow(), [](COLORREF c) { return c == kInk; });
}

// Found words stand in red, the text around them in black or blue.
bool Found(COLORREF c) { return GetRValue(c) > 140 && GetGValue(c) < 60 && GetBValue(c) < 60; }

TEST_F(OpenHitTest, TheTextWindowMarksTheFoundWords) {
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  script.push_back([] { TypePersian("دانش"); });
  script.push_back([this] {
    Enter();
    RunToEnd();
    ASSERT_GT(Page()->Search(0)->GetHitCount(), 3);
  });
  script.push_back([this] {
    // The hit texts mark them as well: the colour is the hit views' too.
    PaintNow();
    EXPECT_GT(InkIn(Page()->HitText()->GetWindow(), Found), 50);
    Click(Page()->HitList());
  });
  script.push_back([] {
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
  });
  script.push_back([this] {
    KxTextDlg* window = TextWindow();
    ASSERT_NE(window, nullptr);
    PaintNow();
    EXPECT_GT(InkIn(window->TextView()->GetWindow(), Found), 50) << "the found words stand out";
    // The hit's paragraph is marked and keeps the book's footnote signs.
    const std::int32_t local = window->TextView()->GetCaretParagNo();
    const std::string marked(window->TextView()->GetSource()->GetParagText(local));
    EXPECT_NE(marked.find("\\x"), std::string::npos);
    KxTavlInfo& provider = *shell::Program::Get().provider;
    const std::string plain(provider.GetParagText(provider.GetBookFirstParag(window->Book()) + local));
    auto links = [](const std::string& text) {
      int n = 0;
      for (std::size_t at = text.find("\\k"); at != std::string::npos; at = text.find("\\k", at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(links(marked), links(plain));
    Press(VK_ESCAPE);
  });
  script.push_back([] { EXPECT_EQ(TextWindow(), nullptr); });
  Run(script);
}

TEST_F(OpenHitTest, TheBookViewShowsThePageAndVolumeOfTheHitItGoesOnAt) {
  // A hit of a book with volumes, opened and read on in the book view: the
  // page and volume boxes show where the reader is, on the screen too.
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  KxTavelView* view = nullptr;
  auto expectPlace = [&] {
    ASSERT_NE(view, nullptr);
    PaintNow();
    const auto [volume, page] = CaretPlace(view);
    EXPECT_EQ(view->PageEdit()->GetInt(), page);
    EXPECT_GT(InkIn(view->PageEdit()), 10) << "the page box shows its number";
    ASSERT_TRUE(view->VolumeEdit()->IsVisible());
    EXPECT_EQ(view->VolumeEdit()->GetHistoryIndex(), volume);
    EXPECT_GT(InkIn(view->VolumeEdit()), 30) << "the volume box shows its name";
  };
  script.push_back([] { TypePersian("دانش"); });
  script.push_back([this] {
    Enter();
    RunToEnd();
    ASSERT_GT(Page()->Search(0)->GetHitCount(), 3);
  });
  // The first hit in a book of several volumes.
  script.push_back([this] { Click(Page()->HitList()); });
  script.push_back([this] {
    KxTavlInfo& provider = *shell::Program::Get().provider;
    std::int32_t hit = 0;
    for (int book = 0, section = 0, page = 0; hit < Page()->Search(0)->GetHitCount(); ++hit)
      if (provider.GetParagAddress(Page()->Search(0)->GetHitUnit(hit), &book, &section, &page) &&
          provider.GetSectionCount(book) > 1)
        break;
    ASSERT_LT(hit, Page()->Search(0)->GetHitCount());
    Page()->HitList()->GoTo(hit, 0, false);
    Press(VK_RETURN);
  });
  script.push_back([] {
    KxTextDlg* window = TextWindow();
    ASSERT_NE(window, nullptr);
    window->SendMessage(WM_TAB_COMMAND, kButtonClick, 132);
  });
  script.push_back([&] {
    ASSERT_EQ(Host()->CurrentPage(), 0);
    view = dynamic_cast<KxTavelView*>(Host()->PageAt(0));
    ASSERT_NE(view, nullptr);
    ASSERT_GT(shell::Program::Get().provider->GetSectionCount(view->CurrentBook()), 1);
    expectPlace();
    Press(VK_NEXT);
  });
  script.push_back([&] {
    EXPECT_TRUE(view->ActiveView()->HasFocus());
    expectPlace();
  });
  Run(script);
}

}  // namespace
}  // namespace search::test
