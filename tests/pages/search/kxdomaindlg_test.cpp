// The search domain as a user chooses it in its dialog from the search page
// (Ctrl+D): keys, clicks and a rubber band over the grid of books, the
// volume strip; what OK and Cancel hand back; and the searches that follow
// reading exactly the paragraphs of the chosen books and volumes.
#include <algorithm>
#include <set>
#include <vector>

#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"
#include "pages/search/kxdomaindlg.h"
#include "platform/focus.h"
#include "platform/messageloop.h"
#include "searchpagefixture.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/program.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtooltip.h"
#include "toolkit/toolkitservices.h"
#include "convert/kxconvrt.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace search::test {
namespace {

using namespace platform;
using shell::test::Press;

class DomainTest : public SearchPageTest {
 protected:
  KxTavlInfo& Provider() { return *shell::Program::Get().provider; }
  static KxDomainDlg* Dialog() { return dynamic_cast<KxDomainDlg*>(GetActiveWindow()); }

  // The library, its search page, and the domain dialog open over it.
  std::vector<std::function<void()>> OpenDomain() {
    return {[] { Press('L'); }, [] { Press('2', false, true); }, [] { Press('D', true); },
            [] { ASSERT_NE(Dialog(), nullptr); }};
  }
  // A search for a common word to its end; its hit units.
  std::vector<std::int32_t> SearchAll(const std::string& word = "و") {
    // The word list refills for the chosen books in slices of its own; the
    // controls open when it is done.
    TickingClock();
    PumpUntil([&] { return Page()->AreControlsEnabled(); });
    EXPECT_TRUE(Page()->AreControlsEnabled());
    Page()->QueryEdit()->SetText("");
    Click(Page()->QueryEdit());
    TypePersian(word);
    Enter();
    RunToEnd();
    return PageHits();
  }
  // The engine's hits of the same word over the whole library, kept to the
  // paragraphs of the provider's range as the domain set it.
  std::vector<std::int32_t> EngineHitsInRange() {
    KxTavlInfo& provider = Provider();
    const KxBitSet range = *provider.GetSearchRange();
    provider.SetFullSearchRange();
    KxSrhParag engine(&provider, Page()->Words(0), 0, provider.GetUnitCount() - 1, 0);
    std::vector<std::int32_t> units;
    if (engine.SetQuery(Page()->ParsedQuery().c_str()))
      while (engine.SearchNext()) {}
    for (std::int32_t i = 0; i < engine.GetHitCount(); ++i)
      if (range.IsSet(static_cast<std::uint32_t>(engine.GetHitUnit(i)))) units.push_back(engine.GetHitUnit(i));
    *provider.GetSearchRange() = range;
    return units;
  }
  int FirstBookWithVolumes() {
    for (int b = 0; b < 75; ++b)
      if (Provider().GetSectionCount(b) >= 2) return b;
    return -1;
  }
  static POINT CellCentre(KxDomainDlg* dialog, int book) {
    RECT r = KxDomainDlg::CellRect(book);
    dialog->ClientToScreen(r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

// Every book chosen but one volume left out: the search still keeps to the
// chosen volumes (the whole library was searched before).
TEST_F(DomainTest, AVolumeLeftOutOfEveryBookLimitsTheSearch) {
  MakeMain(foundation::Language::English);
  const int book = FirstBookWithVolumes();
  ASSERT_GE(book, 0);
  auto script = OpenDomain();
  script.insert(script.end(), {[&] {
                                 // Down moves along the column of books.
                                 for (int i = Dialog()->GetCurrentBook(); i < book; ++i) Press(VK_DOWN);
                               },
                               [&] {
                                 ASSERT_EQ(Dialog()->GetCurrentBook(), book);
                                 Press(VK_TAB);  // to the volume strip
                               },
                               [&] {
                                 ASSERT_TRUE(Dialog()->StripHasFocus());
                                 Press(VK_SPACE);  // volume 1 out
                               },
                               [&] {
                                 EXPECT_EQ(Dialog()->GetBookState(book), KxDomainDlg::kPart);
                                 Press(VK_RETURN);
                               },
                               [&] {
                                 // The note that some words lie outside the range.
                                 ASSERT_NE(OpenBox(), nullptr);
                                 EXPECT_EQ(OpenBox()->CurrentText(),
                                           "Note: Some of the words in the list are out of the selected rang.");
                                 Press(VK_RETURN);
                               },
                               [&] {
                                 EXPECT_TRUE(Page()->BookSet().IsFull());
                                 EXPECT_FALSE(Page()->VolumeSet().IsSet(static_cast<std::uint32_t>(book * 8)));
                                 const KxBitSet& range = *Provider().GetSearchRange();
                                 const std::int32_t first = Provider().GetPageFirstParag(book, 0, 0);
                                 ASSERT_GE(first, 0);
                                 EXPECT_FALSE(range.IsSet(static_cast<std::uint32_t>(first)));
                                 const std::vector<std::int32_t> hits = SearchAll();
                                 ASSERT_FALSE(hits.empty());
                                 EXPECT_EQ(hits, EngineHitsInRange());
                                 for (std::int32_t u : hits) EXPECT_TRUE(range.IsSet(static_cast<std::uint32_t>(u)));
                               }});
  Run(script);
}

// None, then a rubber band over two columns of three rows: those six books.
TEST_F(DomainTest, ARubberBandChoosesTheBooksItSpans) {
  MakeMain(foundation::Language::English);
  auto script = OpenDomain();
  std::set<int> chosen;
  script.insert(script.end(),
                {[] { Press(VK_DELETE); },
                 [&] {
                   KxDomainDlg* d = Dialog();
                   for (int b = 0; b < 75; ++b) EXPECT_EQ(d->GetBookState(b), KxDomainDlg::kNone);
                   // From book 14 (row 1, column 1) to book 29 (row 3, column 2).
                   const POINT from = CellCentre(d, 14), to = CellCentre(d, 29);
                   InjectMouseButton(WM_LBUTTONDOWN, from);
                   for (int step = 1; step <= 8; ++step)
                     InjectMouseMove({from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8});
                   InjectMouseButton(WM_LBUTTONUP, to);
                 },
                 [&] {
                   KxDomainDlg* d = Dialog();
                   for (int b = 0; b < 75; ++b)
                     if (d->GetBookState(b) == KxDomainDlg::kAll) chosen.insert(b);
                   EXPECT_EQ(chosen, (std::set<int>{14, 15, 16, 27, 28, 29}));
                   Press(VK_RETURN);
                 },
                 [&] {
                   ASSERT_EQ(Dialog(), nullptr);
                   for (int b = 0; b < 75; ++b)
                     EXPECT_EQ(Page()->BookSet().IsSet(static_cast<std::uint32_t>(b)), chosen.count(b) == 1) << b;
                   // A word of both languages.
                   const std::vector<std::int32_t> hits = SearchAll("من");
                   ASSERT_FALSE(hits.empty());
                   EXPECT_EQ(hits, EngineHitsInRange());
                   for (std::int32_t u : hits) {
                     int b = -1, v = 0, p = 0;
                     ASSERT_TRUE(Provider().GetParagAddress(u, &b, &v, &p));
                     EXPECT_EQ(chosen.count(b), 1u) << "a hit in book " << b;
                   }
                 }});
  Run(script);
}

TEST_F(DomainTest, CancelAndAnUnchangedOkLeaveTheDomainAsItWas) {
  for (const int key : {VK_ESCAPE, VK_RETURN}) {
    SCOPED_TRACE(key);
    MakeMain(foundation::Language::English);
    auto script = OpenDomain();
    script.insert(script.end(), {[key] { Press(key); },
                                 [&] {
                                   EXPECT_EQ(Dialog(), nullptr);
                                   EXPECT_EQ(OpenBox(), nullptr);
                                   EXPECT_TRUE(Page()->BookSet().IsFull());
                                   EXPECT_TRUE(Page()->VolumeSet().IsFull());
                                   EXPECT_FALSE(Page()->IsDomainApplied(0));
                                   EXPECT_TRUE(Provider().GetSearchRange()->IsFull());
                                 }});
    Run(script);
    main.reset();
  }
}

TEST_F(DomainTest, OkWithNoBookSaysSoAndStaysOpen) {
  MakeMain(foundation::Language::English);
  auto script = OpenDomain();
  script.insert(script.end(), {[] { Press(VK_DELETE); }, [] { Press(VK_RETURN); },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr);
                                 Press(VK_RETURN);
                               },
                               [&] {
                                 ASSERT_NE(Dialog(), nullptr);
                                 Press(VK_ESCAPE);
                               },
                               [&] { EXPECT_TRUE(Page()->BookSet().IsFull()); }});
  Run(script);
}

TEST_F(DomainTest, ArrowsWrapRoundTheGrid) {
  struct Case {
    int from, key, to;
  };
  // Columns of 13 from the right; the last column holds books 65 to 74.
  const Case cases[] = {
      {0, VK_UP, 12},    {12, VK_DOWN, 0}, {74, VK_DOWN, 65}, {65, VK_UP, 74},
      {0, VK_RIGHT, 65}, {65, VK_LEFT, 0}, {13, VK_RIGHT, 0}, {10, VK_RIGHT, 62},
  };
  MakeMain(foundation::Language::English);
  auto script = OpenDomain();
  for (const Case& c : cases) {
    script.push_back([c] {
      KxDomainDlg* d = Dialog();
      ASSERT_NE(d, nullptr);
      // A click makes the starting book current.
      InjectClick(CellCentre(d, c.from));
    });
    script.push_back([c] {
      ASSERT_EQ(Dialog()->GetCurrentBook(), c.from);
      Press(c.key);
    });
    script.push_back([c] { EXPECT_EQ(Dialog()->GetCurrentBook(), c.to) << c.from << " key " << c.key; });
  }
  script.push_back([] { Press(VK_ESCAPE); });
  Run(script);
}

TEST_F(DomainTest, APressWhereNoBookStandsKeepsTheCurrentBook) {
  MakeMain(foundation::Language::English);
  auto script = OpenDomain();
  script.insert(script.end(), {[] {
                                 KxDomainDlg* d = Dialog();
                                 // Row 12 of the last column holds no book.
                                 RECT r = KxDomainDlg::CellRect(0);
                                 const int x = r.left - 5 * 108 + 50, y = r.top + 12 * 25 + 10;
                                 POINT p{x, y};
                                 d->ClientToScreen(p);
                                 InjectClick(p);
                               },
                               [] {
                                 const int book = Dialog()->GetCurrentBook();
                                 EXPECT_GE(book, 0);
                                 EXPECT_LT(book, 75);
                                 Press(VK_ESCAPE);
                               }});
  Run(script);
}

}  // namespace
}  // namespace search::test

