// Pages and tabs: the order of the page-switch events, refused switches,
// the saved current page, focus kept across hiding, Tab-key traversal,
// tooltip ids, caption shadows and context-help clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/fontsample.h"
#include "foundation/libraryfontmanager.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabwin.h"
#include "toolkit/kxtooltip.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::Recorder;
using toolkittest::ToolkitTest;

namespace {

// The tests never delete the button: the page it is added to takes it over. It is 30 x 20, at y 40
// in its parent.
KxTabButton* Button(KxSuperItemBank* bank, int left, int id, const char* tip = nullptr) {
  return new KxTabButton(bank, left, 40, left + 30, 60, nullptr, nullptr, nullptr, id, id, tip, false,
                         foundation::Language::English);
}

// A tab of `pages` pages, each with three buttons; header i at (i * 50, 0).
std::unique_ptr<KxTab> MakeTab(KxSuperItemBank* bank, int pages, const char* name = "Tabs") {
  auto tab = std::make_unique<KxTab>(bank, name, 20, 20, 420, 220, 0, -1, foundation::kBlack, foundation::kDarkGrey);
  for (int p = 0; p < pages; ++p) {
    // The page's help id is negative, which means a topic: page index 1 has -2 and opens topic 2.
    // A positive id means a popup.
    auto* page = new KxTabPage(p * 50, 0, p * 50 + 48, 20, nullptr, nullptr, -(p + 1), nullptr);
    // Numbers the buttons 1 to 3, 11 to 13 and so on, so that no two in the tab share an id. They
    // stand at x 10, 50 and 90.
    for (int i = 0; i < 3; ++i) page->AddItem(Button(bank, 10 + i * 40, 10 * p + i + 1));
    tab->AddPage(page);
  }
  return tab;
}

// Records what would have been opened instead of opening it. The one set of held numbers answers
// for popups as well as topics, so 2 is found for both and 7, 8 and 9 for neither.
class Help : public toolkit::ContextHelp {
 public:
  std::vector<int> topics, popups;
  std::set<int> held{1, 2, 3, 5, toolkit::kHomeTopic};  // the topics the help holds
  void ShowTopic(int topic) override { topics.push_back(topic); }
  void ShowPopup(int id, POINT) override { popups.push_back(id); }
  bool HasTopic(int topic) const override { return held.count(topic) > 0; }
};

}  // namespace

class TabTest : public ToolkitTest {};

TEST_F(TabTest, ASwitchTellsListenersTheOldPageThenTheNewOne) {
  auto tab = MakeTab(bank.get(), 3);
  Recorder listener;
  listener.Make();
  std::vector<std::pair<int, int>> seen;  // event, current page then
  // Asking the tab for its page inside the callback shows when the page number changes, which the
  // event codes alone would not tell.
  listener.onMessage = [&](const toolkittest::Received& r) {
    seen.push_back({static_cast<int>(r.wParam), reinterpret_cast<KxTab*>(r.lParam)->GetCurPage()});
  };
  tab->AddListener(&listener);
  tab->Create(&host);
  // The first showing sends events of its own, and they are not part of the switch.
  seen.clear();
  EXPECT_EQ(tab->SelectPage(2), 1);
  // Codes 8 and 32 come while page 0 is still current, 2 and 4 once page 2 is. A listener can
  // therefore read the old page's state during the first two.
  const std::vector<std::pair<int, int>> expected{{8, 0}, {32, 0}, {2, 2}, {4, 2}};
  EXPECT_EQ(seen, expected);
  // Only the page shown has windows. The other pages keep their items, whose GetWindow is null.
  EXPECT_NE(tab->Page(2)->Item(0)->GetWindow(), nullptr);
  EXPECT_EQ(tab->Page(0)->Item(0)->GetWindow(), nullptr);
  tab->Destroy();
}

