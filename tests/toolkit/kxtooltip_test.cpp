// The tooltip: its delays on the virtual clock, what cancels it, where it
// is placed at the screen's edges, the fonts of its segments and the
// limits it keeps by itself.
#include <gtest/gtest.h>

#include "foundation/libraryfontmanager.h"
#include "platform/input.h"
#include "platform/messageloop.h"
#include "toolkit/kxtooltip.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::ToolkitTest;

// Two tools stand side by side in the host: the first over x 100 to 200, the second over 200 to
// 300. So (150, 120) is in the first, (250, 120) in the second and (50, 50) in neither. Input is
// injected and time is advanced by hand, which makes the delays exact to the millisecond.
class ToolTipTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_TRUE(first.Create("", "", WS_CHILD | WS_VISIBLE, {100, 100, 200, 150}, &host));
    ASSERT_TRUE(second.Create("", "", WS_CHILD | WS_VISIBLE, {200, 100, 300, 150}, &host));
    ASSERT_TRUE(tip.Create(&host));
    tip.AddTool(&first, "first", nullptr, 101);
    tip.AddTool(&second, "second", nullptr, 102);
    // The tip learns of the mouse and the keys through this hook, so input counts for it only once
    // the queue has been pumped.
    SetPreTranslateHook([this](MSG& m) {
      tip.RelayEvent(m);
      return false;
    });
  }
  // Pumps before it returns, so the tip has already handled the move when a test looks at it.
  void Move(int x, int y) {
    InjectMouseMove({x, y});
    PumpUntilIdle();
  }
  // No real time passes: the clock jumps, and the pump then handles the timers that have come due.
  void Wait(std::uint32_t ms) {
    AdvanceClock(ms);
    PumpUntilIdle();
  }

  Window first, second;
  // Declared after the windows it has as tools, so it is destroyed before them.
  KxToolTip tip{94, 0, foundation::Language::English};
};

// The tip comes 50 ms after the move (49 is too early) and goes 3000 ms after it was shown (2999
// is too early).
TEST_F(ToolTipTest, ShowsAfterTheInitialDelayAndHidesAfterTheAutoPop) {
  Move(150, 120);
  Wait(49);
  EXPECT_FALSE(tip.IsShown());
  Wait(1);
  EXPECT_TRUE(tip.IsShown());
  EXPECT_TRUE(tip.IsWindowVisible());
  Wait(2999);
  EXPECT_TRUE(tip.IsShown());
  Wait(1);
  EXPECT_FALSE(tip.IsShown());
  // Not again while the mouse stays in the tool...
  Move(151, 121);
  Wait(100);
  EXPECT_FALSE(tip.IsShown());
  // ...but after it left and came back.
  Move(50, 50);
  Move(150, 120);
  Wait(50);
  EXPECT_TRUE(tip.IsShown());
}

// 80 ms after the mouse entered, the tip is still hidden, because only 40 have passed since the
// last move. The last 10 complete the 50.
TEST_F(ToolTipTest, EachMoveRestartsTheDelay) {
  Move(150, 120);
  Wait(40);
  Move(152, 122);
  Wait(40);
  EXPECT_FALSE(tip.IsShown());
  Wait(10);
  EXPECT_TRUE(tip.IsShown());
}

// Each input is tried twice: against a shown tip, and against one whose delay is still running.
TEST_F(ToolTipTest, ClicksAndKeysHideAndCancel) {
  struct Case {
    const char* what;
    std::function<void()> input;
  } cases[] = {
      {"key", [] { InjectKeyPress('A'); }},
      {"left click",
       [] {
         InjectClick({150, 120});
       }},
      {"right button",
       [] {
         InjectMouseButton(WM_RBUTTONDOWN, {150, 120});
         InjectMouseButton(WM_RBUTTONUP, {150, 120});
       }},
  };
  for (const Case& c : cases) {
    // Leaving the tool first is needed, since a tip already shown in it does not come again until
    // the mouse has been outside.
    Move(50, 50);
    Move(150, 120);
    Wait(50);
    ASSERT_TRUE(tip.IsShown()) << c.what;
    c.input();
    PumpUntilIdle();
    EXPECT_FALSE(tip.IsShown()) << c.what << " hides a shown tip";
    Move(50, 50);
    Move(150, 120);
    // No Wait comes before this input, so it falls within the delay; the 100 ms after it would be
    // twice enough for a tip that was not cancelled.
    c.input();
    PumpUntilIdle();
    Wait(100);
    EXPECT_FALSE(tip.IsShown()) << c.what << " cancels a pending tip";
  }
}

