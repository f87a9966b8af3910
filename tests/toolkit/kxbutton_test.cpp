// The skinned button: its events to listeners, the hover (focus) look,
// presses released outside, transition images, keys with modifiers and
// auto-repeat, captions, and the item that configures a pooled button.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/fontsample.h"
#include "foundation/kxanimimage.h"
#include "foundation/libraryfontmanager.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/sysmetrics.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::Recorder;
using toolkittest::SolidImage;
using toolkittest::ToolkitTest;

// Drives buttons with injected mouse and key input, pumps the messages, and then compares three
// things: the events a recording listener got, the button's State() and pixels on the screen. The
// fixture's images are one solid colour for each look, so a single pixel tells which look is
// drawn. States seen here are 0 normal, 1 hover, 2 pressed, and 5 and 6 while the images into and
// out of the press play. Events are single bits, 1 for a press, 2 for a click and 4 to 32 for the
// arrows, which a listener's mask selects.
class ButtonTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    listener.Make();
  }
  // A free-standing button at (100, 100), 40 x 20.
  std::unique_ptr<KxButton> Make(std::uint16_t mask = 3) {
    auto b = std::make_unique<KxButton>(normal.get(), hover.get(), pressed.get(), nullptr, -1, foundation::kBlack,
                                        foundation::kBlack, 2, 2, 0, false, foundation::Language::English);
    EXPECT_TRUE(b->Create(0, {100, 100, 140, 120}, &host, 510));
    // The default mask 3 is 1 | 2, so the listener hears presses and clicks but no arrows; a test
    // that wants those passes 0xFF.
    b->AddListener(&listener, mask);
    PumpUntilIdle();
    // Whatever arrived while the button was created and first painted is dropped, so tests can
    // compare the log from its start.
    listener.log.clear();
    return b;
  }

  Recorder listener;
  // The button is given plain pointers to these images. They belong to the fixture, so they
  // outlive a button held by a test body.
  std::unique_ptr<KxBmp> normal = SolidImage(40, 20, RGB(200, 200, 200));
  std::unique_ptr<KxBmp> hover = SolidImage(40, 20, RGB(250, 250, 150));
  std::unique_ptr<KxBmp> pressed = SolidImage(40, 20, RGB(100, 100, 100));
};

TEST_F(ButtonTest, AClickSendsPressThenClickAndArrowsGoOnlyToListenersThatAsk) {
  auto button = Make(3);
  Recorder all;
  all.Make();
  // 0xFF lets the arrow bits through as well: the same input gives this listener 1, 2, 8 for left
  // and 4 for down, while the one with mask 3 stops after 1, 2.
  button->AddListener(&all, 0xFF);
  InjectClick({110, 110});
  PumpUntilIdle();
  button->SetFocus();
  InjectKeyPress(VK_LEFT);
  InjectKeyPress(VK_DOWN);
  PumpUntilIdle();
  EXPECT_EQ(listener.Events(WM_TAB_COMMAND), (std::vector<int>{1, 2}));
  EXPECT_EQ(all.Events(WM_TAB_COMMAND), (std::vector<int>{1, 2, 8, 4}));
  EXPECT_EQ(listener.log[0].lParam, reinterpret_cast<LPARAM>(button.get())) << "free-standing: the window";
}

TEST_F(ButtonTest, ReleasingOutsideSendsNoClickAndLeavesTheHoverLook) {
  auto button = Make();
  InjectMouseButton(WM_LBUTTONDOWN, {110, 110});
  PumpUntilIdle();
  EXPECT_EQ(button->State(), 2);
  EXPECT_EQ(Screen::Get().PixelAt(110, 110), RGB(100, 100, 100));
  // The release lands far outside the 40 x 20 button, yet the button has to learn of it, or it
  // would stay in state 2. The press is reported, the click is not, and the focus the press
  // brought remains, which is why the button ends in state 1 and not 0.
  InjectMouseMove({300, 300});
  InjectMouseButton(WM_LBUTTONUP, {300, 300});
  PumpUntilIdle();
  EXPECT_EQ(listener.Events(WM_TAB_COMMAND), std::vector<int>{1});
  EXPECT_EQ(button->State(), 1);
  EXPECT_EQ(GetFocus(), button.get());
  EXPECT_EQ(Screen::Get().PixelAt(110, 110), RGB(250, 250, 150));
}