TEST_F(TabTest, RefusedSwitchesSendNothing) {
  auto tab = MakeTab(bank.get(), 3);
  Recorder listener;
  listener.Make();
  tab->AddListener(&listener);
  tab->Create(&host);
  listener.log.clear();
  struct Case {
    const char* what;
    int page;
    bool disabled;
  } cases[] = {
      {"the current page", 0, false}, {"past the end", 3, false}, {"negative", -1, false}, {"while disabled", 1, true}};
  for (const Case& c : cases) {
    tab->Enable(!c.disabled);
    EXPECT_EQ(tab->SelectPage(c.page), 0) << c.what;
    EXPECT_EQ(tab->GetCurPage(), 0) << c.what;
  }
  EXPECT_TRUE(listener.log.empty());
  tab->Enable(true);
  tab->Destroy();
}

TEST_F(TabTest, ASwitchWhileHiddenIsShownWithTheNextShowing) {
  auto tab = MakeTab(bank.get(), 3);
  Recorder listener;
  listener.Make();
  tab->AddListener(&listener);
  // Answers 1, since the current page does change, but without a window there is nothing to hide
  // or show and so no event.
  EXPECT_EQ(tab->SelectPage(1), 1);
  EXPECT_TRUE(listener.log.empty());
  tab->Create(&host);
  EXPECT_EQ(listener.Events(WM_TAB_CHANGE), (std::vector<int>{2, 4}));
  EXPECT_NE(tab->Page(1)->Item(0)->GetWindow(), nullptr);
  tab->Destroy();
  // Hiding the tab sends the same 8 and 32 as leaving a page does.
  EXPECT_EQ(listener.Events(WM_TAB_CHANGE), (std::vector<int>{2, 4, 8, 32}));
}

TEST_F(TabTest, ASavedPageOutsideThePageListShowsTheFirst) {
  // With three pages, 3 is just past the last, 7 far past it and -2 below the first. An unchecked
  // value would index outside the page list.
  for (int saved : {3, 7, -2}) {
    AppProfile().WriteInt("Saved", "CurPage", saved);
    auto tab = MakeTab(bank.get(), 3, "Saved");
    tab->Create(&host);
    EXPECT_EQ(tab->GetCurPage(), 0) << saved;
    EXPECT_NE(tab->Page(0)->Item(0)->GetWindow(), nullptr) << saved;
    tab->Destroy();
  }
  {
    // The tab is gone before the profile is read. It was never shown, so saving does not depend on
    // a window.
    auto tab = MakeTab(bank.get(), 3, "Saved");
    tab->SelectPage(2);
  }
  EXPECT_EQ(AppProfile().GetInt("Saved", "CurPage", -1), 2);
}

TEST_F(TabTest, FocusComesBackToTheItemThatHadItAndTabWraps) {
  auto tab = MakeTab(bank.get(), 2);
  tab->Create(&host);
  KxTabPage* page = tab->Page(0);
  EXPECT_EQ(GetFocus(), page->Item(0)->GetWindow()) << "without a remembered item the first takes it";
  // Leaving the page destroys its windows, so the page has to remember the item and not the
  // window. The check below asks the item for its window again for the same reason.
  page->Item(2)->SetFocus(true);
  tab->SelectPage(1);
  tab->SelectPage(0);
  EXPECT_EQ(GetFocus(), page->Item(2)->GetWindow());

  // The answer is 1 when the focus moved and 0 when it stayed. From item 2 forward, wrapping leads
  // to item 0; without wrapping the focus stays on 2.
  struct Case {
    int from;
    bool forward, wrap;
    int answer, to;
  } cases[] = {{2, true, true, 1, 0},   {2, true, false, 0, 2}, {0, false, true, 1, 2},
               {0, false, false, 0, 0}, {1, true, false, 1, 2}, {1, false, false, 1, 0}};
  for (const Case& c : cases) {
    // Sets the focus anew for each case, so that no case depends on where the one before it ended.
    page->Item(c.from)->SetFocus(true);
    EXPECT_EQ(tab->MoveFocus(c.forward, c.wrap), c.answer) << c.from << c.forward << c.wrap;
    EXPECT_EQ(GetFocus(), page->Item(c.to)->GetWindow()) << c.from << c.forward << c.wrap;
  }
  // Items that refuse the focus are passed over.
  page->Item(1)->Enable(false);
  page->Item(0)->SetFocus(true);
  // The disabled item lies between the two. Stopping there would leave the keyboard without a
  // focused window.
  EXPECT_EQ(tab->MoveFocus(true, false), 1);
  EXPECT_EQ(GetFocus(), page->Item(2)->GetWindow());
  tab->Destroy();
}

