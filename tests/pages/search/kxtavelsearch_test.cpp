// The search page as a user drives it: a Persian query typed with the
// keyboard's keys and the operator buttons, searched in slices while the
// user pauses, resumes and stops; the hits compared with the engine's own
// run of the same query; the faults of the page's bookkeeping.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/kxqwildcard.h"
#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"
#include "controls/kxtabkeypad.h"
#include "data/kxwordslist.h"
#include "foundation/datafilename.h"
#include "platform/messageloop.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "searchpagefixture.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/program.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "view/kxtabview.h"
#include "view/kxview.h"

namespace search::test {
namespace {

using shell::test::Press;

using namespace platform;

using SearchRunTest = SearchPageTest;

TEST_F(SearchRunTest, TypedQueryWithTheAndButtonFindsWhatTheEngineFinds) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.insert(script.end(),
                {[] { TypePersian("خود"); }, [this] { Click(Page()->OperatorButton(KxTavelSearch::kCmdAnd)); },
                 [] { TypePersian("است"); },
                 [this] {
                   EXPECT_EQ(InkInHitList(), 0);
                   Enter();
                   ASSERT_TRUE(Page()->IsSearchRunning());
                   EXPECT_FALSE(Page()->AreControlsEnabled());
                   EXPECT_EQ(Page()->SearchFaces(), 1);
                   // The parser reads two words joined by AND; they find
                   // what the words as the library writes them find.
                   const std::string parsed = Page()->ParsedQuery();
                   EXPECT_EQ(parsed.substr(0, parsed.find('&')), glyph::Utf8ToGlyphs("خود").glyphs);
                   const std::vector<std::int32_t> engine = EngineHits(parsed);
                   ASSERT_GT(engine.size(), 5u);
                   EXPECT_EQ(EngineHits(glyph::Utf8ToGlyphs("خود").glyphs + "&" + glyph::Utf8ToGlyphs("است").glyphs),
                             engine);
                   OneSlice();
                   EXPECT_GT(Page()->Search(0)->GetHitCount(), 0);
                   EXPECT_GT(InkInHitList(), 0) << "no rows after the first slice";
                   RunToEnd();
                   ExpectAtRest();
                   EXPECT_EQ(PageHits(), engine);
                 }});
  Run(script);
}

// The first slice runs as soon as Enter has been handled, before the paint
// that shows its hits: it does not wait for the search timer's first tick,
// which the platform gives no sooner than 10 ms after it is set.
TEST_F(SearchRunTest, TheFirstSliceRunsBeforeTheTimerFallsDue) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.insert(script.end(), {[] { TypePersian("است"); },
                               [this] {
                                 Enter();
                                 ASSERT_TRUE(Page()->IsSearchRunning());
                                 // The clock stands still: no timer falls due.
                                 const std::uint32_t frozen = platform::Clock::Now();
                                 platform::Clock::SetSource([frozen] { return frozen; });
                                 for (int i = 0; i < 50 && Page()->SliceCount() == 0; ++i) PumpMessage();
                                 EXPECT_EQ(Page()->SliceCount(), 1);
                                 EXPECT_GT(Page()->Search(0)->GetHitCount(), 0);
                                 EXPECT_GT(InkInHitList(), 0) << "no rows after the first paint";
                                 TickingClock();
                                 RunToEnd();
                                 ExpectAtRest();
                               }});
  Run(script);
}