TEST_F(ButtonTest, TheHoverLookIsTheFocusLook) {
  auto button = Make();
  Window other;
  // This window exists only to take the focus away. The mouse never moves in this test, so the
  // change of state from 1 to 0 comes from the focus alone.
  ASSERT_TRUE(other.Create("", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 10, 10}, &host));
  button->SetFocus();
  EXPECT_EQ(button->State(), 1);
  other.SetFocus();
  EXPECT_EQ(button->State(), 0);
  PumpUntilIdle();
  EXPECT_EQ(Screen::Get().PixelAt(110, 110), RGB(200, 200, 200));
}

namespace {

// An animation of one colour that runs out after `steps` advances.
class OnceImage : public KxImage {
 public:
  OnceImage(KxImage* look, int steps) : look_(look), steps_(steps) {}
  bool IsAnimated() const override { return true; }
  // With 3 steps the image is finished after the third Advance and stays so until Rewind sets the
  // count back to 0.
  bool IsFinished() const override { return done_ >= steps_; }
  void Rewind() override { done_ = 0; }
  // The elapsed time is ignored: each call counts as one step, so a test can work out from the
  // clock how many steps have played.
  bool Advance(std::uint32_t) override {
    ++done_;
    return true;
  }
  int GetWidth() const override { return look_->GetWidth(); }
  int GetHeight() const override { return look_->GetHeight(); }
  void Draw(DC* dc, int x, int y, int w, int h, int sx, int sy, DWORD_ROP rop, bool recreate) override {
    look_->Draw(dc, x, y, w, h, sx, sy, rop, recreate);
  }

 private:
  // Not owned; the image that lends its look must outlive this one.
  KxImage* look_;
  int steps_;
  int done_ = 0;
};

}  // namespace

TEST_F(ButtonTest, TransitionImagesPlayBeforeTheStillOnes) {
  auto blue = SolidImage(40, 20, RGB(0, 0, 255));
  auto green = SolidImage(40, 20, RGB(0, 255, 0));
  OnceImage toPressed(blue.get(), 3), fromPressed(green.get(), 3);
  auto button = Make();
  // Only the last two places are filled: the third image plays on the way into the press (state 5,
  // blue), the fourth on the way out (state 6, green).
  button->SetTransitionImages(nullptr, nullptr, &toPressed, &fromPressed);
  InjectMouseButton(WM_LBUTTONDOWN, {110, 110});
  PumpUntilIdle();
  EXPECT_EQ(button->State(), 5);
  EXPECT_EQ(Screen::Get().PixelAt(110, 110), RGB(0, 0, 255));
  // A step takes 10 on the test clock, so 20 plays two of the three and the button is still in
  // state 5. The next 10 play the last one, and the still pressed image takes over.
  AdvanceClock(20);
  PumpUntilIdle();
  EXPECT_EQ(button->State(), 5) << "two of three steps played";
  AdvanceClock(10);
  PumpUntilIdle();
  EXPECT_EQ(button->State(), 2);
  EXPECT_EQ(Screen::Get().PixelAt(110, 110), RGB(100, 100, 100));
  // Releasing while the press still plays switches at once.
  InjectMouseButton(WM_LBUTTONUP, {110, 110});
  InjectMouseButton(WM_LBUTTONDOWN, {110, 110});
  PumpUntilIdle();
  EXPECT_EQ(button->State(), 5);
  InjectMouseButton(WM_LBUTTONUP, {110, 110});
  PumpUntilIdle();
  EXPECT_EQ(button->State(), 6);
  EXPECT_EQ(Screen::Get().PixelAt(110, 110), RGB(0, 255, 0));
  // 40 is more than the three steps need, so the release has played out; the button still has the
  // focus and settles in the hover state.
  AdvanceClock(40);
  PumpUntilIdle();
  EXPECT_EQ(button->State(), 1);
}