TEST_F(TabTest, ToolTipIdsFollowTheItemIndex) {
  KxToolTip tip(94, 0, foundation::Language::English);
  ASSERT_TRUE(tip.Create(&host));
  // Set before the page is created, because creating the items is what registers their tips.
  toolkit::Services::Get().toolTip = &tip;
  // The page is shown directly on the host, without a tab around it.
  KxTabPage page(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  page.AddItem(Button(bank.get(), 0, 1));
  page.AddItem(Button(bank.get(), 40, 2, "second"));
  page.AddItem(Button(bank.get(), 80, 3, "third"));
  page.AddItem(new KxTabScrollBar(bank.get(), nullptr, 0, 70, 200, 86, 16, nullptr, nullptr, true, 0, 10, 1, 4, "bar"));
  page.Create(&host);
  ASSERT_EQ(tip.Tools().size(), 3u);
  // The id is 100 plus the item's index, not a running count. Item 0 has no tip and gets no tool,
  // so the first tool has 101.
  EXPECT_EQ(tip.Tools()[0].id, 101);
  EXPECT_EQ(tip.Tools()[0].window, page.Item(1)->GetWindow());
  // Relative to the button's own window: its 40..70 by 40..60 becomes 0..30 by 0..20.
  EXPECT_EQ(tip.Tools()[0].rect, (RECT{0, 0, 30, 20}));
  EXPECT_EQ(tip.Tools()[1].id, 102);
  EXPECT_EQ(tip.Tools()[2].id, 103);
  page.Destroy(&host);
  EXPECT_TRUE(tip.Tools().empty());
}

TEST_F(TabTest, AShadowedCaptionIsDrawnTwiceShadowFirst) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  toolkit::Services::Get().fonts = &fonts;
  // A plain white background, so that black and red can come from the caption and its shadow
  // alone.
  auto white = toolkittest::SolidImage(200, 60, RGB(255, 255, 255));
  auto tab = std::make_unique<KxTab>(bank.get(), nullptr, 0, 0, 200, 60, white.get(), 2, -1, foundation::kBlack,
                                     foundation::kBlack);
  tab->AddPage(new KxTabPage(0, 0, 100, 40, nullptr, "HI", 0, nullptr));
  // The shadow is moved by one pixel each way. The checks below follow that diagonal, so a
  // different offset here needs them changed too.
  tab->SetTextShadow(1, 1, foundation::kRed, foundation::kRed);
  tab->Create(&host);
  PumpUntilIdle();
  const toolkittest::Shot shot;
  auto at = [&](int x, int y) { return shot.At(x, y); };
  int black = 0, red = 0;
  // Starts at 1 so that the look at the upper left neighbour stays within the tab.
  for (int y = 1; y < 40; ++y)
    for (int x = 1; x < 100; ++x) {
      if (at(x, y) == RGB(0, 0, 0)) {
        ++black;
        // The shadow of a caption pixel lies one step down and right. It is red unless another
        // caption pixel covers it, which needs the caption to be drawn last.
        const COLORREF below = at(x + 1, y + 1);
        EXPECT_TRUE(below == RGB(0, 0, 0) || below == RGB(255, 0, 0)) << x << "," << y;
      } else if (at(x, y) == RGB(255, 0, 0)) {
        ++red;
        EXPECT_EQ(at(x - 1, y - 1), RGB(0, 0, 0)) << "the shadow lies one step below and right of the caption";
      }
    }
  // Without these counts the test would pass on a picture with no caption, as the loop would have
  // checked nothing.
  EXPECT_GT(black, 20);
  EXPECT_GT(red, 5);
  tab->Destroy();
  // Freed after the tab is gone, since the tab draws with them.
  fonts.FreeFonts();
}

