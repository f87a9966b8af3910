/*
 * Scans small bitmaps into regions and checks which pixels end up inside. Pixels within the key
 * colour's tolerance are left out, and the rest becomes half-open rectangles, row by row.
 * ScanBitmap returns a new shape, while CreateFromBitmap and LoadFile replace what a KxRgn holds
 * and leave it alone when they fail. The last test asks a region for the left and right end of
 * single rows. No window is needed, and each test builds its own bitmaps and regions.
 */
#include <gtest/gtest.h>

#include "toolkit/kxrgn.h"

using platform::Bitmap;
using platform::RECT;
using platform::RGB;
using platform::ToPixel;

namespace {
// The scans take a raw pointer, so the caller has to hold the returned bitmap until the scan is
// done.
std::shared_ptr<Bitmap> Filled(int w, int h, platform::COLORREF c) {
  auto b = Bitmap::Create(w, h);
  b->Fill(ToPixel(c));
  return b;
}
}  // namespace

TEST(KxRgn, AllKeyColourGivesAnEmptyRegion) {
  auto bmp = Filled(8, 4, RGB(255, 0, 255));
  KxRgn rgn;
  // Starts with a filled region, so that an empty one afterwards proves it was replaced. An empty
  // result counts as success.
  rgn.SetRect({0, 0, 5, 5});
  EXPECT_TRUE(rgn.CreateFromBitmap(bmp.get(), foundation::kMagenta, foundation::kBlack));
  EXPECT_TRUE(rgn.IsEmpty());
}

TEST(KxRgn, TransparentPixelsSplitARow) {
  auto bmp = Filled(10, 2, RGB(0, 0, 0));
  bmp->Set(3, 1, ToPixel(RGB(255, 0, 255)));
  bmp->Set(4, 1, ToPixel(RGB(255, 0, 255)));
  auto shape = KxRgn::ScanBitmap(bmp.get(), foundation::kMagenta, foundation::kBlack);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Rects(), (std::vector<RECT>{{0, 0, 10, 1}, {0, 1, 3, 2}, {5, 1, 10, 2}}));
}

TEST(KxRgn, ToleranceRangesPerChannel) {
  struct Case {
    platform::COLORREF pixel;
    KxColor key, tolerance;
    bool transparent;
  };
  // A channel matches from the key up to key plus tolerance, both ends included, and never below
  // the key: 250 misses a key of 255, while 200 fits 190 + 10. The sum must not wrap at 255 + 16,
  // or the second case would stay opaque.
  const Case cases[] = {
      {RGB(250, 5, 250), KxColor(255, 0, 255), KxColor(16, 16, 16), false},
      {RGB(255, 10, 255), KxColor(255, 0, 255), KxColor(16, 16, 16), true},
      {RGB(255, 17, 255), KxColor(255, 0, 255), KxColor(16, 16, 16), false},
      // Red is tested against red and blue against blue.
      {RGB(255, 0, 0), KxColor(255, 0, 0), KxColor(0, 0, 0), true},
      {RGB(0, 0, 255), KxColor(255, 0, 0), KxColor(0, 0, 0), false},
      {RGB(10, 200, 40), KxColor(5, 190, 30), KxColor(5, 10, 10), true},
  };
  for (const auto& c : cases) {
    auto bmp = Filled(1, 1, c.pixel);
    auto shape = KxRgn::ScanBitmap(bmp.get(), c.key, c.tolerance);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->IsEmpty(), c.transparent) << std::hex << c.pixel;
  }
}

TEST(KxRgn, ManyRectanglesAcrossBatches) {
  // A checkerboard gives far more than one batch of rectangles.
  auto bmp = Filled(200, 50, RGB(0, 0, 0));
  // Clears the pixels whose x + y is even. No two of those left touch along a row, so 50 rows of
  // 100 give 5000 rectangles of one pixel.
  for (int y = 0; y < 50; ++y)
    for (int x = (y & 1); x < 200; x += 2) bmp->Set(x, y, ToPixel(RGB(255, 0, 255)));
  auto shape = KxRgn::ScanBitmap(bmp.get(), foundation::kMagenta, foundation::kBlack);
  ASSERT_TRUE(shape);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(shape->Contains({x, y}), ((x + y) & 1) == 1) << x << "," << y;
}

TEST(KxRgn, FailureKeepsTheOldRegion) {
  KxRgn rgn;
  rgn.SetRect({1, 1, 4, 4});
  // A null bitmap and a file that cannot be opened are the two failures tried.
  EXPECT_FALSE(rgn.CreateFromBitmap(nullptr, foundation::kMagenta, foundation::kBlack));
  EXPECT_FALSE(rgn.LoadFile("/nonexistent/shape.bmp", foundation::kMagenta, foundation::kBlack));
  EXPECT_EQ(rgn.Box(), (RECT{1, 1, 4, 4}));
}

TEST(KxRgn, RowExtents) {
  KxRgn rgn;
  rgn.Combine(platform::Region(RECT{10, 0, 20, 5}), platform::Region(RECT{30, 2, 40, 4}), platform::RegionOp::Or);
  int l, r;
  // Both ends are inclusive and the answer is right minus left: 19 - 10 = 9. Row 3 runs from 10 to
  // 39 across the gap between the two rectangles, which gives 29.
  EXPECT_EQ(rgn.GetRowExtent(0, l, r), 9);
  EXPECT_EQ(l, 10);
  EXPECT_EQ(r, 19);
  EXPECT_EQ(rgn.GetRowExtent(3, l, r), 29);
  EXPECT_EQ(r, 39);
  // The offset is added to the row asked for, so row 1 now reads region row 3, and row 10 reads
  // row 12, which is empty. An empty row answers with left greater than right.
  rgn.SetRowOffset(2);
  EXPECT_EQ(rgn.GetRowExtent(1, l, r), 29);
  rgn.GetRowExtent(10, l, r);
  EXPECT_EQ(l, 40);  // right edge + 1
  EXPECT_EQ(r, 9);   // left edge - 1
  KxRgn none;
  none.GetRowExtent(0, l, r);
  EXPECT_EQ(l, 401);
  EXPECT_EQ(r, -1);
}