TEST_F(ButtonTest, ArrowsWithAModifierAreLeftToOthers) {
  auto button = Make(0xFF);
  button->SetFocus();
  // Each modifier is held down around a full press of the right arrow. Had one of these got
  // through, the log would hold more than a single 16 before the 32 of the up arrow.
  for (int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
    InjectKey(modifier, true);
    InjectKeyPress(VK_RIGHT);
    InjectKey(modifier, false);
  }
  InjectKeyPress(VK_RIGHT);
  InjectKeyPress(VK_UP);
  PumpUntilIdle();
  EXPECT_EQ(listener.Events(WM_TAB_COMMAND), (std::vector<int>{16, 32}));
}

TEST_F(ButtonTest, HoldingEnterPressesOnEveryRepeatAndClicksOnce) {
  auto button = Make();
  button->SetFocus();
  // Three key-downs with no key-up between them are what auto-repeat delivers while a key is held.
  for (int i = 0; i < 3; ++i) InjectKey(VK_RETURN, true);
  InjectKey(VK_RETURN, false);
  InjectKeyPress(VK_SPACE);
  PumpUntilIdle();
  // The first three 1s are the repeated Enter, the 2 is its single release, and the last 1, 2 is
  // the space bar, which works the same way.
  EXPECT_EQ(listener.Events(WM_TAB_COMMAND), (std::vector<int>{1, 1, 1, 2, 1, 2}));
  EXPECT_EQ(button->State(), 1);
}

TEST_F(ButtonTest, WithoutImagesTheFallbackFacesAreDrawn) {
  // Black is the normal caption colour and red the active one, so red on the screen can only come
  // from the focused look.
  KxButton button(nullptr, nullptr, nullptr, nullptr, 0, foundation::kBlack, foundation::kRed, 0, 0, 0, false,
                  foundation::Language::English);
  ASSERT_TRUE(button.Create(0, {100, 100, 160, 130}, &host, 1));
  PumpUntilIdle();
  Screen& s = Screen::Get();
  EXPECT_EQ(s.PixelAt(130, 115), GetSysColor(COLOR_3DLIGHT));
  // The right edge, 160, is exclusive: column 159 is the button's last and 158 the one just inside
  // it.
  EXPECT_EQ(s.PixelAt(158, 115), RGB(128, 128, 128)) << "the raised edge's inner shadow";
  button.SetFocus();
  PumpUntilIdle();
  EXPECT_EQ(s.PixelAt(100, 115), RGB(255, 0, 0)) << "the hover frame in the active caption colour";
  // Columns 105 and 106 are neighbours on one row of the frame, so two different colours show that
  // the dots alternate.
  EXPECT_EQ(s.PixelAt(105, 104), RGB(255, 0, 0)) << "odd dots of the dotted frame";
  EXPECT_EQ(s.PixelAt(106, 104), RGB(255, 255, 255)) << "even dots in the active background";
}

// A plain face's caption turns grey while its button is shut, and black
// again when it opens: the help window's Back and Forward look shut when
// there is nowhere to go.
TEST_F(ButtonTest, APlainFaceGreysTheCaptionOfAShutButton) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  // The button is given no font of its own; the caption's font comes through the shared services.
  toolkit::Services::Get().fonts = &fonts;
  KxButton button(nullptr, nullptr, nullptr, "Back", 0, foundation::kBlack, foundation::kBlack, 2, 2, 0, false,
                  foundation::Language::English);
  ASSERT_TRUE(button.Create(WS_VISIBLE, {100, 100, 160, 123}, &host, 1));
  auto inks = [] {
    const toolkittest::Shot shot;
    std::pair<int, int> n{0, 0};
    // The scan stays three pixels inside the button on every side, because the raised edge has a
    // shadow of the same grey, 128, that would be counted as caption.
    for (int x = 103; x < 157; ++x)
      for (int y = 103; y < 120; ++y) {
        n.first += shot.At(x, y) == RGB(0, 0, 0);
        n.second += shot.At(x, y) == RGB(128, 128, 128);
      }
    return n;
  };
  PumpUntilIdle();
  const auto open = inks();
  EXPECT_GT(open.first, 10);
  button.EnableWindow(false);
  PumpUntilIdle();
  const auto shut = inks();
  EXPECT_EQ(shut.first, 0) << "no black caption";
  EXPECT_GT(shut.second, 10);
  button.EnableWindow(true);
  PumpUntilIdle();
  // Both counts must match the first ones exactly, so no grey pixel of the shut caption may be
  // left behind.
  EXPECT_EQ(inks(), open);
  button.DestroyWindow();
  fonts.FreeFonts();
}

