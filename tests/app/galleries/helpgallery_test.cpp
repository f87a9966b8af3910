// The help viewer's gallery run headless as `tavelon --gallery help` runs
// it, in Persian, Arabic and English at both screen sizes: the pictures go
// to the build tree's screens/. The window shows its home topic on its
// light face with blue links, the popup its pale yellow box, and the
// popup's shadow strips darken what lies behind them.
#include "galleryrun.h"

namespace {

using gallerytest::At;
using gallerytest::Shot;
using platform::COLORREF;

// The popup's box: the bounds of its face colour.
platform::RECT FindColour(COLORREF colour) {
  const platform::SIZE screen = platform::Screen::Get().Size();
  platform::RECT r{screen.cx, screen.cy, -1, -1};
  for (int y = 0; y < screen.cy; ++y)
    for (int x = 0; x < screen.cx; ++x)
      if (At(x, y) == colour) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  return r;
}

}  // namespace

TEST(HelpGallery, TheWindowAndAPopupWithItsShadowInEveryLanguage) {
  for (const Shot& run :
       {Shot{"fa", "1024x768", nullptr}, Shot{"ar", "1024x768", nullptr}, Shot{"en", "1024x768", nullptr},
        Shot{"fa", "1280x1024", nullptr}, Shot{"ar", "1280x1024", nullptr}, Shot{"en", "1280x1024", nullptr}}) {
    gallerytest::Shoot("help", run, "popup");
    const std::string where = std::string(run.language) + " " + run.size;
    const platform::RECT page = FindColour(platform::RGB(233, 244, 245));
    ASSERT_LT(page.left, page.right) << where << ": the help's page";
    int links = 0;
    for (int y = page.top; y < page.bottom; ++y)
      for (int x = page.left; x < page.right; ++x) links += At(x, y) == platform::RGB(0, 50, 220);
    EXPECT_GT(links, 100) << where << ": blue links on the page";
    const platform::RECT box = FindColour(platform::RGB(255, 255, 223));
    ASSERT_LT(box.left, box.right) << where << ": the popup";
    // The strip right of the box: black dots over what lies behind it.
    int dark = 0, behind = 0;
    for (int y = box.top + 8; y < box.bottom; ++y)
      for (int x = box.right + 2; x < box.right + 7; ++x) {
        dark += At(x, y) == platform::RGB(0, 0, 0);
        behind += At(x, y) != platform::RGB(0, 0, 0) && At(x, y) != platform::RGB(255, 255, 223);
      }
    EXPECT_GT(dark, 10) << where << ": the shadow darkens";
    EXPECT_GT(behind, 10) << where << ": what lies behind shows through the shadow";
  }
}
