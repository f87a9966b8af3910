// The text view window over a real book: showing, painting, the caret.
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

TEST_F(ViewWindowTest, ShowsTheFirstPageOfTheBook) {
  MakeItem();
  Show();
  ASSERT_NE(View(), nullptr);
  EXPECT_GT(View()->Data().GetLineCount(), 0);
  EXPECT_EQ(View()->Engine().GetFirstVisLine(), 0);
  WriteScreen("view-smoke");
  WriteZoom("view-smoke-zoom", {340, 100, 640, 200}, 3);
}
