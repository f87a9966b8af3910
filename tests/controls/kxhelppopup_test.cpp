// The help popup: where it goes on the screen, how wide its text is laid
// out, and its shadow over what lies behind it.
#include "controls/kxhelppopup.h"

#include "helpfixture.h"
#include "platform/screen.h"
#include "support/idlescript.h"

namespace helptest {
namespace {

using namespace platform;

TEST(HelpPopupPlace, CentredBelowTheLineAndKeptTenPixelsInsideTheScreen) {
  const SIZE screen{1024, 768};
  // Text box 300 x 100 under a 16-pixel line.
  EXPECT_EQ(KxHelpPopup::Place(500, 200, 16, 300, 100, screen), (RECT{350, 224, 658, 330}));
  EXPECT_EQ(KxHelpPopup::Place(20, 200, 16, 300, 100, screen).left, 10) << "20 pixels from the left edge";
  EXPECT_EQ(KxHelpPopup::Place(1010, 200, 16, 300, 100, screen), (RECT{706, 224, 1014, 330}));
  EXPECT_EQ(KxHelpPopup::Place(500, -60, 16, 300, 100, screen), (RECT{350, 10, 658, 116}));
  EXPECT_EQ(KxHelpPopup::Place(500, 700, 16, 300, 100, screen), (RECT{350, 652, 658, 758}));
}

class HelpPopupTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    help = std::make_unique<KxHelp>(WriteHelp(SampleHelp()), RECT{100, 80, 700, 560}, &host, 255,
                                    foundation::Language::English, "Help", 0);
  }
  // Shows popup `topic` at (x, y) and runs `look` while it is open.
  void Look(std::int32_t topic, POINT at, std::function<void(KxHelpPopup&)> look) {
    testing_support::IdleScript script;
    bool looked = false;
    script.Then([&] {
      ASSERT_NE(help->ActivePopup(), nullptr);
      look(*help->ActivePopup());
      looked = true;
      help->ActivePopup()->EndDialog(-1);
    });
    EXPECT_EQ(help->ShowPopup(topic, at.x, at.y, 16), 1);
    EXPECT_TRUE(looked);
  }
  std::unique_ptr<KxHelp> help;
};

TEST_F(HelpPopupTest, AOneLineTextShrinksToItsWidth) {
  Look(1000 + 200, {500, 300}, [](KxHelpPopup& popup) {
    EXPECT_EQ(popup.TriedWidths(), (std::vector<int>{300}));
    EXPECT_LT(popup.TextWidth(), 300);
    EXPECT_EQ(popup.GetWindowRect().Width(), popup.TextWidth() + 8);
  });
}

TEST_F(HelpPopupTest, ALongTextWidensInFiftyPixelSteps) {
  Look(1201, {500, 100}, [](KxHelpPopup& popup) {
    const std::vector<int>& tried = popup.TriedWidths();
    ASSERT_GE(tried.size(), 2u);
    for (std::size_t i = 0; i < tried.size(); ++i) EXPECT_EQ(tried[i], 300 + 50 * int(i));
    EXPECT_GT(popup.TextWidth() * 10, popup.TextHeight() * 11) << "wider than 1.1 times its height";
    const RECT r = popup.GetWindowRect();
    EXPECT_GE(r.left, 10);
    EXPECT_LE(r.right, 1014);
  });
}

// A line narrower than 1.1 times its height (here an empty one, without
// side margins) never gets wider: the widening stops when the laid-out width
// stops growing (it used to go on for ever).
TEST_F(HelpPopupTest, ANarrowLineEndsTheWidening) {
  struct NoMargins : KxHelp {
    using KxHelp::KxHelp;
    void SetPopupStyle(KxView& view) override {
      KxHelp::SetPopupStyle(view);
      view.SetHorzMargins(0, 0);
    }
  };
  help = std::make_unique<NoMargins>(WriteHelp(SampleHelp()), RECT{100, 80, 700, 560}, &host, 255,
                                     foundation::Language::English, "Help", 0);
  Look(1202, {500, 300}, [](KxHelpPopup& popup) {
    EXPECT_LE(popup.TextWidth() * 10, popup.TextHeight() * 11) << "the line is narrow";
    EXPECT_EQ(popup.TriedWidths().size(), 2u) << "300, then the line's width + 50, which gave no more";
  });
}

// The 6-pixel strips at the right and the bottom show the screen behind the
// popup, every other pixel darkened by the halftone pattern; the two corners
// beside them show it unchanged.
TEST_F(HelpPopupTest, ItsShadowFallsOnWhatLiesBehindIt) {
  // A backdrop of two colours, so that what lies behind shows.
  struct Backdrop : Window {
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
      if (msg != WM_ERASEBKGND) return Window::WindowProc(msg, wParam, lParam);
      auto* dc = reinterpret_cast<DC*>(wParam);
      dc->FillSolidRect({0, 0, 1024, 768}, RGB(40, 160, 90));
      dc->FillSolidRect({0, 0, 1024, 240}, RGB(200, 120, 40));
      return 1;
    }
  } backdrop;
  ASSERT_TRUE(backdrop.Create("", "backdrop", WS_POPUP | WS_VISIBLE, {0, 0, 1024, 768}, nullptr));
  PumpUntilIdle();
  Screen::Get().Composite();
  const Bitmap before = Screen::Get().Frame();
  Look(1200, {300, 200}, [&](KxHelpPopup& popup) {
    Screen::Get().Composite();
    const Bitmap& now = Screen::Get().Frame();
    const RECT r = popup.GetWindowRect();
    auto same = [&](int x, int y) { return now.At(x, y) == before.At(x, y); };
    auto black = [&](int x, int y) { return ToColorRef(now.At(x, y)) == RGB(0, 0, 0); };
    for (int d = 0; d < KxHelpPopup::kShadow; ++d) {
      EXPECT_TRUE(same(r.right - 1 - d, r.top + d)) << "top-right corner";
      EXPECT_TRUE(same(r.left + d, r.bottom - 1 - d)) << "bottom-left corner";
    }
    int kept = 0, darkened = 0, other = 0;
    for (int y = r.top + KxHelpPopup::kShadow; y < r.bottom; ++y)
      for (int x = r.right - KxHelpPopup::kShadow; x < r.right; ++x) {
        if (ToColorRef(before.At(x, y)) == RGB(0, 0, 0)) continue;
        same(x, y) ? ++kept : black(x, y) ? ++darkened : ++other;
      }
    EXPECT_GT(kept, 0);
    EXPECT_GT(darkened, 0);
    EXPECT_EQ(other, 0) << "the strip shows only the screen behind, or black";
    // Inside, the popup's own background.
    EXPECT_EQ(ToColorRef(now.At(r.left + 3, r.bottom - KxHelpPopup::kShadow - 2)), RGB(255, 255, 223));
  });
  backdrop.DestroyWindow();
}

}  // namespace
}  // namespace helptest
