// Scroll bars: the image bar's mouse, repeat and mapping; the plain bar's
// scale; the scroll-bar item's range rules, pending position and kept
// line and page sizes.
#include <gtest/gtest.h>

#include <climits>

#include "platform/input.h"
#include "platform/keys.h"
#include "toolkit/kximgscrollbar.h"
#include "toolkit/kxscrollbar.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::Recorder;
using toolkittest::SolidImage;
using toolkittest::ToolkitTest;

// The listener and both images are fixture members because the items use them through raw
// pointers. The items are locals of the tests and go first.
class ScrollBarTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    listener.Make();
  }
  // A vertical image bar 16 x 200 at (100, 100): arrows of 16, a thumb of
  // 16 x 20, so the thumb's centre runs from 26 to 174.
  std::unique_ptr<KxTabScrollBar> Item(int min, int max, int page, const char* name = nullptr, int height = 200) {
    auto item = std::make_unique<KxTabScrollBar>(bank.get(), name, 100, 100, 116, 100 + height, 16, track.get(),
                                                 thumb.get(), false, min, max, page, 1, nullptr);
    item->AddListener(&listener);
    return item;
  }
  // Gives null while the item is hidden, and also when the item shows a plain bar. Ask again after
  // each Create, since the window belongs to one showing.
  KxImgScrollBar* Bar(KxTabScrollBar& item) { return dynamic_cast<KxImgScrollBar*>(item.GetWindow()); }

  Recorder listener;
  std::unique_ptr<KxBmp> track = SolidImage(16, 400, RGB(160, 160, 160));
  std::unique_ptr<KxBmp> thumb = SolidImage(32, 20, RGB(0, 0, 0));
};

TEST_F(ScrollBarTest, TheImageBarLaysOutItsTrack) {
  auto item = Item(0, 100, 10);
  item->SetPos(0, false);
  item->Create(&host);
  KxImgScrollBar* bar = Bar(*item);
  ASSERT_NE(bar, nullptr);
  // The arrow's 16 plus half the thumb's 20 gives 26, and from the other end 200 - 16 - 10 = 174.
  // Pixel 100 is 74 of those 148 steps, the middle of the range.
  EXPECT_EQ(bar->TrackStart(), 26);
  EXPECT_EQ(bar->TrackEnd(), 174);
  EXPECT_EQ(bar->FirstArrow(), (RECT{0, 0, 16, 16}));
  EXPECT_EQ(bar->SecondArrow(), (RECT{0, 184, 16, 200}));
  EXPECT_EQ(bar->PixelToPos(100), 50);
  item->Destroy();
}

TEST_F(ScrollBarTest, AnEmptyRangeIgnoresClicksAndKeys) {
  auto item = Item(0, 0, 10);
  item->Create(&host);
  PumpUntilIdle();
  // Cleared after Create, since showing the item may report a position by itself.
  listener.log.clear();
  // Both clicks land on the track, at 95 and 50 from the bar's top. With min equal to max there is
  // no position to move to, so neither they nor the keys may report anything.
  InjectClick({108, 195});
  InjectClick({108, 150});
  PumpUntilIdle();
  item->HandleKey(VK_NEXT, 1, 0);
  item->HandleKey(VK_DOWN, 1, 0);
  EXPECT_TRUE(listener.log.empty());
  EXPECT_EQ(item->GetPos(), 0);
  item->Destroy();
}

TEST_F(ScrollBarTest, SetRangeWithMaxBelowMin) {
  auto item = Item(0, 100, 10);
  item->Create(&host);
  // A max below min is raised to min, which leaves the single position 10, and the bar's position
  // is pulled to it.
  Bar(*item)->SetRange(10, 5, true);
  int min = 0, max = 0;
  Bar(*item)->GetRange(min, max);
  EXPECT_EQ(min, 10);
  EXPECT_EQ(max, 10);
  EXPECT_EQ(Bar(*item)->GetPos(), 10);
  item->Destroy();
}