namespace search::test {
namespace {

// A title too long for its cell is cut with the continuation mark on the
// skin; resting the mouse on its cell shows it whole. A title that fits has
// no tip.
TEST_F(DomainTest, ACutTitleShowsWholeInItsCellsTooltip) {
  for (int language : {0, 2}) {
    SCOPED_TRACE(language);
    MakeMain(foundation::kAllLanguages[language]);
    auto script = OpenDomain();
    script.insert(script.end(), {[&] {
                                   KxToolTip* tip = toolkit::Services::Get().toolTip;
                                   ASSERT_NE(tip, nullptr);
                                   std::set<int> cells;
                                   for (const KxToolTipAttr& t : tip->Tools())
                                     if (t.window == Dialog() && t.id >= 1000 && t.id < 1075) cells.insert(t.id - 1000);
                                   // Book 0, «تدبیر منزل دهستانی», is cut; book 2,
                                   // «گاه‌شماری», fits.
                                   EXPECT_TRUE(cells.contains(0));
                                   EXPECT_FALSE(cells.contains(2));
                                   const POINT centre = CellCentre(Dialog(), 0);
                                   InjectMouseMove({centre.x - 1, centre.y});
                                   InjectMouseMove(centre);
                                 },
                                 [&] {
                                   platform::AdvanceClock(1000);
                                   KxToolTip* tip = toolkit::Services::Get().toolTip;
                                   EXPECT_TRUE(tip->IsShown());
                                   EXPECT_EQ(tip->CurrentId(), 1000);
                                   // The whole title, drawn from the left.
                                   std::string title =
                                       KxConverter::Program().Convert(Provider().GetBookTitle(0, 0), 52);
                                   std::reverse(title.begin(), title.end());
                                   const auto shown = std::find_if(tip->Tools().begin(), tip->Tools().end(),
                                                                   [](const KxToolTipAttr& t) { return t.id == 1000; });
                                   ASSERT_NE(shown, tip->Tools().end());
                                   EXPECT_EQ(shown->text, (language == 2 ? "\\" : "") + title);
                                   Press(VK_ESCAPE);
                                 },
                                 [&] {
                                   // The tips go with the dialog.
                                   for (const KxToolTipAttr& t : toolkit::Services::Get().toolTip->Tools())
                                     EXPECT_FALSE(t.id >= 1000 && t.id < 1075) << t.id;
                                 }});
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
