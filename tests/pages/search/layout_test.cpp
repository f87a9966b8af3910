// The search page's two layouts: F5 and the maximize and minimize buttons
// swap the narrow hit list and texts for wide ones, the place in the hits,
// the plain marks and the query going along; the screen always opens in the
// normal layout.
#include "data/kxtavlinfo.h"
#include "foundation/fontsample.h"
#include "pages/search/kxdomaindlg.h"
#include "searchpagefixture.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/program.h"
#include "controls/kxtabtree.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxtabview.h"
#include "view/kxview.h"

namespace search::test {
namespace {

using shell::test::Press;
using SearchLayoutTest = SearchPageTest;

TEST_F(SearchLayoutTest, F5SwapsTheLayoutsKeepingThePlaceTheMarksAndTheQuery) {
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  const int narrowWidth = 358;
  script.insert(script.end(), {[] { TypePersian("خود"); },
                               [&] {
                                 Enter();
                                 RunToEnd();
                                 ASSERT_GT(Page()->Search(0)->GetHitCount(), 4);
                                 EXPECT_EQ(Page()->Layout(), 0);
                                 EXPECT_EQ(Page()->HitTextWidth(), narrowWidth);
                                 // The fourth hit, then a plain mark in its text by the
                                 // mark button's key.
                                 Page()->HitList()->GoTo(3, 0, false);
                                 Click(Page()->HitText());
                               },
                               [&] {
                                 ASSERT_TRUE(Page()->HitText()->HasFocus());
                                 Press(VK_F2, true);
                               },
                               [&] {
                                 ASSERT_TRUE(Page()->HitText()->HasMarks1());
                                 Press(VK_F5);
                               },
                               [&] {
                                 KxTabView* narrow = Page()->LayoutHitList(0);
                                 ASSERT_EQ(Page()->Layout(), 1);
                                 EXPECT_EQ(Page()->LayoutTab()->GetCurPage(), 1);
                                 EXPECT_EQ(Page()->HitList(), Page()->LayoutHitList(1));
                                 EXPECT_NE(Page()->HitList(), narrow);
                                 // The wide texts are laid out for their own width.
                                 EXPECT_GT(Page()->HitTextWidth(), 2 * narrowWidth - 100);
                                 EXPECT_TRUE(Page()->HitText()->HasMarks1());
                                 EXPECT_EQ(Page()->HitList()->GetCaretParagNo(), narrow->GetCaretParagNo());
                                 EXPECT_EQ(Page()->QueryCaption(0)->Text(), Page()->QueryText(0));
                                 EXPECT_FALSE(Page()->QueryText(0).empty());
                                 EXPECT_STREQ(Page()->HitCount()->Text(), Page()->LayoutCount(0)->Text());
                                 // The hit text had the focus: it has it again.
                                 EXPECT_TRUE(Page()->HitList()->HasFocus() || Page()->HitText()->HasFocus());
                                 // The domain is not chosen in the wide layout.
                                 Press('D', true);
                                 EXPECT_EQ(dynamic_cast<KxDomainDlg*>(platform::GetActiveWindow()), nullptr);
                               },
                               [&] {
                                 // The minimize button goes back.
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdMinimize);
                                 ASSERT_EQ(Page()->Layout(), 0);
                                 EXPECT_EQ(Page()->HitTextWidth(), narrowWidth);
                                 EXPECT_EQ(Page()->HitList()->GetCaretParagNo(),
                                           Page()->LayoutHitList(1)->GetCaretParagNo());
                                 EXPECT_TRUE(Page()->HitText()->HasMarks1());
                                 Press(VK_F5);
                               },
                               [&] {
                                 ASSERT_EQ(Page()->Layout(), 1);
                                 // A rebuild (the language changes) opens the normal layout
                                 // again though the tab kept its page.
                                 Host()->Rebuild(false);
                                 EXPECT_EQ(Page()->Layout(), 0);
                                 EXPECT_EQ(Page()->LayoutTab()->GetCurPage(), 0);
                                 EXPECT_EQ(Page()->HitList(), Page()->LayoutHitList(0));
                               }});
  Run(script);
}

// A hit's text reads from its paragraph's first line whenever the found
// word still shows from there (the first hit of «خانه» lies on its
// paragraph's third line); a hit deep in a long paragraph keeps the word
// in sight. In both layouts, for the first hits in turn.
TEST_F(SearchLayoutTest, AHitsTextOpensAtItsParagraphsFirstLineWhenTheWordShowsFromThere) {
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  int fromStart = 0;
  auto followHits = [&] {
    KxView* view = Page()->HitText()->View();
    ASSERT_NE(view, nullptr);
    const std::int32_t hits = std::min<std::int32_t>(Page()->Search(0)->GetHitCount(), 30);
    for (std::int32_t i = 0; i < hits; ++i) {
      SCOPED_TRACE(testing::Message() << "hit " << i);
      Page()->HitList()->GoTo(i, 0, false);
      const int first = view->Engine().GetFirstVisLine(), last = view->Engine().GetLastVisLine();
      const KxLineInfo& top = view->Data().GetLineInfo(first);
      const int word = view->Data().FindLineInfo(view->GetCaret());
      ASSERT_EQ(view->GetCaretParagNo(), i);
      EXPECT_EQ(top.parag, i) << "the text opens in another hit";
      EXPECT_GE(word, first);
      EXPECT_LE(word, last) << "the found word is out of sight";
      // Opened inside its paragraph only when its first line would leave
      // the word below the window.
      if (top.lineNo == 0) ++fromStart;
      if (top.lineNo > 0) {
        EXPECT_GT(view->Data().GetLineInfo(word).lineNo, last - first) << "opens " << top.lineNo << " lines in";
      }
      if (i == 0) {
        EXPECT_EQ(top.lineNo, 0);
      }
    }
  };
  script.insert(script.end(), {[] { TypePersian("خانه"); },
                               [&] {
                                 Enter();
                                 RunToEnd();
                                 ASSERT_GT(Page()->Search(0)->GetHitCount(), 4);
                                 followHits();
                                 Press(VK_F5);
                               },
                               [&] {
                                 ASSERT_EQ(Page()->Layout(), 1);
                                 followHits();
                               }});
  Run(script);
  EXPECT_GT(fromStart, 10);
}

// The hit rows of text and title hits show a contents heading from its
// start: one longer than the narrow list's room is cut at its reading end
// with the continuation mark («الباب الثاني في النظر والدليل» had lost its
// «ال» instead), a short one stays whole, and the wide list shows both
// whole. Book 37 alone, searched for «النظر».
TEST_F(SearchLayoutTest, HitRowsShowAHeadingFromItsStartAndCutItAtItsEnd) {
  MakeMain(foundation::Language::Persian);
  const std::string mark = "\xB8\xB8\xB8";
  auto glyphs = [](const char* utf8) { return foundation::ScreenGlyphsFromUtf8(utf8); };
  struct Row {
    int type, row;
    std::string start, end;  // the heading's first and last words
    bool cut;                // in the narrow list
  };
  const Row rows[] = {{0, 0, "", glyphs("الكتاب"), false},
                      {0, 2, glyphs("الباب الثاني في"), glyphs("والدليل"), true},
                      {0, 3, glyphs("الباب الثاني في"), glyphs("والدليل"), true},
                      {1, 0, glyphs("الباب الثاني في"), glyphs("والدليل"), true}};
  auto check = [&](int type, int layout) {
    for (const Row& r : rows) {
      if (r.type != type) continue;
      SCOPED_TRACE(testing::Message() << "type " << type << " row " << r.row << " layout " << layout);
      ASSERT_GT(Page()->HitList()->GetSource()->GetParagCount(), r.row);
      const std::string text(Page()->HitList()->GetSource()->GetParagText(r.row));
      // The heading follows the row's last jump.
      const std::string heading = text.substr(text.rfind("\\j") + 10);
      EXPECT_TRUE(heading.starts_with(r.start)) << "the heading's start is lost";
      EXPECT_TRUE(heading.ends_with((r.cut && layout == 0 ? mark : r.end) + "\\E")) << "not cut at its end";
    }
  };
  auto script = OpenSearchPage();
  script.insert(script.end(), {[&] { OnlyBook(37); }, [] { TypePersian("النظر"); },
                               [&] {
                                 Enter();
                                 RunToEnd();
                                 ASSERT_EQ(Page()->Search(0)->GetHitCount(), 4);
                                 check(0, 0);
                                 Press(VK_F5);
                               },
                               [&] {
                                 check(0, 1);
                                 Press(VK_F5);
                               },
                               [] { Press(VK_F2, false, true); },
                               [&] {
                                 ASSERT_EQ(Page()->Type(), 1);
                                 Click(Page()->SearchButton());
                                 PumpUntil([&] { return Page()->IsSearchRunning() || OpenBox(); });
                                 RunToEnd();
                                 ASSERT_EQ(Page()->Search(1)->GetHitCount(), 1);
                                 check(1, 0);
                               }});
  Run(script);
}

// Every hit row is one line of its list, in both layouts, for text and title
// hits, in every language at both sizes: a heading that does not fit beside
// the book and the page is cut at its reading end with the continuation
// mark. «شرح حکایت پیر و آینه» (19 letters, under the narrow list's 27)
// wrapped under the book column, its line justified with long kashidas.
TEST_F(SearchLayoutTest, EveryHitRowIsOneLineItsHeadingCutToFit) {
  const std::string mark = "\xB8\xB8\xB8";
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string&) {
    int cut = 0;  // rows whose heading the narrow list cut
    auto check = [&](int type, int layout) {
      SCOPED_TRACE(testing::Message() << "type " << type << " layout " << layout);
      ASSERT_EQ(Page()->Layout(), layout);
      auto* view = dynamic_cast<KxView*>(Page()->HitList()->GetWindow());
      ASSERT_NE(view, nullptr);
      const std::int32_t rows = Page()->HitList()->GetSource()->GetParagCount();
      ASSERT_GT(rows, 3);
      for (std::int32_t row = 0; row < rows; ++row) {
        Page()->HitList()->GoTo(row, 0, false);
        for (int k = 0; k < view->Data().GetLineCount(); ++k) {
          const KxLineInfo& line = view->Data().GetLineInfo(k);
          EXPECT_EQ(line.lineNo, 0) << "row " << line.parag << " runs on to another line";
        }
        const std::string text(Page()->HitList()->GetSource()->GetParagText(row));
        if (layout == 0 && text.ends_with(mark + "\\E")) ++cut;
      }
    };
    auto script = OpenSearchPage();
    for (const int type : {0, 1}) {
      // The page comes back with the type it was left with.
      script.insert(script.end(), {[type] { Press(type == 0 ? VK_F1 : VK_F2, false, true); },
                                   [this, type] {
                                     ASSERT_EQ(Page()->Type(), type);
                                     Page()->QueryEdit()->SetText("");
                                     Click(Page()->QueryEdit());
                                   },
                                   [type] { TypePersian(type == 0 ? "سیاه" : "باب"); },
                                   [this, type, &check] {
                                     Enter();
                                     RunToEnd();
                                     check(type, 0);
                                     Press(VK_F5);
                                   },
                                   [type, &check] {
                                     check(type, 1);
                                     Press(VK_F5);
                                   }});
    }
    Run(script);
    EXPECT_GT(cut, 3);
  });
}

