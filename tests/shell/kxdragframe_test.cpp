// The drag handle of captionless dialogs: a press inside the handle drags
// an outline of the dialog, the release moves it there; a press outside
// starts nothing; the outline drawn twice leaves the screen as it was.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "shell/kxdragframe.h"
#include "support/ground/toolkitground.h"

namespace {

using namespace platform;

class Dragged : public Dialog {
 public:
  KxDragFrame frame{this, 0, 0, 100, 20};
  bool PreTranslateMessage(MSG& msg) override {
    frame.RelayEvent(msg);
    return Dialog::PreTranslateMessage(msg);
  }
};

class DragFrame : public ground::ToolkitGround {
 protected:
  void SetUp() override {
    ToolkitGround::SetUp();
    ASSERT_TRUE(dialog.CreateModeless(nullptr, {100, 100, 300, 250}));
    PumpUntilIdle();
  }
  void TearDown() override {
    dialog.DestroyWindow();
    ToolkitGround::TearDown();
  }
  Dragged dialog;
};

TEST_F(DragFrame, APressInTheHandleMovesTheDialogWhereItIsReleased) {
  InjectMouseMove({150, 110});
  InjectMouseButton(WM_LBUTTONDOWN, {150, 110});
  PumpUntilIdle();
  EXPECT_TRUE(dialog.frame.IsDragging());
  InjectMouseMove({170, 140});
  InjectMouseMove({-30, 160});
  PumpUntilIdle();
  EXPECT_EQ(dialog.frame.Outline().left, -80);
  InjectMouseButton(WM_LBUTTONUP, {-30, 160});
  PumpUntilIdle();
  EXPECT_FALSE(dialog.frame.IsDragging());
  // Nothing keeps the dialog on the screen.
  EXPECT_EQ(dialog.GetWindowRect().left, -80);
  EXPECT_EQ(dialog.GetWindowRect().top, 150);
  EXPECT_EQ(dialog.GetWindowRect().Width(), 200);
}

TEST_F(DragFrame, APressOutsideTheHandleStartsNothing) {
  InjectMouseMove({150, 200});
  InjectMouseButton(WM_LBUTTONDOWN, {150, 200});
  InjectMouseMove({250, 300});
  InjectMouseButton(WM_LBUTTONUP, {250, 300});
  PumpUntilIdle();
  EXPECT_FALSE(dialog.frame.IsDragging());
  EXPECT_EQ(dialog.GetWindowRect().left, 100);
  EXPECT_EQ(dialog.GetWindowRect().top, 100);
}

TEST(DragOutline, DrawnTwiceItLeavesThePictureAsItWas) {
  auto bitmap = Bitmap::Create(40, 30);
  DC dc(bitmap, {0, 0}, Region(bitmap->Bounds()));
  dc.FillSolidRect({0, 0, 40, 30}, RGB(10, 200, 30));
  const RECT r{3, 4, 33, 24};
  KxDragFrame::DrawOutline(dc, r);
  // Odd pixels of the top edge are inverted, even ones not.
  EXPECT_EQ(dc.GetPixel(5, 4), RGB(245, 55, 225));
  EXPECT_EQ(dc.GetPixel(6, 4), RGB(10, 200, 30));
  EXPECT_EQ(dc.GetPixel(32, 5), RGB(245, 55, 225));
  EXPECT_EQ(dc.GetPixel(15, 15), RGB(10, 200, 30));
  KxDragFrame::DrawOutline(dc, r);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(dc.GetPixel(x, y), RGB(10, 200, 30)) << x << "," << y;
}

}  // namespace