TEST_F(ScrollBarTest, PagingByTheTrackStopsAtTheClickedPoint) {
  auto item = Item(0, 100, 30);
  item->SetPos(0, false);
  item->Create(&host);
  PumpUntilIdle();
  // The point maps to 34 / 148 of 100, which is 22.97 and is cut to 22. A full page from 0 would
  // pass it.
  InjectClick({108, 100 + 60});
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 22) << "(60 - 26) / 148 of the range, not a page of 30";
  listener.log.clear();
  // A page from 22 would reach 52, beyond the clicked 50, so the step is shortened. It is still
  // reported once, as a page step.
  InjectClick({108, 100 + 100});
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 50);
  EXPECT_EQ(listener.Events(WM_SCROLL_NOTIFY), std::vector<int>{3});
  item->Destroy();
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsAfter500MsThenEveryTick) {
  // The range is wide enough that none of the steps below is stopped by its end.
  auto item = Item(0, 1000, 10);
  item->Create(&host);
  PumpUntilIdle();
  // Offset 190 lies in the second arrow, 184 to 200. The press itself makes the first step, and
  // the wait for the repeat starts from there.
  InjectMouseButton(WM_LBUTTONDOWN, {108, 100 + 190});
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 1);
  AdvanceClock(499);
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 1);
  AdvanceClock(1);
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 2);
  // Then at the 1 ms period, which the window system raises to its 10 ms
  // minimum.
  AdvanceClock(10);
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 3);
  AdvanceClock(30);
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 6);
  // Off the arrow the repeat pauses without a release; back on it goes on.
  InjectMouseMove({108, 100 + 100});
  AdvanceClock(50);
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 6);
  // Back on the arrow the next step comes after 10 ms. The first delay of 500 ms is not waited for
  // again.
  InjectMouseMove({108, 100 + 190});
  AdvanceClock(10);
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 7);
  InjectMouseButton(WM_LBUTTONUP, {108, 100 + 190});
  AdvanceClock(100);
  PumpUntilIdle();
  EXPECT_EQ(item->GetPos(), 7);
  // Seven events of code 1: the parentheses give count and value. The list matches the final
  // position, one event for each step.
  EXPECT_EQ(listener.Events(WM_SCROLL_NOTIFY), std::vector<int>(7, 1)) << "no end code after an arrow";
  item->Destroy();
}

TEST_F(ScrollBarTest, AThumbDragEndsWithCode8) {
  // The range equals the track's 148 pixels, so one pixel of drag is one position.
  auto item = Item(0, 148, 10);
  item->Create(&host);
  PumpUntilIdle();
  // Pressed exactly on the thumb's centre at position 0, so the press moves nothing and reports
  // nothing. The move to 76 gives position 50.
  InjectMouseButton(WM_LBUTTONDOWN, {108, 100 + 26});
  InjectMouseMove({108, 100 + 76});
  // This is 100 pixels below the bar's end. The drag goes on outside the window and the position
  // stops at the maximum.
  InjectMouseMove({108, 100 + 300});
  InjectMouseButton(WM_LBUTTONUP, {108, 100 + 300});
  PumpUntilIdle();
  EXPECT_EQ(listener.Events(WM_SCROLL_NOTIFY), (std::vector<int>{5, 5, 8}));
  EXPECT_EQ(item->GetPos(), 148);
  item->Destroy();
}

TEST_F(ScrollBarTest, ATrackWithoutLengthMapsEveryPixelToTheMinimum) {
  // 16 + 20 + 16 pixels: the thumb's centre has nowhere to go.
  auto item = Item(5, 100, 10, nullptr, 52);
  item->SetPos(50, false);
  item->Create(&host);
  KxImgScrollBar* bar = Bar(*item);
  EXPECT_EQ(bar->TrackStart(), bar->TrackEnd());
  EXPECT_EQ(bar->PixelToPos(40), 5);
  // The image bar takes the 40 as a pixel and maps it. Taken as a position it would have given 40,
  // which lies within 5 to 100.
  bar->Scroll(SB_THUMBTRACK, 40);
  EXPECT_EQ(item->GetPos(), 5);
  item->Destroy();
}

TEST_F(ScrollBarTest, APositionSetWhileHiddenIsReportedOnceWhenShown) {
  auto item = Item(0, 100, 10);
  // The range holds while hidden too, so 200 becomes 100. The report asked for has to wait for a
  // window and comes with Create, as code 4.
  item->SetPos(200, true);
  EXPECT_EQ(item->GetPos(), 100);
  EXPECT_TRUE(listener.log.empty());
  item->Create(&host);
  EXPECT_EQ(listener.Events(WM_SCROLL_NOTIFY), std::vector<int>{4});
  EXPECT_EQ(listener.log[0].lParam, reinterpret_cast<LPARAM>(item.get()));
  item->Destroy();
  // The report was used up by the first showing, so the list must not grow.
  item->Create(&host);
  EXPECT_EQ(listener.Events(WM_SCROLL_NOTIFY), std::vector<int>{4});
  item->Destroy();
}