// The button goes down outside the tool and is still held when the mouse enters, so that move
// starts no delay.
TEST_F(ToolTipTest, NoTipStartsWhileTheLeftButtonIsHeld) {
  InjectMouseButton(WM_LBUTTONDOWN, {50, 50});
  Move(150, 120);
  Wait(100);
  EXPECT_FALSE(tip.IsShown());
  InjectMouseButton(WM_LBUTTONUP, {150, 120});
  PumpUntilIdle();
  Wait(100);
  EXPECT_FALSE(tip.IsShown()) << "the release alone starts nothing";
  Move(151, 120);
  Wait(50);
  EXPECT_TRUE(tip.IsShown()) << "the next move does: no tip was shown in this tool yet";
}

// Coming from a place without a tool, the entering move starts the delay. Coming straight from
// another tool it only hides the old tip and changes the current tool; the delay starts with the
// next move.
TEST_F(ToolTipTest, MovingIntoAnotherToolHidesTheTipAndWaitsForAFurtherMove) {
  Move(150, 120);
  Wait(50);
  ASSERT_TRUE(tip.IsShown());
  Move(250, 120);
  EXPECT_FALSE(tip.IsShown());
  EXPECT_EQ(tip.CurrentId(), 102);
  Wait(100);
  EXPECT_FALSE(tip.IsShown());
  Move(251, 120);
  Wait(50);
  EXPECT_TRUE(tip.IsShown());
}

TEST_F(ToolTipTest, TipsNearTheScreenEdgesStayOnScreen) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  // The manager has to be in place before SetFonts, so that the tip is measured with real fonts.
  toolkit::Services::Get().fonts = &fonts;
  tip.SetFonts(94, 0);
  Window corner;
  ASSERT_TRUE(corner.Create("", "", WS_POPUP | WS_VISIBLE, {924, 668, 1024, 768}, nullptr));
  tip.AddTool(&corner, "A rather long tip text", nullptr, 103);
  Move(1000, 750);
  Wait(50);
  ASSERT_TRUE(tip.IsShown());
  // Only the right and bottom edges are checked, so the result does not depend on how wide the
  // text comes out: the tip ends 20 short of the screen's right edge and 1 above the pointer.
  const RECT r = tip.GetWindowRect();
  EXPECT_EQ(r.right, 1024 - 20);
  EXPECT_EQ(r.bottom, 750 - 1);
  // Away from the edges it sits below and right of the pointer.
  Move(50, 50);
  Move(150, 120);
  Wait(50);
  const RECT inside = tip.GetWindowRect();
  EXPECT_EQ(inside.left, 150 + 9 - 10);
  EXPECT_EQ(inside.top, 120 + 17);
  corner.DestroyWindow();
  fonts.FreeFonts();
}

// Even segments use the tip's own language, odd ones the other script. For language 2 that is font
// 0, then font 94 with language 0; for languages 0 and 1 it is font 94, then font 0 with language
// 2. Font 0 is a real font number here, not a mark for none.
TEST_F(ToolTipTest, SegmentsAlternateBetweenTheTwoScripts) {
  struct Case {
    int language;
    int firstNumber, firstLanguage, secondNumber, secondLanguage;
  } cases[] = {{2, 0, 2, 94, 0}, {0, 94, 0, 0, 2}, {1, 94, 1, 0, 2}};
  for (const Case& c : cases) {
    tip.SetLanguage(foundation::kAllLanguages[c.language]);
    EXPECT_EQ(tip.FontNumberOf(0), c.firstNumber);
    EXPECT_EQ(tip.FontLanguageOf(0), foundation::kAllLanguages[c.firstLanguage]);
    EXPECT_EQ(tip.FontNumberOf(1), c.secondNumber);
    EXPECT_EQ(tip.FontLanguageOf(1), foundation::kAllLanguages[c.secondLanguage]);
    EXPECT_EQ(tip.FontNumberOf(2), c.firstNumber);
  }
  // The separator is a single backslash, written double in the source.
  EXPECT_EQ(KxToolTip::Segments("one\\two"), (std::vector<std::string>{"one", "two"}));
  // An empty text still gives one segment, so callers find at least segment 0.
  EXPECT_EQ(KxToolTip::Segments(""), std::vector<std::string>{""});
}

