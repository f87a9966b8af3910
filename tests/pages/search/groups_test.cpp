// The wildcard group pages as a user drives them: a pattern typed and
// expanded in slices on timer 4 (paused, resumed, cut short by editing),
// the matches ticked by keys and buttons, the group's number put into the
// query and searched, and a match searched alone.
#include "data/kxqwildcard.h"
#include "data/kxwordslist.h"
#include "pages/search/querytext.h"
#include "shell/kxtavelutil.h"
#include "platform/focus.h"
#include "searchpagefixture.h"
#include "pages/search/kxappsrhparag.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxtabview.h"

namespace search::test {
namespace {

using shell::test::Press;

class SearchGroupsTest : public SearchPageTest {
 protected:
  KxQWildCard& Group1() { return *Page()->WildCard(0, 0); }
  std::string Ticked() { return Page()->TickedCount(0)->Text(); }
  static std::string Number(int n) { return KxTavelUtil::NumberText(n); }
  // The first group page with `pattern` typed into its pattern edit.
  std::vector<std::function<void()>> OnGroup1(const std::string& pattern) {
    auto script = OpenSearchPage();
    script.insert(script.end(), {[] { Press(VK_F2, true, true); },
                                 [this] {
                                   ASSERT_EQ(Page()->ListPage(), 1);
                                   Page()->PatternEdit(0)->SetText("");
                                   Click(Page()->PatternEdit(0));
                                 },
                                 [pattern] { TypePersian(pattern); }});
    return script;
  }
};

TEST_F(SearchGroupsTest, APatternExpandsInSlicesAndItsMatchesAreTicked) {
  MakeMain(foundation::Language::English);
  auto script = OnGroup1("خو");
  script.insert(script.end(),
                {[this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdStar); },
                 [this] {
                   // Enter in the pattern edit expands it: the controls shut,
                   // the expansion button shows its running faces.
                   Press(VK_RETURN);
                   PumpUntil([&] { return Page()->IsExpanding(0); });
                   ASSERT_TRUE(Page()->IsExpanding(0));
                   EXPECT_FALSE(Page()->AreControlsEnabled());
                   EXPECT_EQ(Page()->ExpandFaces(), 1);
                   // The expansion button pauses it, showing the ticked count.
                   Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                   EXPECT_TRUE(Page()->IsExpansionPaused(0));
                   EXPECT_EQ(Page()->ExpandFaces(), 2);
                   EXPECT_TRUE(Page()->AreControlsEnabled());
                   EXPECT_EQ(Ticked(), Number(Group1().GetCount()));
                   Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                   EXPECT_FALSE(Page()->IsExpansionPaused(0));
                   ExpandToEnd();
                   EXPECT_EQ(Page()->ExpandFaces(), 0);
                   EXPECT_TRUE(Page()->AreControlsEnabled());
                   ASSERT_GT(Group1().GetCount(), 3);
                   // Every match starts ticked; both statics say so.
                   EXPECT_EQ(Group1().GetSelCount(), Group1().GetCount());
                   EXPECT_EQ(std::string(Page()->MatchCount(0)->Text()), Number(Group1().GetCount()));
                   EXPECT_EQ(Ticked(), Number(Group1().GetCount()));
                   Click(Page()->GroupList(0));
                 },
                 // The tick keys of the group list.
                 [] { Press(VK_DELETE); },
                 [this] {
                   EXPECT_EQ(Group1().GetSelCount(), 0);
                   EXPECT_EQ(Ticked(), Number(0));
                   Press(VK_INSERT);
                 },
                 [this] {
                   EXPECT_EQ(Group1().GetSelCount(), Group1().GetCount());
                   Page()->GroupList(0)->GoTo(1, 0, false);
                   Press(VK_SPACE);
                 },
                 [this] {
                   EXPECT_EQ(Group1().GetSelCount(), Group1().GetCount() - 1);
                   EXPECT_FALSE(Group1().IsChecked(Page()->GroupList(0)->GetCaretParagNo()));
                   Press(VK_MULTIPLY);
                 },
                 [this] {
                   EXPECT_EQ(Group1().GetSelCount(), 1);
                   Page()->OnTabCommand(2, KxTavelSearch::kCmdTickAll);
                   // The group's number goes into the query, as the edit
                   // shows digits, and searches the ticked words.
                   Page()->QueryEdit()->SetText("");
                   Page()->OnTabCommand(2, KxTavelSearch::kCmdTransferGroup);
                   EXPECT_EQ(pages::ParserQuery(Page()->QueryEdit()->GetTextAs(foundation::Language::Arabic)), "1");
                   Click(Page()->QueryEdit());
                 },
                 [this] {
                   Enter();
                   RunToEnd();
                   EXPECT_GT(PageHits().size(), 0u);
                   EXPECT_EQ(PageHits(), EngineHits("1"));
                 }});
  Run(script);
}

// The first slice of an expansion runs as soon as Enter has been handled:
// the list does not stay empty until the expansion timer's first tick.
TEST_F(SearchGroupsTest, TheFirstExpansionSliceRunsBeforeTheTimerFallsDue) {
  MakeMain(foundation::Language::English);
  auto script = OnGroup1("خو");
  script.insert(script.end(), {[this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdStar); },
                               [this] {
                                 // The clock stands still: no timer falls due.
                                 const std::uint32_t frozen = platform::Clock::Now();
                                 platform::Clock::SetSource([frozen] { return frozen; });
                                 // A slice ends by the clock, so the first one, once it
                                 // runs, runs the whole expansion.
                                 Press(VK_RETURN);
                                 for (int i = 0; i < 50; ++i) PumpMessage();
                                 EXPECT_FALSE(Page()->IsExpanding(0));
                                 EXPECT_EQ(Page()->ExpandFaces(), 0);
                                 EXPECT_GT(Group1().GetCount(), 3);
                                 TickingClock();
                               }});
  Run(script);
}

