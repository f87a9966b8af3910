// The search page's screens, written under the build's screens/search for
// a person to look at, in the three languages at 1024x768 and 1280x1024:
// the page after a Persian query with its hits listed and the hit's words
// marked, the same in the maximized layout, a wildcard group page with its
// ticks («دان*» typed), the domain dialog with a book chosen in part, a
// query of two words, then a wildcard typed into it and refused, and a hit
// opened in the text window and read on in the book view; with a check of a
// few pixels of each.
#include <filesystem>

#include "data/kxqwildcard.h"
#include "data/kxtavlinfo.h"
#include "pages/reading/kxtextdlg.h"
#include "pages/search/kxdomaindlg.h"
#include "toolkit/kxtoolkitmessages.h"
#include "platform/focus.h"
#include "controls/kxtabtree.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabstatic.h"
#include "searchpagefixture.h"

namespace search::test {
namespace {

using shell::test::Press;

class SearchScreens : public SearchPageTest {
 protected:
  using Script = std::vector<std::function<void()>>;
  void Write(const std::string& name) {
    PaintNow();
    const std::string out = std::string(TAVELON_BUILD_DIR) + "/screens/search";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(Screen::Get().WritePng(out + "/" + name + ".png")) << name;
  }
  // The main window in each interface language at both screen sizes, its
  // search page opened; `addSteps` adds the steps, whose pictures take `tag`.
  void InEveryLanguageAndSize(const std::function<void(Script& script, const std::string& tag)>& addSteps) {
    ShellTest::InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
      auto script = OpenSearchPage();
      addSteps(script, tag);
      Run(script);
      Clock::SetSource({});
    });
  }
  int CountInWindow(KxTabItem* item, const std::function<bool(COLORREF)>& wanted) {
    PaintNow();
    const RECT r = item->GetWindow()->GetWindowRect();
    Screen::Get().Composite();
    const Bitmap& frame = Screen::Get().Frame();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += wanted(ToColorRef(frame.At(x, y)));
    return n;
  }
};