TEST_F(ButtonTest, AnItemWithPartOfItsPicturesDrawsPlainFacesOnly) {
  // A sheet that could not be read gives null pieces: a set with one of
  // them missing is no set.
  struct Case {
    KxImage *normal, *hover, *pressed;
  };
  // The gaps fall in different places, with one or two images missing, so a check of a single
  // image would not pass them all.
  const Case cases[] = {{normal.get(), nullptr, nullptr},
                        {normal.get(), hover.get(), nullptr},
                        {nullptr, hover.get(), pressed.get()},
                        {nullptr, nullptr, pressed.get()}};
  for (const Case& c : cases) {
    KxTabButton item(bank.get(), 100, 100, 140, 120, c.normal, c.hover, c.pressed, 42, 5, nullptr, false,
                     foundation::Language::English);
    EXPECT_EQ(item.NormalImage(), nullptr);
    EXPECT_EQ(item.HoverImage(), nullptr);
    EXPECT_EQ(item.PressedImage(), nullptr);
    // The same set is tried again through SetImages on an item made without pictures, since images
    // can arrive by either way.
    KxTabButton later(bank.get(), 100, 100, 140, 120, nullptr, nullptr, nullptr, 42, 5, nullptr, false,
                      foundation::Language::English);
    later.SetImages(c.normal, c.hover, c.pressed);
    EXPECT_EQ(later.NormalImage(), nullptr);
    EXPECT_EQ(later.PressedImage(), nullptr);
  }
  // The counterpart: a complete set is kept, so the nulls above come from the gaps and not from
  // images being dropped altogether.
  KxTabButton whole(bank.get(), 100, 100, 140, 120, normal.get(), hover.get(), pressed.get(), 42, 5, nullptr, false,
                    foundation::Language::English);
  EXPECT_EQ(whole.HoverImage(), hover.get());
}

TEST_F(ButtonTest, TheItemConfiguresAPooledButtonAndReportsItsCommandId) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  toolkit::Services::Get().fonts = &fonts;
  KxTabPage page(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  auto* item =
      new KxTabButton(bank.get(), 100, 100, 140, 120, normal.get(), hover.get(), pressed.get(), 42, "OK", 1,
                      foundation::kBlack, foundation::kRed, 2, 2, 5, nullptr, false, foundation::Language::English);
  // The listener is registered on the item before any window exists, and has to be served by the
  // button the item gets later.
  item->AddListener(&listener, 3);
  page.AddItem(item);
  page.Create(&host);
  PumpUntilIdle();
  // The item's window appears only with page.Create, and the cast checks that it is a KxButton.
  auto* button = dynamic_cast<KxButton*>(item->GetWindow());
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(button->Caption(), "OK");
  listener.log.clear();
  InjectClick({102, 102});
  PumpUntilIdle();
  ASSERT_EQ(listener.Events(WM_TAB_COMMAND), (std::vector<int>{1, 2}));
  // An item reports its command id, 42, where a free-standing button reports its window's address.
  EXPECT_EQ(listener.log[1].lParam, 42);
  // The caption is drawn centred; with the pooled window back, no caption.
  bool dark = false;
  const toolkittest::Shot shot;
  // Red is the active caption colour. The click above gave the button the focus, so the caption is
  // looked for in red and not in black.
  for (int x = 100; x < 140; ++x)
    for (int y = 100; y < 120; ++y) dark = dark || shot.At(x, y) == RGB(255, 0, 0);
  EXPECT_TRUE(dark) << "the caption in the active colour while the button has the focus";
  // The button outlives the page because it goes back to the pool, so the pointer may still be
  // read here. A caption left on it would show up in the next item to use the button.
  page.Destroy(&host);
  EXPECT_EQ(button->Caption(), nullptr);
  fonts.FreeFonts();
}