// A hit row's book title keeps a gap before the page's column, as the view
// lays the row out: «راه‌ها و منزل‌ها» ended a pixel from its «۲» and read as
// one word with it, and a title the view cut stood its dots against the
// number. A title that does not fit ends in the continuation mark. Query
// «سبک» in every language at both sizes, the narrow list and the wide one.
TEST_F(SearchLayoutTest, HitTitlesKeepAGapBeforeThePage) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string&) {
    int cut = 0;  // titles that end in the mark
    auto check = [&](int layout) {
      SCOPED_TRACE(testing::Message() << "layout " << layout);
      ASSERT_EQ(Page()->Layout(), layout);
      auto* view = dynamic_cast<KxView*>(Page()->HitList()->GetWindow());
      ASSERT_NE(view, nullptr);
      const std::int32_t rows = Page()->HitList()->GetSource()->GetParagCount();
      ASSERT_GT(rows, 3);
      for (std::int32_t row = 0; row < rows; ++row) {
        Page()->HitList()->GoTo(row, 0, false);
        const std::string text(Page()->HitList()->GetSource()->GetParagText(row));
        const auto jump = static_cast<std::int32_t>(text.find("\\j"));
        ASSERT_GT(jump, 0) << "row " << row;
        if (text.substr(0, static_cast<std::size_t>(jump)).ends_with("\xB8\xB8\xB8")) ++cut;
        bool found = false;
        for (int k = 0; k < view->Data().GetLineCount(); ++k) {
          const KxLineInfo& line = view->Data().GetLineInfo(k);
          if (line.parag != row) continue;
          for (int e = 0; e < line.count; ++e) {
            if (line.Entry(e).textOffset != jump) continue;
            found = true;
            // The jump's entry runs from where the title ended to the column.
            EXPECT_GE(line.Entry(e + 1).x - line.Entry(e).x, KxTavlInfo::kColumnGap) << "row " << row;
            break;
          }
        }
        EXPECT_TRUE(found) << "row " << row << " has no jump laid out";
      }
    };
    auto script = OpenSearchPage();
    script.insert(script.end(), {[this] {
                                   Page()->QueryEdit()->SetText("");
                                   Click(Page()->QueryEdit());
                                 },
                                 [] { TypePersian("سبک"); },
                                 [&] {
                                   Enter();
                                   RunToEnd();
                                   check(0);
                                   Press(VK_F5);
                                 },
                                 [&] {
                                   check(1);
                                   Press(VK_F5);
                                 }});
    Run(script);
    EXPECT_GT(cut, 0) << "«تندرستی و پرهیز» is cut";
  });
}