TEST_F(ScrollBarTest, TheItemsRangeRules) {
  // All cases start from a hidden item with range 0 to 100. A position that no longer fits goes to
  // min, not to the nearest end: 80 in 0..50 becomes 0, not 50.
  struct Case {
    const char* what;
    int pos, min, max;
    bool reset;
    int expectMin, expectMax, expectPos;
  } cases[] = {
      {"a position above the new max goes to min", 80, 0, 50, false, 0, 50, 0},
      {"a position inside stays", 30, 0, 50, false, 0, 50, 30},
      {"reset goes to min", 30, 5, 50, true, 5, 50, 5},
      {"max below min is min", 30, 10, 5, false, 10, 10, 10},
  };
  for (const Case& c : cases) {
    auto item = Item(0, 100, 10);
    item->SetPos(c.pos, false);
    item->SetRange(c.min, c.max, c.reset);
    EXPECT_EQ(item->Min(), c.expectMin) << c.what;
    EXPECT_EQ(item->Max(), c.expectMax) << c.what;
    EXPECT_EQ(item->GetPos(), c.expectPos) << c.what;
  }
  // A saved position outside the range is kept until something changes it.
  AppProfile().WriteInt("Bar", "Pos", 500);
  auto saved = Item(0, 100, 10, "Bar");
  EXPECT_EQ(saved->GetPos(), 500);
  // The same range is set again and nothing resets it, yet the check runs: 500 is above 100 and
  // goes to min.
  saved->SetRange(0, 100, false);
  EXPECT_EQ(saved->GetPos(), 0);
}

TEST_F(ScrollBarTest, LineAndPageSizesSetWhileShownSurviveTheNextShowing) {
  // Without track and thumb images the item shows a plain KxScrollBar in place of the image bar.
  auto item = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 100, 100, 116, 300, 0, nullptr, nullptr, false, 0,
                                               1000, 10, 1, nullptr);
  item->AddListener(&listener);
  item->Create(&host);
  item->SetLineSize(7);
  item->SetPageSize(90);
  // The sizes were set while the bar was shown. Hiding must not lose them, or the next window
  // would start from the constructor's page of 10.
  item->Destroy();
  item->Create(&host);
  auto* bar = dynamic_cast<KxScrollBar*>(item->GetWindow());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->LineSize(), 7);
  EXPECT_EQ(bar->PageSize(), 90);
  bar->Scroll(SB_LINEDOWN, 0);
  bar->Scroll(SB_PAGEDOWN, 0);
  // One line of 7 and one page of 90 from position 0.
  EXPECT_EQ(item->GetPos(), 97);
  item->Destroy();
}

TEST_F(ScrollBarTest, ThePlainBarScalesLargeRanges) {
  KxScrollBar bar(0, 100, 10);
  ASSERT_TRUE(bar.Create(SBS_VERT, {100, 100, 116, 300}, &host, 1));
  bar.SetRange(0, 100000, true);
  // The window holds positions divided by the scale: 100000 / 4 = 25000. Thumb positions are
  // multiplied back, so 24999 gives 99996 and single positions between multiples of 4 cannot be
  // reached by dragging.
  EXPECT_EQ(bar.Scale(), 4);
  int min = -1, max = -1;
  bar.GetScrollRange(&min, &max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 25000);
  bar.Scroll(SB_THUMBTRACK, 25000);
  EXPECT_EQ(bar.GetPos(), 100000);
  bar.Scroll(SB_THUMBTRACK, 24999);
  EXPECT_EQ(bar.GetPos(), 99996);
  EXPECT_TRUE(bar.IsAtMax(100000));
  bar.SetRange(0, INT_MAX, true);
  EXPECT_EQ(bar.Scale(), 1);
  // Line steps that change nothing report nothing.
  Recorder partner;
  partner.Make();
  bar.AddPartner(&partner);
  bar.SetRange(0, 10, true);
  // The bar stands at 0 after the range was reset, so a line up has nowhere to go.
  bar.Scroll(SB_LINEUP, 0);
  EXPECT_TRUE(partner.log.empty());
  bar.Scroll(SB_LINEDOWN, 0);
  EXPECT_EQ(partner.Events(WM_SCROLL_NOTIFY), std::vector<int>{1});
  // The cast matters: the bar reports itself as its base class, and a base pointer may differ in
  // address from the pointer to the whole object.
  EXPECT_EQ(partner.log[0].lParam, reinterpret_cast<LPARAM>(static_cast<KxSuperScrollBar*>(&bar)));
}

TEST_F(ScrollBarTest, APlainBarRunsTheWayItsItemDoes) {
  auto horizontal = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 0, 300, 200, 316, 0, nullptr, nullptr, true,
                                                     0, 100, 10, 1, nullptr);
  auto vertical = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 300, 0, 316, 200, 0, nullptr, nullptr, false, 0,
                                                   100, 10, 1, nullptr);
  horizontal->Create(&host);
  EXPECT_FALSE(dynamic_cast<KxScrollBar*>(horizontal->GetWindow())->IsVertical());
  // Hidden before the second item is shown, so that its window is back in the pool and is handed
  // out again. The direction must then be set at each showing, not just when the window is first
  // made.
  horizontal->Destroy();
  vertical->Create(&host);
  EXPECT_TRUE(dynamic_cast<KxScrollBar*>(vertical->GetWindow())->IsVertical()) << "the same pooled window";
  vertical->Destroy();
}