TEST_F(ButtonTest, NoCaptionNoTextEvenWithAFont) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  toolkit::Services::Get().fonts = &fonts;
  // Both caption colours are red, so stray text would stand out from the grey face with or without
  // the focus.
  KxButton button(normal.get(), hover.get(), pressed.get(), nullptr, 1, foundation::kRed, foundation::kRed, 0, 0, 0,
                  false, foundation::Language::English);
  ASSERT_TRUE(button.Create(0, {100, 100, 140, 120}, &host, 1));
  PumpUntilIdle();
  const toolkittest::Shot shot;
  for (int x = 100; x < 140; ++x)
    for (int y = 100; y < 120; ++y) ASSERT_EQ(shot.At(x, y), RGB(200, 200, 200));
  fonts.FreeFonts();
}

// A caption wider than its button is cut at its reading end and ends in the
// continuation mark there, a little in from both edges; centred whole, it
// lost both its ends.
TEST_F(ButtonTest, ACaptionWiderThanTheButtonEndsInTheContinuationMark) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  toolkit::Services::Get().fonts = &fonts;
  std::string persian = foundation::ScreenGlyphsFromUtf8("رسالهٔ تدبیر منزل و کشورداری");
  // Screen glyphs are one byte each, so reversing the bytes reverses the characters; on UTF-8 text
  // this would tear characters apart. The end of the Persian caption is now on the left.
  std::reverse(persian.begin(), persian.end());  // drawn from the left
  const struct {
    int language;
    std::string caption;
  } cases[] = {{0, persian}, {2, "A caption much wider than its button"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    KxButton button(normal.get(), hover.get(), pressed.get(), c.caption.c_str(), 1, foundation::kRed, foundation::kRed,
                    0, 0, 0, false, foundation::kAllLanguages[c.language]);
    ASSERT_TRUE(button.Create(0, {100, 100, 140, 120}, &host, 1));
    PumpUntilIdle();
    const toolkittest::Shot shot;
    // Ink column by column: its rows from top to bottom.
    auto inkRows = [&](int x) {
      // The pair starts as an empty range, so a second value of -1 means a column without ink. Ink
      // in rows 108 and 111 gives {108, 111}.
      std::pair<int, int> rows{INT32_MAX, -1};
      for (int y = 100; y < 120; ++y)
        if (shot.At(x, y) == RGB(255, 0, 0)) rows = {std::min(rows.first, y), std::max(rows.second, y)};
      return rows;
    };
    // The two outermost columns on each side have to stay blank.
    for (int x : {100, 101, 138, 139}) EXPECT_EQ(inkRows(x).second, -1) << "no caption at the edge, column " << x;
    // The reading end's first inked columns are the mark's dots.
    const bool english = c.language == 2;
    int first = -1;
    // English ends on the right, so its search runs from column 139 leftwards; Persian runs from
    // 100 rightwards. Only the 20 columns of that half are tried, and `first` stays -1 if they
    // hold no ink, which fails the next check.
    for (int i = 0; i < 20 && first < 0; ++i)
      if (inkRows(english ? 139 - i : 100 + i).second >= 0) first = english ? 139 - i : 100 + i;
    ASSERT_GE(first, 0);
    // Six columns are checked from the first inked one inwards, passing over the blank ones
    // between dots. A difference of 2 allows a dot at most three rows high, which a taller letter
    // would exceed.
    for (int i = 0; i < 6; ++i) {
      const auto rows = inkRows(english ? first - i : first + i);
      if (rows.second >= 0) {
        EXPECT_LE(rows.second - rows.first, 2) << "a dot, not a letter";
      }
    }
    button.DestroyWindow();
  }
  fonts.FreeFonts();
}