// The provider keeps one text width and one link switch for every page: the
// book view and the commentary page set theirs, and a hit text read after
// them must still come out at the hit view's own width with links off.
TEST_F(SearchLayoutTest, HitTextsRenderWithThePagesOwnWidthAndLinksOff) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  KxTavlInfo* provider = nullptr;
  auto renderedAfterAnotherPage = [&](int layout) {
    SCOPED_TRACE(layout);
    provider = shell::Program::Get().provider;
    provider->SetTextWidth(123);
    provider->EnableLinks(1);
    ASSERT_GT(Page()->HitText()->GetSource()->GetParagText(0).size(), 0u);
    EXPECT_EQ(provider->SetTextWidth(123), Page()->HitTextWidth());
    EXPECT_FALSE(provider->AreLinksEnabled());
  };
  script.insert(script.end(), {[] { TypePersian("خود"); },
                               [&] {
                                 Enter();
                                 RunToEnd();
                                 ASSERT_GT(Page()->Search(0)->GetHitCount(), 0);
                                 renderedAfterAnotherPage(0);
                                 Press(VK_F5);
                               },
                               [&] {
                                 ASSERT_EQ(Page()->Layout(), 1);
                                 renderedAfterAnotherPage(1);
                               }});
  Run(script);
}

// The title tree draws its rows in the maximized layout as in the normal
// one once title hits are followed, whether the hit list or another control
// had the focus when F5 swapped the layouts.
TEST_F(SearchLayoutTest, TheMaximizedTitleTreeDrawsItsRowsAfterATitleSearch) {
  MakeMain(foundation::Language::Persian);
  auto titleInk = [this] {
    PaintNow();
    const RECT r = Page()->TitleTree()->GetWindow()->GetWindowRect();
    Screen::Get().Composite();
    const Bitmap& frame = Screen::Get().Frame();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += ToColorRef(frame.At(x, y)) == RGB(0, 0, 0);
    return n;
  };
  auto script = OpenSearchPage();
  script.insert(script.end(), {[] { TypePersian("باب"); }, [] { Press(VK_F2, false, true); },
                               [&] {
                                 ASSERT_EQ(Page()->Type(), 1);
                                 Click(Page()->SearchButton());
                                 PumpUntil([&] { return Page()->IsSearchRunning() || OpenBox(); });
                                 RunToEnd();
                                 ASSERT_GT(Page()->Search(1)->GetHitCount(), 1);
                                 ASSERT_TRUE(Page()->HitList()->HasFocus());
                                 EXPECT_GT(titleInk(), 50);
                                 Press(VK_F5);
                               },
                               [&] {
                                 ASSERT_EQ(Page()->Layout(), 1);
                                 ASSERT_EQ(Page()->TitleTree(), Page()->LayoutTree(1));
                                 EXPECT_GT(titleInk(), 50);
                                 Press(VK_F5);
                               },
                               [&] {
                                 ASSERT_EQ(Page()->Layout(), 0);
                                 Click(Page()->QueryEdit());
                               },
                               [] { Press(VK_F5); },
                               [&] {
                                 ASSERT_EQ(Page()->Layout(), 1);
                                 EXPECT_GT(titleInk(), 50);
                               }});
  Run(script);
}

}  // namespace
}  // namespace search::test
