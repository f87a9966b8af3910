// The colour dialog: a basic colour chosen by a click or the arrow keys, a
// custom colour mixed on the trackbars, and what OK, Enter, Cancel and Esc
// answer.
#include "platform/colordialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/standardctls.h"
#include "probe.h"
#include "support/idlescript.h"

using namespace platform;
using namespace platform::test;

namespace {

using ColorDialogTest = WindowTest;
using Script = testing_support::IdleScript;

// A point of the dialog's client area on the screen (the dialog is centred).
POINT OnScreen(POINT p) {
  const SIZE s = Screen::Get().Size();
  return {(s.cx - ColorDialog::kWidth) / 2 + p.x, (s.cy - ColorDialog::kHeight) / 2 + p.y};
}
POINT Centre(const RECT& r) { return OnScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2}); }

TEST(ColorDialogColours, TheBasicColoursAreFortyEightDifferentOnes) {
  std::set<COLORREF> seen;
  for (int i = 0; i < ColorDialog::kBasicCount; ++i) seen.insert(ColorDialog::BasicColor(i));
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(ColorDialog::kBasicCount));
  EXPECT_TRUE(seen.count(RGB(0, 0, 0)) && seen.count(RGB(255, 255, 255)));
}

TEST_F(ColorDialogTest, AClickedBasicColourIsAnsweredByOk) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, nullptr));
  Script script;
  script.Then([] { InjectClick(Centre(ColorDialog::CellRect(19))); });
  script.Then([] {
    // The picture, for a look at the dialog.
    const std::string folder = std::string(TAVELON_BUILD_DIR) + "/screens/platform";
    std::filesystem::create_directories(folder);
    Screen::Get().Composite();
    EXPECT_TRUE(Screen::Get().WritePng(folder + "/colordialog.png"));
    InjectClick(Centre(ColorDialog::OkRect()));
  });
  COLORREF colour = RGB(1, 2, 3);
  EXPECT_TRUE(ChooseColor(&main, colour));
  EXPECT_EQ(colour, ColorDialog::BasicColor(19));
}

TEST_F(ColorDialogTest, ArrowsMoveInTheGridAndTheTrackbarsMixACustomColour) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, nullptr));
  ColorDialog dialog(ColorDialog::BasicColor(0));
  Script script;
  script.Then([&] {
    EXPECT_EQ(dialog.GetBasic(), 0);
    InjectKeyPress(VK_RIGHT);
    InjectKeyPress(VK_DOWN);
  });
  script.Then([&] {
    EXPECT_EQ(dialog.GetBasic(), 1 + ColorDialog::kColumns);
    EXPECT_EQ(dialog.GetColor(), ColorDialog::BasicColor(1 + ColorDialog::kColumns));
    // The blue trackbar at its right end: a colour of no basic cell.
    const RECT blue = ColorDialog::TrackRect(2);
    InjectClick(OnScreen({blue.right - 3, (blue.top + blue.bottom) / 2}));
  });
  script.Then([&] {
    EXPECT_EQ(dialog.GetBasic(), -1);
    EXPECT_EQ(GetBValue(dialog.GetColor()), 255);
    EXPECT_EQ(GetRValue(dialog.GetColor()), GetRValue(ColorDialog::BasicColor(1 + ColorDialog::kColumns)));
    InjectKeyPress(VK_RETURN);
  });
  EXPECT_EQ(dialog.Run(&main), IDOK);
}

TEST_F(ColorDialogTest, CancelAndEscapeLeaveTheColourAlone) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, nullptr));
  for (const bool escape : {false, true}) {
    Script script;
    script.Then([] { InjectClick(Centre(ColorDialog::CellRect(5))); });
    script.Then([escape] {
      if (escape)
        InjectKeyPress(VK_ESCAPE);
      else
        InjectClick(Centre(ColorDialog::CancelRect()));
    });
    COLORREF colour = RGB(9, 8, 7);
    EXPECT_FALSE(ChooseColor(&main, colour)) << escape;
    EXPECT_EQ(colour, RGB(9, 8, 7));
  }
}

}  // namespace

namespace {

// A program's words: each drawn where the dialog asks, read from the right;
// its buttons and bars where the words put them.
TEST_F(ColorDialogTest, AProgramsWordsAreDrawnWhereTheyAreReadFromTheRight) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, nullptr));
  std::map<int, RECT> drawn;
  ColorDialogWords words;
  words.rightToLeft = true;
  words.draw = [&](DC&, const RECT& place, int word) { drawn[word] = place; };
  Script script;
  script.Then([&] {
    using W = ColorDialogWords;
    ASSERT_EQ(drawn.size(), 5u) << "three names and two buttons";
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(drawn[W::kRed + c], ColorDialog::NameRect(c, true));
      EXPECT_GE(drawn[W::kRed + c].left, ColorDialog::TrackRect(c, true).right) << "the name right of its bar";
    }
    EXPECT_EQ(drawn[W::kOk], ColorDialog::OkRect(true));
    EXPECT_GT(drawn[W::kOk].left, drawn[W::kCancel].right) << "OK read first";
    // The blue bar where the words put it.
    const RECT blue = ColorDialog::TrackRect(2, true);
    InjectClick(OnScreen({blue.right - 3, (blue.top + blue.bottom) / 2}));
  });
  script.Then([] { InjectClick(Centre(ColorDialog::OkRect(true))); });
  COLORREF colour = RGB(0, 0, 0);
  EXPECT_TRUE(ChooseColor(&main, colour, &words));
  EXPECT_EQ(GetBValue(colour), 255);
}

}  // namespace