// 14 segments of 600 characters go in; 10 segments of 511 come out. What is past either limit is
// dropped.
TEST_F(ToolTipTest, ATextPastTheLimitsIsCutInsideTheTooltip) {
  std::string text;
  for (int i = 0; i < 14; ++i) text += std::string(600, static_cast<char>('a' + i)) + "\\";
  const std::vector<std::string> segments = KxToolTip::Segments(text);
  ASSERT_EQ(segments.size(), 10u);
  for (const std::string& s : segments) EXPECT_EQ(s.size(), 511u);
  // Shown whole without trouble.
  tip.UpdateTipText(text.c_str(), &first, 101);
  Move(150, 120);
  Wait(50);
  EXPECT_TRUE(tip.IsShown());
}

TEST_F(ToolTipTest, ToolsAreFoundByWindowAndRectangle) {
  const RECT lower{0, 25, 100, 50};
  tip.AddTool(&host, "host part", &lower, 104);
  Move(20, 30);
  EXPECT_EQ(tip.CurrentId(), 104);
  Move(20, 10);
  EXPECT_EQ(tip.CurrentId(), 0);
  // A null rectangle makes the whole window the tool, so the upper part, outside before, now
  // counts.
  tip.SetToolRect(nullptr, &host, 104);
  Move(20, 12);
  EXPECT_EQ(tip.CurrentId(), 104);
  tip.DelTool(&host, 104);
  Move(20, 14);
  EXPECT_EQ(tip.CurrentId(), 0);
  // Id 0 is refused, since CurrentId uses 0 to say that the mouse is in no tool.
  EXPECT_EQ(tip.AddTool(&host, "no id", nullptr, 0), 0);
}

// Placed under its tool, a tip is centred below the tool's rectangle,
// wherever the pointer rests in it, and above the tool at the screen's
// bottom edge.
TEST_F(ToolTipTest, ATipPlacedUnderItsToolIsCentredBelowIt) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  toolkit::Services::Get().fonts = &fonts;
  KxToolTip under(94, 0, foundation::Language::English, KxToolTip::kUnderTool);
  ASSERT_TRUE(under.Create(&host));
  under.SetFonts(94, 0);
  // On the screen this is (120, 110) to (180, 140), so the tip is expected around x = 150, 2 below
  // y = 140.
  const RECT key{20, 10, 80, 40};  // in `first`, at (100, 100) on the screen
  under.AddTool(&first, "a key", &key, 201);
  Window low;
  ASSERT_TRUE(low.Create("", "", WS_POPUP | WS_VISIBLE, {400, 740, 500, 768}, nullptr));
  under.AddTool(&low, "low", nullptr, 202);
  // Takes the place of the fixture's hook, so the fixture's own tip gets no more events and only
  // this one reacts.
  SetPreTranslateHook([&](MSG& m) {
    under.RelayEvent(m);
    return false;
  });
  // Two points near opposite corners of the key: a tip placed by the pointer would fail at one of
  // them at least.
  for (const POINT at : {POINT{125, 115}, POINT{175, 135}}) {
    Move(50, 50);
    Move(at.x, at.y);
    Wait(50);
    ASSERT_TRUE(under.IsShown());
    const RECT r = under.GetWindowRect();
    EXPECT_EQ(r.top, 140 + 2);
    // Halving whole pixels can put the centre one off when the tip's width is odd.
    EXPECT_LE(std::abs((r.left + r.right) / 2 - 150), 1) << "centred under the key";
  }
  Move(50, 50);
  Move(450, 750);
  Wait(50);
  ASSERT_TRUE(under.IsShown());
  // Below this tool the tip would start at 768 + 2, past the screen's last row, so it ends 2 above
  // the tool's top instead.
  EXPECT_EQ(under.GetWindowRect().bottom, 740 - 2) << "above a tool at the bottom";
  low.DestroyWindow();
  fonts.FreeFonts();
}
