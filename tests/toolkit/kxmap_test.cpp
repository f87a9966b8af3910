// The picture map: placing the picture, scrolling, panning, hot spots.
#include <gtest/gtest.h>

#include "platform/paint.h"
#include "toolkit/kxmap.h"
#include "toolkit/kxtabmap.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtooltip.h"
#include "toolkitfixture.h"

namespace {

using platform::RGB;

constexpr platform::COLORREF kLeft = RGB(200, 0, 0);
constexpr platform::COLORREF kRight = RGB(0, 0, 200);

// Keeps the picture, both scroll bars, the map item and a listener alive for the length of a test,
// since the item works with plain pointers to them.
class MapTest : public toolkittest::ToolkitTest {
 protected:
  // A map at (10, 10, 310, 210) over a picture whose left half is kLeft
  // and right half kRight.
  KxMap* Show(int width, int height, foundation::Language language) {
    image = testing_support::ImageOf(width, height, [=](int x, int) { return x < width / 2 ? kLeft : kRight; });
    hbar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 10, 220, 310, 236, 0, nullptr, nullptr, true, 0, 10, 1,
                                            901, nullptr);
    vbar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 320, 10, 336, 210, 0, nullptr, nullptr, false, 0, 10,
                                            1, 902, nullptr);
    // A test may put its own item here first, for instance one with hot spots; it is kept and
    // given the picture, bars and font below. The map's view is 300 by 200.
    if (!item) item = std::make_unique<KxTabMap>(bank.get(), 10, 10, 310, 210, image.get(), 900, nullptr);
    item->SetImage(image.get());
    item->SetScrollBars(hbar.get(), vbar.get());
    item->SetFont(1, language);
    item->SetBackground(foundation::kGreen);
    item->AddListener(&recorder, 0xFFFF);
    hbar->CreateWindow(&host);
    vbar->CreateWindow(&host);
    item->CreateWindow(&host);
    // Null when the item got no window or one of another class, so callers have to check before
    // use.
    auto* map = dynamic_cast<KxMap*>(item->GetWindow());
    // Paints at once, so that a screen shot taken right after Show already holds the picture.
    if (map) map->UpdateWindow();
    return map;
  }
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_TRUE(recorder.Make());
  }
  void TearDown() override {
    // The item goes first because it points to the bars, the picture and the recorder. The base
    // comes last, as the windows were borrowed from its bank.
    if (item) item->DestroyWindow();
    item.reset();
    if (hbar) hbar->DestroyWindow();
    if (vbar) vbar->DestroyWindow();
    hbar.reset();
    vbar.reset();
    recorder.DestroyWindow();
    ToolkitTest::TearDown();
  }

  toolkittest::Recorder recorder;
  std::unique_ptr<KxBmp> image;
  std::unique_ptr<KxTabScrollBar> hbar, vbar;
  std::unique_ptr<KxTabMap> item;
};

TEST_F(MapTest, ASmallPictureIsCentredOnTheBackground) {
  KxMap* map = Show(100, 80, foundation::Language::Persian);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->MaxX(), 0);
  EXPECT_EQ(map->MaxY(), 0);
  toolkittest::Shot shot;
  EXPECT_EQ(shot.At(15, 15), platform::COLORREF(foundation::kGreen));
  // The map's middle is at x 10 + 150 = 160, which is also the seam between the two colours. The
  // picture is 100 wide, so 20 pixels to either side is still inside it.
  EXPECT_EQ(shot.At(10 + 150 - 20, 10 + 100), kLeft);
  EXPECT_EQ(shot.At(10 + 150 + 20, 10 + 100), kRight);
}

TEST_F(MapTest, AWidePictureStartsAtItsReadingEnd) {
  struct Case {
    foundation::Language language;
    platform::COLORREF shown;
  } cases[] = {{foundation::Language::Persian, kRight},
               {foundation::Language::Arabic, kRight},
               {foundation::Language::English, kLeft}};
  for (const Case& c : cases) {
    // The item remembers its scroll position after its window goes, so a new one is needed for the
    // picture to open at this language's own end.
    item.reset();
    KxMap* map = Show(900, 150, c.language);
    ASSERT_TRUE(map);
    // The range is 599. At the right end the view starts near picture column 600, past the seam at
    // 450; at the left end it shows the first 300 columns. One pixel therefore tells the ends
    // apart.
    EXPECT_EQ(map->MaxX(), 900 - 300 - 1);
    toolkittest::Shot shot;
    EXPECT_EQ(shot.At(100, 50), c.shown) << foundation::LanguageCode(c.language);
    item->DestroyWindow();
  }
}