// A header's caption wider than its header is cut at its reading end, with
// the continuation mark there, and stays inside the header: centred whole,
// it lost its start as well as its end. The tab's other captions, the
// option group's and the flat list's, are cut alike (toolkit::FitDrawn).
TEST_F(TabTest, ACaptionWiderThanItsHeaderIsCutAtItsReadingEnd) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  toolkit::Services::Get().fonts = &fonts;
  // Persian, as a tab without a language object speaks.
  std::string caption = foundation::ScreenGlyphsFromUtf8("رسالهٔ تدبیر منزل و کشورداری");
  std::reverse(caption.begin(), caption.end());  // drawn from the left
  auto white = toolkittest::SolidImage(200, 60, RGB(255, 255, 255));
  auto tab = std::make_unique<KxTab>(bank.get(), nullptr, 0, 0, 200, 60, white.get(), 2, -1, foundation::kBlack,
                                     foundation::kBlack);
  // The header is 60 wide, from x 50 to 110, with white on both sides, so ink that runs out of it
  // is seen.
  tab->AddPage(new KxTabPage(50, 0, 110, 30, nullptr, caption.c_str(), 0, nullptr));
  tab->Create(&host);
  PumpUntilIdle();
  const toolkittest::Shot shot;
  // Answers the first and last black row of a column. A column without ink keeps -1 as its last
  // row, which is what the callers test.
  auto inked = [&](int x) {
    std::pair<int, int> rows{INT32_MAX, -1};
    for (int y = 0; y < 30; ++y)
      if (shot.At(x, y) == RGB(0, 0, 0)) rows = {std::min(rows.first, y), std::max(rows.second, y)};
    return rows;
  };
  int left = -1, right = -1;
  for (int x = 0; x < 200; ++x)
    if (inked(x).second >= 0) {
      if (left < 0) left = x;
      right = x;
    }
  // Stops the test here, since the checks below mean nothing without a caption.
  ASSERT_GE(left, 0) << "no caption";
  EXPECT_GE(left, 50) << "the caption runs out of its header";
  EXPECT_LE(right, 110) << "the caption runs out of its header";
  // The reading end (the left) begins with the mark's dots.
  for (int x = left; x < left + 4; ++x) {
    const auto rows = inked(x);
    if (rows.second >= 0) {
      EXPECT_LE(rows.second - rows.first, 2) << "a dot, not a letter, column " << x;
    }
  }
  tab->Destroy();
  fonts.FreeFonts();
}

TEST_F(TabTest, AHelpClickThatHitsNothingTellsTheListenersAndKeepsHelpMode) {
  Help help;
  toolkit::Services::Get().help = &help;
  auto tab = MakeTab(bank.get(), 2);
  Recorder listener;
  listener.Make();
  tab->AddListener(&listener);
  tab->Create(&host);
  auto* win = dynamic_cast<KxTabWin*>(tab->GetWindow());
  ASSERT_NE(win, nullptr);
  PumpUntilIdle();
  listener.log.clear();
  tab->BeginHelpMode();
  EXPECT_TRUE(win->InHelpMode());
  // Empty space of the tab window: no item there.
  InjectMouseButton(WM_LBUTTONDOWN, {20 + 300, 20 + 150});
  InjectMouseButton(WM_LBUTTONUP, {20 + 300, 20 + 150});
  PumpUntilIdle();
  EXPECT_EQ(listener.Events(WM_TAB_CHANGE), std::vector<int>{1});
  EXPECT_TRUE(help.topics.empty());
  // The header of page 2 has help topic 2.
  tab->BeginHelpMode();
  // Point (60, 5) in the tab lies in the second header, which covers x 50 to 98. Its id of -2
  // opens topic 2, and this successful click ends help mode.
  InjectMouseButton(WM_LBUTTONDOWN, {20 + 60, 20 + 5});
  InjectMouseButton(WM_LBUTTONUP, {20 + 60, 20 + 5});
  PumpUntilIdle();
  EXPECT_EQ(help.topics, std::vector<int>{2});
  EXPECT_FALSE(win->InHelpMode());
  EXPECT_EQ(tab->GetCurPage(), 0) << "a help click does not switch pages";
  tab->Destroy();
}