TEST_F(SearchScreens, ThePageAndTheDomainInEveryLanguageAndSize) {
  InEveryLanguageAndSize([this](Script& script, const std::string& tag) {
    int book = -1;
    for (int b = 0; b < 75 && book < 0; ++b)
      if (shell::Program::Get().provider->GetSectionCount(b) >= 2) book = b;
    script.insert(
        script.end(),
        {[this] { Page()->QueryEdit()->SetText(""); }, [] { TypePersian("خود"); },
         [this] { Click(Page()->OperatorButton(KxTavelSearch::kCmdAnd)); }, [] { TypePersian("است"); },
         [this, tag] {
           Enter();
           RunToEnd();
           ASSERT_GT(Page()->Search(0)->GetHitCount(), 0);
           // The rows in ink, the caret's row lit; the hit's words in red.
           EXPECT_GT(CountInWindow(Page()->HitList(), [](COLORREF c) { return c == kInk; }), 100);
           EXPECT_GT(CountInWindow(Page()->HitList(), [](COLORREF c) { return c == RGB(88, 128, 152); }), 500);
           EXPECT_GT(
               CountInWindow(Page()->HitText(),
                             [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80; }),
               20);
           Write("page-" + tag);
           Press(VK_F5);
         },
         [this, tag] {
           // The maximized layout: the wide hit list and texts, the
           // query over the texts.
           ASSERT_EQ(Page()->Layout(), 1);
           EXPECT_GT(CountInWindow(Page()->HitList(), [](COLORREF c) { return c == kInk; }), 200);
           EXPECT_GT(CountInWindow(Page()->QueryCaption(0), [](COLORREF c) { return c == kInk; }), 20);
           Write("wide-" + tag);
           Press(VK_F5);
         },
         [this, tag] {
           ASSERT_EQ(Page()->Layout(), 0);
           Press('D', true);
         },
         [book, tag] {
           auto* dialog = dynamic_cast<KxDomainDlg*>(GetActiveWindow());
           ASSERT_NE(dialog, nullptr);
           RECT cell = KxDomainDlg::CellRect(book);
           dialog->ClientToScreen(cell);
           InjectClick({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
         },
         [] { Press(VK_TAB); }, [] { Press(VK_SPACE); },
         [this, book, tag] {
           auto* dialog = dynamic_cast<KxDomainDlg*>(GetActiveWindow());
           ASSERT_NE(dialog, nullptr);
           EXPECT_EQ(dialog->GetBookState(book), KxDomainDlg::kPart);
           Write("domain-" + tag);
           Press(VK_ESCAPE);
         }});
  });
}

// One book's hits whose headings are long and short («النظر» in book 37):
// the text hits narrow and wide, then the title hits.
TEST_F(SearchScreens, HitsWithLongHeadingsInEveryLanguageAndSize) {
  InEveryLanguageAndSize([this](Script& script, const std::string& tag) {
    script.insert(script.end(),
                  {[this] { Page()->TypeTab()->SelectPage(0); }, [this] { OnlyBook(37); }, [] { TypePersian("النظر"); },
                   [this, tag] {
                     Enter();
                     RunToEnd();
                     ASSERT_EQ(Page()->Search(0)->GetHitCount(), 4);
                     Page()->HitList()->GoTo(2, 0, false);
                     Write("headings-" + tag);
                     Press(VK_F5);
                   },
                   [this, tag] {
                     Write("headings-wide-" + tag);
                     Press(VK_F5);
                   },
                   [] { Press(VK_F2, false, true); },
                   [this, tag] {
                     Click(Page()->SearchButton());
                     PumpUntil([&] { return Page()->IsSearchRunning() || OpenBox(); });
                     RunToEnd();
                     ASSERT_EQ(Page()->Search(1)->GetHitCount(), 1);
                     Write("headings-titles-" + tag);
                   }});
  });
}

TEST_F(SearchScreens, AHitInTheTextWindowAndReadOnInTheBookViewInEveryLanguageAndSize) {
  InEveryLanguageAndSize([this](Script& script, const std::string& tag) {
    script.insert(script.end(), {[this] { Page()->QueryEdit()->SetText(""); }, [] { TypePersian("دانش"); },
                                 [&] {
                                   Enter();
                                   RunToEnd();
                                   ASSERT_GT(Page()->Search(0)->GetHitCount(), 3);
                                   Click(Page()->HitList());
                                 },
                                 [] {
                                   Press(VK_DOWN);
                                   Press(VK_DOWN);
                                   Press(VK_RETURN);
                                 },
                                 [&] {
                                   auto* window = dynamic_cast<KxTextDlg*>(GetActiveWindow());
                                   ASSERT_NE(window, nullptr);
                                   Write("hit-window-" + tag);
                                   window->SendMessage(WM_TAB_COMMAND, kButtonClick, pages::ReadingDialog::kGoToView);
                                 },
                                 [&] {
                                   ASSERT_EQ(Host()->CurrentPage(), 0);
                                   Write("hit-in-view-" + tag);
                                 }});
  });
}

TEST_F(SearchScreens, AGroupPageWithItsTicksInEveryLanguageAndSize) {
  InEveryLanguageAndSize([this](Script& script, const std::string& tag) {
    script.insert(script.end(),
                  {[] { Press(VK_F2, true, true); },
                   [this] {
                     Page()->PatternEdit(0)->SetText("");
                     Click(Page()->PatternEdit(0));
                   },
                   [] { TypePersian("دان"); }, [this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdStar); },
                   [&] {
                     Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                     PumpUntil([&] { return !Page()->IsExpanding(0); });
                     ASSERT_GT(Page()->WildCard(0, 0)->GetCount(), 3);
                     // The second match unticked.
                     Click(Page()->GroupList(0));
                   },
                   [&] {
                     Page()->GroupList(0)->GoTo(1, 0, false);
                     Page()->OnTabCommand(2, KxTavelSearch::kCmdTick);
                     // Rows in ink, the ticks in red.
                     EXPECT_GT(CountInWindow(Page()->GroupList(0), [](COLORREF c) { return c == kInk; }), 100);
                     EXPECT_GT(CountInWindow(Page()->GroupList(0), [](COLORREF c) { return c == RGB(255, 0, 0); }), 10);
                     Write("group-" + tag);
                   }});
  });
}

// The word list page with a word typed into its field (the list at the
// word, the row number beside the count), then the title search with the
// tree at the current hit's title, in the normal layout and the maximized one.
TEST_F(SearchScreens, TheWordListAndTheTitlesInEveryLanguageAndSize) {
  InEveryLanguageAndSize([this](Script& script, const std::string& tag) {
    script.insert(script.end(),
                  {// The run before ended on the titles.
                   [] { Press(VK_F1, false, true); }, [] { Press(VK_F1, true, true); },
                   [this] {
                     ASSERT_EQ(Page()->Type(), 0);
                     ASSERT_NE(Page()->WordListEdit(0)->GetWindow(), nullptr);
                     Page()->WordListEdit(0)->SetText("");
                     Click(Page()->WordListEdit(0));
                   },
                   [] { TypePersian("خود"); },
                   [&] {
                     EXPECT_GT(Page()->WordList(0)->GetCurRow(), 0);
                     EXPECT_GT(Page()->WordRowEdit(0)->GetInt(), 1);
                     // The list's rows in ink.
                     EXPECT_GT(CountInWindow(Page()->WordList(0), [](COLORREF c) { return c == kInk; }), 100);
                     Write("words-" + tag);
                     Page()->QueryEdit()->SetText("");
                     Click(Page()->QueryEdit());
                   },
                   [] { TypePersian("باب"); }, [] { Press(VK_F2, false, true); },
                   [&] {
                     ASSERT_EQ(Page()->Type(), 1);
                     Click(Page()->SearchButton());
                     PumpUntil([&] { return Page()->IsSearchRunning() || OpenBox(); });
                     RunToEnd();
                     ASSERT_GT(Page()->Search(1)->GetHitCount(), 1);
                     Page()->HitList()->GoTo(1, 0, false);
                     // The tree's rows: black titles, the current one on its bar.
                     EXPECT_GT(CountInWindow(Page()->TitleTree(), [](COLORREF c) { return c == RGB(0, 0, 0); }), 50);
                     Write("titles-" + tag);
                     Press(VK_F5);
                   },
                   [&] {
                     // The maximized layout's tree draws the same rows, wider.
                     ASSERT_EQ(Page()->Layout(), 1);
                     ASSERT_EQ(Page()->TitleTree(), Page()->LayoutTree(1));
                     EXPECT_GT(CountInWindow(Page()->TitleTree(), [](COLORREF c) { return c == RGB(0, 0, 0); }), 50);
                     Write("titles-wide-" + tag);
                   }});
  });
}

// Two words typed with one blank and searched; then a wildcard typed after
// them, refused with its message; then the page after the refusal, with no
// hits left under the count of 0.
TEST_F(SearchScreens, ATypedQueryAndARefusedOneInEveryLanguageAndSize) {
  InEveryLanguageAndSize([this](Script& script, const std::string& tag) {
    script.insert(script.end(), {[this] { Page()->QueryEdit()->SetText(""); }, [] { TypePersian("خود را "); },
                                 [this, tag] {
                                   Enter();
                                   RunToEnd();
                                   ASSERT_GT(Page()->Search(0)->GetHitCount(), 0);
                                   Write("query-" + tag);
                                   Click(Page()->QueryEdit());
                                 },
                                 [] { Press(VK_END); }, [] { TypePersian("دان؟"); },
                                 [this] {
                                   Enter();
                                   RunToEnd();
                                 },
                                 // In the message box's own loop.
                                 [this, tag] {
                                   ASSERT_TRUE(OpenBox());
                                   Write("query-refused-" + tag);
                                   Press(VK_RETURN);
                                 },
                                 [this, tag] {
                                   EXPECT_EQ(Page()->Search(0)->GetHitCount(), 0);
                                   Write("query-after-refusal-" + tag);
                                 }});
  });
}

}  // namespace
}  // namespace search::test