TEST_F(SearchRunTest, SlicesLeaveRoomToScrollPauseResumeAndStop) {
  MakeMain(foundation::Language::English);
  Run(AfterOneSlice("و", [this] {
    // A slice ends at the first step after 200 ms:
    // a step a millisecond here.
    EXPECT_EQ(Page()->Search(0)->GetHitCount(), 201);
    EXPECT_GT(InkInHitList(), 0);
    // The hit list scrolls between slices and keeps
    // its place while hits arrive.
    KxTabView* list = Page()->HitList();
    const RECT r = list->GetWindow()->GetWindowRect();
    // A page down on the list's scroll bar.
    InjectClick({r.right + 4, r.bottom - 20});
    auto* view = dynamic_cast<KxView*>(list->GetWindow());
    ASSERT_NE(view, nullptr);
    PumpUntil([&] { return view->GetScrollPos() > 0; });
    const int top = view->GetScrollPos();
    EXPECT_GT(top, 0);
    OneSlice();
    EXPECT_EQ(Page()->Search(0)->GetHitCount(), 402);
    EXPECT_EQ(view->GetScrollPos(), top);
    // The search button pauses: no slice while paused.
    Click(Page()->SearchButton());
    PumpUntil([&] { return Page()->IsSearchPaused(); });
    EXPECT_TRUE(Page()->IsSearchPaused());
    EXPECT_TRUE(Page()->AreControlsEnabled());
    EXPECT_EQ(Page()->SearchFaces(), 2);
    EXPECT_TRUE(NoMoreSlices());
    // Pressed again it resumes.
    Click(Page()->SearchButton());
    PumpUntil([&] { return !Page()->IsSearchPaused(); });
    EXPECT_FALSE(Page()->IsSearchPaused());
    EXPECT_EQ(Page()->SearchFaces(), 1);
    OneSlice();
    EXPECT_EQ(Page()->Search(0)->GetHitCount(), 603);
    // Stop keeps the hits found; its timer is gone.
    Click(Page()->StopButton());
    PumpUntil([&] { return !Page()->IsSearchRunning(); });
    ExpectAtRest();
    EXPECT_EQ(Page()->Search(0)->GetHitCount(), 603);
  }));
}

TEST_F(SearchRunTest, TypingIntoThePausedQueryEndsTheSearch) {
  MakeMain(foundation::Language::English);
  Run(AfterOneSlice("و", [this] {
    Click(Page()->SearchButton());
    PumpUntil([&] { return Page()->IsSearchPaused(); });
    ASSERT_TRUE(Page()->IsSearchPaused());
    Click(Page()->QueryEdit());
    TypePersian("ر");
    PumpUntil([&] { return !Page()->IsSearchRunning(); });
    EXPECT_FALSE(Page()->IsSearchRunning());
    EXPECT_EQ(Page()->Search(0)->GetHitCount(), 201);
    EXPECT_TRUE(NoMoreSlices());
  }));
}

// A source that has finished between slices (stopped by its own means)
// ends the search at the next slice rather than leaving the timer on.
TEST_F(SearchRunTest, ASourceFinishedBetweenSlicesEndsTheSearch) {
  MakeMain(foundation::Language::English);
  Run(AfterOneSlice("و", [this] {
    Page()->Search(0)->Stop();
    OneSlice();
    ExpectAtRest();
    EXPECT_EQ(Page()->Search(0)->GetHitCount(), 201);
  }));
}

// The terms "1" and "2" read the wildcard lists the page filled: at most
// 5000 ticked words run, one more gives the maximum message and no search.
TEST_F(SearchRunTest, GroupTermsReadTheTickedWordsUpToTheMaximum) {
  struct Case {
    int ticked;
    bool runs;
  };
  for (const Case c : {Case{5000, true}, Case{5001, false}, Case{40, true}}) {
    SCOPED_TRACE(c.ticked);
    MakeMain(foundation::Language::English);
    auto script = OpenSearchPage();
    script.push_back([&] {
      auto* group = dynamic_cast<KxQWildCard*>(Host()->WildCards()[0]);
      ASSERT_NE(group, nullptr);
      ASSERT_TRUE(group->Start("*", false));
      while (group->Step({})) {}
      ASSERT_GT(group->GetCount(), 5001);
      group->ClearSelection();
      for (int i = 0; i < c.ticked; ++i) group->ToggleSelection(i);
      // What the group button puts into the query: the group's number.
      Page()->QueryEdit()->SetText("1");
      Enter();
      RunToEnd();
    });
    if (!c.runs)
      script.push_back([&] {
        ASSERT_NE(OpenBox(), nullptr);
        EXPECT_EQ(OpenBox()->CurrentText(), "The number of words exists the maximum(5000).");
        Press(VK_RETURN);
      });
    script.push_back([&] {
      EXPECT_FALSE(Page()->IsSearchRunning());
      if (c.runs) {
        EXPECT_GT(PageHits().size(), 0u);
        EXPECT_EQ(PageHits(), EngineHits("1"));
      } else {
        EXPECT_EQ(Page()->Search(0)->GetHitCount(), 0);
      }
    });
    Run(script);
    main.reset();
  }
}