TEST_F(MapTest, NoPanWhenThePictureFits) {
  KxMap* map = Show(100, 80, foundation::Language::Persian);
  map->SendMessage(platform::WM_RBUTTONDOWN, 0, platform::MAKELPARAM(50, 50));
  EXPECT_FALSE(map->IsPanning());
  item.reset();
  map = Show(900, 400, foundation::Language::English);
  map->SendMessage(platform::WM_RBUTTONDOWN, 0, platform::MAKELPARAM(50, 50));
  EXPECT_TRUE(map->IsPanning());
  map->SendMessage(platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(40, 60));
  // ScrollX counts from the picture's right end: English opens at the left with ScrollX at MaxX,
  // and dragging from 50 to 40 takes 10 off.
  EXPECT_EQ(map->ScrollX(), map->MaxX() - 10);  // moving left shows more of the right
  EXPECT_EQ(map->ScrollY(), 0);                 // already at the top
  map->SendMessage(platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(30, 40));
  EXPECT_EQ(map->ScrollX(), map->MaxX() - 20);
  // Each move is measured from the previous one, not from the press: 60 to 40 gives 20, where the
  // press at 50 would give 10. The upward overshoot cut off before is not owed back.
  EXPECT_EQ(map->ScrollY(), 20);
  map->SendMessage(platform::WM_RBUTTONUP, 0, platform::MAKELPARAM(30, 40));
  EXPECT_FALSE(map->IsPanning());
}

TEST_F(MapTest, AHotSpotReportsPressDownAndRelease) {
  // Made before Show so that the hot spot is there when the window is created; Show supplies the
  // picture.
  item = std::make_unique<KxTabMap>(bank.get(), 10, 10, 310, 210, nullptr, 900, nullptr);
  item->AddHotSpot({20, 20, 60, 60}, "spot");
  KxMap* map = Show(100, 80, foundation::Language::Persian);
  // Hot spots are placed on the window's picture, whose origin is the
  // window's while the picture fits.
  map->SendMessage(platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(30, 30));
  map->SendMessage(platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(30, 30));
  EXPECT_EQ(recorder.Events(WM_MAP_NOTIFY), (std::vector<int>{1, 4, 2}));
  // Emptied so that the check below sees only the click at (5, 5), which lies outside the spot.
  recorder.log.clear();
  map->SendMessage(platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(5, 5));
  map->SendMessage(platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
  EXPECT_TRUE(recorder.Events(WM_MAP_NOTIFY).empty());
}

TEST_F(MapTest, HotSpotTipsFollowTheScroll) {
  KxToolTip tip(1, 1, foundation::Language::English);
  item = std::make_unique<KxTabMap>(bank.get(), 10, 10, 310, 210, nullptr, 900, nullptr);
  item->AddHotSpot({400, 20, 440, 60}, "a town");
  item->SetToolTipWindow(&tip);
  KxMap* map = Show(900, 600, foundation::Language::English);
  ASSERT_TRUE(tip.IsAlive());
  ASSERT_EQ(tip.Tools().size(), 1u);
  EXPECT_EQ(tip.Tools()[0].text, "a town");
  // English starts at the left end: picture x 400 is client x 400.
  EXPECT_EQ(tip.Tools()[0].rect, (platform::RECT{400, 20, 440, 60}));
  // The code travels in wParam and the bar in lParam. Code 3 moves the view 5 pixels to the right,
  // so the spot's client rectangle slides left from 400 to 395 while its top stays at 20.
  map->SendMessage(WM_SCROLL_NOTIFY, 3, reinterpret_cast<platform::LPARAM>(hbar.get()));
  EXPECT_EQ(tip.Tools()[0].rect, (platform::RECT{395, 20, 435, 60}));
  item->DestroyWindow();
  EXPECT_TRUE(tip.Tools().empty());
  EXPECT_FALSE(tip.IsAlive());
}

TEST_F(MapTest, ScrollCodesMoveBothWaysAndDetachKeepsThePosition) {
  KxMap* map = Show(900, 600, foundation::Language::Persian);
  // Sends what a scroll bar would send; the bar's pointer tells the map which direction is meant.
  auto code = [&](int c, KxTabScrollBar* bar) {
    map->SendMessage(WM_SCROLL_NOTIFY, static_cast<platform::WPARAM>(c), reinterpret_cast<platform::LPARAM>(bar));
  };
  code(2, hbar.get());
  // Persian opens at the right end, where ScrollX is 0, so code 2, a move to the left, raises it
  // to 5.
  EXPECT_EQ(map->ScrollX(), 5);
  code(3, vbar.get());  // vertical paging moves 5 pixels as well
  EXPECT_EQ(map->ScrollY(), 5);
  code(2, vbar.get());
  // The same code lowers ScrollY, because that one counts from the top.
  EXPECT_EQ(map->ScrollY(), 0);
  code(7, vbar.get());
  EXPECT_EQ(map->ScrollY(), map->MaxY());
  EXPECT_EQ(vbar->GetPos(), map->MaxY());
  item->DestroyWindow();
  // The map window is given up here, so the position is read from the item, which took it over: 5
  // across and 600 - 200 - 1 = 399 down.
  EXPECT_EQ(item->ScrollX(), 5);
  EXPECT_EQ(item->ScrollY(), 600 - 200 - 1);
}

}  // namespace