TEST_F(SearchGroupsTest, EditingThePausedPatternEndsTheExpansionKeepingItsMatches) {
  MakeMain(foundation::Language::English);
  auto script = OnGroup1("ا");
  script.insert(script.end(), {[this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdStar); },
                               [this] {
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                                 ASSERT_TRUE(Page()->IsExpanding(0));
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                                 ASSERT_TRUE(Page()->IsExpansionPaused(0));
                                 Click(Page()->PatternEdit(0));
                               },
                               [] { TypePersian("ب"); },
                               [this] {
                                 EXPECT_FALSE(Page()->IsExpanding(0));
                                 EXPECT_GT(Group1().GetCount(), 0);
                                 EXPECT_TRUE(NoMoreSlices());
                               }});
  Run(script);
}

// The group list the user was in last exports its matches, a line each
// with its tick; the hit list, focused later, wins again.
TEST_F(SearchGroupsTest, TheGroupListExportsItsMatches) {
  MakeMain(foundation::Language::English);
  auto script = OnGroup1("خو");
  script.insert(script.end(), {[this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdStar); },
                               [this] {
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                                 ExpandToEnd();
                                 ASSERT_GT(Group1().GetCount(), 3);
                                 Click(Page()->GroupList(0));
                               },
                               [this] {
                                 int selection = -1;
                                 ASSERT_EQ(Page()->GetExportKind(selection), 9);
                                 const auto all = Page()->GetAllText(0);
                                 ASSERT_TRUE(all.has_value());
                                 EXPECT_EQ(all->rfind("\\fa13@", 0), 0u) << "the header first";
                                 std::size_t lines = 0;
                                 for (std::size_t at = all->find("\r\n"); at != std::string::npos;
                                      at = all->find("\r\n", at + 1))
                                   ++lines;
                                 EXPECT_EQ(lines, static_cast<std::size_t>(Group1().GetCount()));
                                 const auto item = Page()->GetPageText(0);
                                 ASSERT_TRUE(item.has_value());
                                 EXPECT_EQ(item->find("\r\n"), std::string::npos);
                                 platform::SetFocus(Page()->HitList()->GetWindow());
                               },
                               [this] {
                                 int selection = -1;
                                 EXPECT_EQ(Page()->GetExportKind(selection), 8);
                               }});
  Run(script);
}

// A match searched alone is named by its record number; the next typed
// query reads list rows again.
TEST_F(SearchGroupsTest, AMatchIsSearchedAloneAndTheNextQueryReadsRowsAgain) {
  MakeMain(foundation::Language::English);
  std::vector<std::int32_t> typedHits;
  auto script = OpenSearchPage();
  script.insert(script.end(), {[] { TypePersian("خود"); },
                               [&] {
                                 Enter();
                                 RunToEnd();
                                 typedHits = PageHits();
                                 ASSERT_GT(typedHits.size(), 0u);
                                 Press(VK_F2, true, true);
                               },
                               [this] {
                                 Page()->PatternEdit(0)->SetText("");
                                 Click(Page()->PatternEdit(0));
                               },
                               [] { TypePersian("خود"); },
                               [this] {
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                                 ExpandToEnd();
                                 ASSERT_GT(Group1().GetCount(), 0);
                                 Click(Page()->GroupList(0));
                               },
                               [] { Press(VK_RETURN); },
                               [&] {
                                 RunToEnd();
                                 EXPECT_GT(PageHits().size(), 0u);
                                 EXPECT_EQ(Page()->QueryText(0), std::string(Group1().GetText(0)));
                                 Press(VK_F1, true, true);
                               },
                               [this] {
                                 ASSERT_EQ(Page()->ListPage(), 0);
                                 Page()->QueryEdit()->SetText("");
                                 Click(Page()->QueryEdit());
                               },
                               [] { TypePersian("خود"); },
                               [&] {
                                 Enter();
                                 RunToEnd();
                                 EXPECT_EQ(PageHits(), typedHits);
                               }});
  Run(script);
}

}  // namespace
}  // namespace search::test