// Switching the search type (open while a search is paused) ends the
// search; each type keeps its own hits, and coming back shows them again.
TEST_F(SearchRunTest, SwitchingTheTypeEndsTheSearchAndKeepsEachTypesHits) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  int textHits = 0;
  script.insert(script.end(), {[] { TypePersian("و"); },
                               [&] {
                                 Enter();
                                 OneSlice();
                                 ASSERT_TRUE(Page()->IsSearchRunning());
                                 // Alt+F2 is shut while the search runs.
                                 Press(VK_F2, false, true);
                                 PumpUntil([] { return !FindWindowToPaint(); });
                                 EXPECT_EQ(Page()->Type(), 0);
                                 // Paused, the switch is open and ends the search.
                                 Click(Page()->SearchButton());
                                 PumpUntil([&] { return Page()->IsSearchPaused(); });
                                 textHits = Page()->Search(0)->GetHitCount();
                                 Press(VK_F2, false, true);
                               },
                               [&] {
                                 EXPECT_EQ(Page()->Type(), 1);
                                 ExpectAtRest();
                                 EXPECT_EQ(Page()->Search(0)->GetHitCount(), textHits);
                                 EXPECT_EQ(Page()->TypeTab()->GetCurPage(), 1);
                                 EXPECT_EQ(Page()->HitList()->GetSource()->GetParagCount(), 0);
                                 Press(VK_F1, false, true);
                               },
                               [&] {
                                 EXPECT_EQ(Page()->Type(), 0);
                                 EXPECT_EQ(Page()->HitList()->GetSource()->GetParagCount(), textHits);
                               }});
  Run(script);
}

// The title search runs over the title index and lists what the engine
// finds there.
TEST_F(SearchRunTest, TheTitleSearchReadsTheTitleIndex) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.insert(script.end(), {[] { TypePersian("باب"); }, [] { Press(VK_F2, false, true); },
                               [this] {
                                 ASSERT_EQ(Page()->Type(), 1);
                                 Click(Page()->SearchButton());
                                 PumpUntil([&] { return Page()->IsSearchRunning() || OpenBox(); });
                                 RunToEnd();
                                 KxAppSrhParag& hits = *Page()->Search(1);
                                 ASSERT_GT(hits.GetHitCount(), 1);
                                 // The engine over the title index, as the page sets it up.
                                 KxTavlInfo& provider = *shell::Program::Get().provider;
                                 provider.SetWordList(Page()->Words(1), 0);
                                 KxSrhParag engine(&provider, Page()->Words(1), 0, provider.GetUnitCount() - 1, 0);
                                 ASSERT_TRUE(engine.SetQuery(Page()->ParsedQuery().c_str()));
                                 while (engine.SearchNext()) {}
                                 ASSERT_EQ(engine.GetHitCount(), hits.GetHitCount());
                                 for (std::int32_t i = 0; i < hits.GetHitCount(); ++i)
                                   EXPECT_EQ(engine.GetHitUnit(i), hits.GetHitUnit(i));
                                 EXPECT_EQ(Page()->HitList()->GetSource()->GetParagCount(), hits.GetHitCount());
                               }});
  Run(script);
}