// Help on an item, by F1 on the focused one or by a help click, opens the
// topic of the page shown where the help holds it, else the item's own
// help, else the help's first topic: never nothing.
TEST_F(TabTest, HelpOnAnItemOpensTheNearestTopicThereIs) {
  Help help;
  toolkit::Services::Get().help = &help;
  // A negative id asks for a topic and a positive one for a popup. Traced for id -7 on a page with
  // topic 9: the help holds neither 9 nor 7, so the home topic opens. With id 2 and topic 3 the
  // page wins, although popup 2 is held.
  const struct Case {
    const char* name;
    int id, pageTopic;
    int topic, popup;  // what opens; 0 nothing
  } cases[] = {
      {"a topic the help holds, on a page without one", -5, 0, 5, 0},
      {"a popup the help holds, on a page without a topic", 2, 0, 0, 2},
      {"the page's topic before the item's topic", -5, 3, 3, 0},
      {"the page's topic before the item's popup", 2, 3, 3, 0},
      {"a topic it lacks: the page's", -7, 3, 3, 0},
      {"a popup it lacks: the page's", 8, 3, 3, 0},
      {"a page topic it lacks: the item's", -5, 9, 5, 0},
      {"a page topic it lacks too: the first topic", -7, 9, toolkit::kHomeTopic, 0},
      {"a page without a topic: the first topic", 8, 0, toolkit::kHomeTopic, 0},
      {"an item without an id: the page's", 0, 3, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tab =
        std::make_unique<KxTab>(bank.get(), "Help", 20, 20, 420, 220, 0, -1, foundation::kBlack, foundation::kDarkGrey);
    auto* page = new KxTabPage(0, 0, 48, 20, nullptr, nullptr, -1, nullptr);
    page->AddItem(Button(bank.get(), 10, c.id));
    page->SetHelpTopic(c.pageTopic);
    tab->AddPage(page);
    tab->Create(&host);
    // ShowItemHelp works on the focused item, so the focus is set before the first pass.
    page->Item(0)->SetFocus(true);
    // Both ways in must give the same result. The lists are emptied before each, so that the click
    // cannot pass on what F1 opened.
    for (const bool click : {false, true}) {
      // A click on an item without an id is a click on nothing.
      if (click && c.id == 0) continue;
      help.topics.clear();
      help.popups.clear();
      if (click) {
        tab->BeginHelpMode();
        // The button covers 10..40 by 40..60 in the tab, and the tab starts at 20, 20 on the
        // screen, so this is the button's middle.
        const POINT at{20 + 25, 20 + 50};
        InjectMouseButton(WM_LBUTTONDOWN, at);
        InjectMouseButton(WM_LBUTTONUP, at);
        PumpUntilIdle();
      } else {
        tab->ShowItemHelp();
      }
      EXPECT_EQ(help.topics, c.topic ? std::vector<int>{c.topic} : std::vector<int>{}) << (click ? "click" : "F1");
      EXPECT_EQ(help.popups, c.popup ? std::vector<int>{c.popup} : std::vector<int>{}) << (click ? "click" : "F1");
    }
    tab->Destroy();
  }
  // The services hold a plain pointer to the local help object, which ends with this test.
  toolkit::Services::Get().help = nullptr;
}

TEST_F(TabTest, AListenerThatDeletesTheTabDuringASwitchEndsIt) {
  auto tab = MakeTab(bank.get(), 2);
  Recorder listener;
  listener.Make();
  listener.onMessage = [&](const toolkittest::Received& r) {
    // Hiding the tab from inside its own switch tells the listener again.
    if (r.wParam == 8 && tab) {
      tab->Destroy();
      tab.reset();
    }
  };
  tab->AddListener(&listener);
  tab->Create(&host);
  // The owning pointer is emptied during the call. This copy serves to make the call and must not
  // be used after it.
  KxTab* raw = tab.get();
  EXPECT_EQ(raw->SelectPage(1), 1);
  EXPECT_EQ(tab, nullptr);
  // A window still marked in use here would belong to a deleted item and would never be handed out
  // again.
  EXPECT_EQ(bank->PoolSize(), 4) << "the tab window and three buttons, all back in the pool";
  for (int i = 0; i < bank->PoolSize(); ++i) EXPECT_FALSE(bank->InfoAt(i).inUse);
}