// The exact key: down, the words match their own bytes only (the search
// finds no more than the folded one); up again, folded.
TEST_F(SearchRunTest, TheExactKeyTurnsFoldingOff) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  std::size_t folded = 0;
  script.insert(script.end(), {[] { TypePersian("خود"); },
                               [&] {
                                 Enter();
                                 RunToEnd();
                                 folded = PageHits().size();
                                 ASSERT_GT(folded, 0u);
                                 EXPECT_TRUE(Page()->Words(0)->IsFoldMatch());
                                 Click(Page()->ExactPad());
                               },
                               [&] {
                                 ASSERT_TRUE(Page()->ExactPad()->IsKeyDown(0));
                                 EXPECT_FALSE(Page()->Words(0)->IsFoldMatch());
                                 EXPECT_FALSE(Page()->Words(1)->IsFoldMatch());
                                 Click(Page()->QueryEdit());
                                 Enter();
                                 RunToEnd();
                                 EXPECT_GT(PageHits().size(), 0u);
                                 EXPECT_LE(PageHits().size(), folded);
                                 EXPECT_EQ(PageHits(), EngineHits(Page()->ParsedQuery()));
                                 Click(Page()->ExactPad());
                               },
                               [&] {
                                 EXPECT_FALSE(Page()->ExactPad()->IsKeyDown(0));
                                 EXPECT_TRUE(Page()->Words(0)->IsFoldMatch());
                               }});
  Run(script);
}

// The exact key clicked twice quickly (a double click) is down and up
// again, as two slower clicks leave it, and the words match folded.
TEST_F(SearchRunTest, TheExactKeyClickedTwiceQuicklyIsUpAgain) {
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  script.insert(script.end(), {[this] {
                                 ASSERT_FALSE(Page()->ExactPad()->IsKeyDown(0));
                                 AdvanceClock(1000);
                                 Click(Page()->ExactPad());
                                 PumpUntilIdle();
                                 AdvanceClock(300);
                                 Click(Page()->ExactPad());
                               },
                               [this] {
                                 EXPECT_FALSE(Page()->ExactPad()->IsKeyDown(0));
                                 EXPECT_TRUE(Page()->Words(0)->IsFoldMatch());
                                 EXPECT_TRUE(Page()->Words(1)->IsFoldMatch());
                               }});
  Run(script);
}

// A word's last letter keeps its joining form in the edit until a blank
// follows; the exact search must still find the word as written, typed with
// a blank after it or not.
TEST_F(SearchRunTest, TheExactKeyFindsAWordTypedWithoutABlankAfterIt) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.push_back([this] { Click(Page()->ExactPad()); });
  // The counts outlive the loop: the steps run after it.
  std::map<std::string, std::size_t> found;
  for (const char* word : {"است", "علم", "خانه"}) {
    std::size_t& withBlank = found[word];
    script.insert(script.end(), {[this] {
                                   Page()->QueryEdit()->SetText("");
                                   Click(Page()->QueryEdit());
                                 },
                                 [word] { TypePersian(std::string(word) + " "); },
                                 [&, word] {
                                   SCOPED_TRACE(word);
                                   ASSERT_TRUE(Page()->ExactPad()->IsKeyDown(0));
                                   Enter();
                                   RunToEnd();
                                   withBlank = PageHits().size();
                                   EXPECT_GT(withBlank, 0u);
                                   Page()->QueryEdit()->SetText("");
                                   Click(Page()->QueryEdit());
                                 },
                                 [word] { TypePersian(word); },
                                 [&, word] {
                                   SCOPED_TRACE(word);
                                   Enter();
                                   RunToEnd();
                                   EXPECT_FALSE(OpenBox()) << "not found";
                                   EXPECT_EQ(PageHits().size(), withBlank);
                                   if (OpenBox()) shell::test::Press(VK_ESCAPE);
                                 }});
  }
  Run(script);
}

// The resident kilobytes of this process's mappings of the library's data
// file `number`, from /proc/self/smaps.
long MappedKb(int number) {
  const std::string leaf = "/" + foundation::DataFileLeaf(number);
  std::ifstream smaps("/proc/self/smaps");
  long kb = 0;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    unsigned long from = 0, to = 0;
    // A mapping's first line: "from-to perms offset device inode path".
    if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
      inside = line.size() > leaf.size() && line.compare(line.size() - leaf.size(), leaf.size(), leaf) == 0;
      continue;
    }
    if (inside && line.rfind("Rss:", 0) == 0) kb += std::stol(line.substr(4));
  }
  return kb;
}

// The postings a search read stay mapped after it ends, so that the next
// search of the same words finds them in place, and leave the program's
// memory when the page is left.
TEST_F(SearchRunTest, ThePostingsASearchReadStayUntilThePageIsLeft) {
  constexpr int kTextPostings = 25;
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.insert(script.end(), {[] { TypePersian("است"); },
                               [this] {
                                 Enter();
                                 RunToEnd();
                                 ExpectAtRest();
                                 EXPECT_GT(MappedKb(kTextPostings), 0) << "let go at the search's end";
                                 Press('1', false, true);
                               },
                               [this] {
                                 EXPECT_EQ(Host()->CurrentPage(), 0);
                                 EXPECT_EQ(MappedKb(kTextPostings), 0) << "kept after the page was left";
                               }});
  Run(script);
}

TEST_F(SearchRunTest, RebuildEndsTheSearchAndOpensTheControls) {
  MakeMain(foundation::Language::English);
  Run(AfterOneSlice("و", [this] {
    ASSERT_FALSE(Host()->TabStrip()->IsTabEnabled());
    Host()->Rebuild(false);
    ExpectAtRest();
    EXPECT_TRUE(Host()->TabStrip()->IsTabEnabled());
  }));
}

// Each failure of a search shows its message, and leaves no search running.
TEST_F(SearchRunTest, FailedSearchesShowTheirMessages) {
  struct Case {
    const char* name;
    std::vector<int> buttons;  // operator buttons between the two words
    const char* message;
    const char* second = "خود";
  };
  const Case cases[] = {
      {"operator without its word",
       {KxTavelSearch::kCmdAnd, KxTavelSearch::kCmdOr},
       "Phrase Error : the Word or the '(' is forgotten."},
      {"no hit", {KxTavelSearch::kCmdAnd, KxTavelSearch::kCmdNot}, "The input Phrase not found !"},
      {"operator before a group",
       {KxTavelSearch::kCmdAnd, KxTavelSearch::kCmdOpenGroup},
       "The used operator is wrong."},
      // The English font draws no Persian: the word is not shown in it.
      {"a word no book holds",
       {KxTavelSearch::kCmdAnd},
       "This Word is not available whithin the difined range.",
       "زززژژ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMain(foundation::Language::English);
    auto script = OpenSearchPage();
    // The edit keeps its text in the profile: each case starts empty.
    script.push_back([this] { Page()->QueryEdit()->SetText(""); });
    script.push_back([] { TypePersian("خود"); });
    for (int b : c.buttons) script.push_back([this, b] { Click(Page()->OperatorButton(b)); });
    script.push_back([&c] { TypePersian(c.second); });
    script.push_back([this] {
      Enter();
      RunToEnd();
    });
    script.push_back([&] {
      ASSERT_NE(OpenBox(), nullptr);
      EXPECT_EQ(OpenBox()->CurrentText(), c.message);
      shell::test::Press(VK_RETURN);
    });
    script.push_back([this] { ExpectAtRest(); });
    Run(script);
    main.reset();
  }
}

// Clicks into the query edit quickly after a type switch (the two clicks
// make a double click) still move the focus from the type's word list.
TEST_F(SearchRunTest, AClickRightAfterATypeSwitchTakesTheFocusBack) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.insert(script.end(), {[&] { Press(VK_F2, false, true); },
                               [&] {
                                 ASSERT_EQ(Page()->Type(), 1);
                                 EXPECT_FALSE(Page()->QueryEdit()->GetWindow()->IsChild(GetFocus()));
                                 Click(Page()->QueryEdit());
                               },
                               [&] {
                                 EXPECT_TRUE(Page()->QueryEdit()->GetWindow()->IsChild(GetFocus()));
                                 TypePersian("و");
                               },
                               [&] { EXPECT_FALSE(Page()->QueryEdit()->GetText().empty()); }});
  Run(script);
}

}  // namespace
}  // namespace search::test
