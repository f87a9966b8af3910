/*
 * Checks drawing through a DC by reading single pixels back from the bitmap selected into it. The
 * tests that need a plain target draw on a Canvas, a small white bitmap with its DC; copies add
 * source bitmaps with DCs of their own. Expected values sit on the edges where a rule shows, such
 * as the first pixel left out of a line, a rectangle or a clip. Attributes stay in the DC between
 * calls, so the order of selecting and drawing matters.
 */
#include <gtest/gtest.h>

#include "platform/dc.h"

using namespace platform;

namespace {
// A white 20 by 20 target. `bmp` is declared before `dc`, so it exists when the constructor
// selects it. At reads the bitmap directly, past any clip or origin set on the DC, so its
// coordinates are always device ones.
struct Canvas {
  std::shared_ptr<Bitmap> bmp = Bitmap::Create(20, 20);
  DC dc;
  Canvas() {
    dc.SelectBitmap(bmp);
    dc.FillSolidRect({0, 0, 20, 20}, RGB(255, 255, 255));
  }
  COLORREF At(int x, int y) const { return ToColorRef(bmp->At(x, y)); }
};
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
}  // namespace

TEST(DC, LinesLeaveOutTheirEndPoint) {
  Canvas c;
  c.dc.SelectPen({PS_SOLID, 1, kRed});
  c.dc.MoveTo(2, 3);
  c.dc.LineTo(8, 3);
  EXPECT_EQ(c.At(2, 3), kRed);
  EXPECT_EQ(c.At(7, 3), kRed);
  EXPECT_EQ(c.At(8, 3), kWhite);
  // LineTo leaves the current position at the end point it did not draw. This line therefore
  // starts at 8,3 and turns that pixel red, so joined lines have no gap.
  c.dc.LineTo(8, 9);
  EXPECT_EQ(c.At(8, 3), kRed);
  EXPECT_EQ(c.At(8, 8), kRed);
}

TEST(DC, RectangleOutlinesAndFills) {
  Canvas c;
  c.dc.SelectPen({PS_SOLID, 1, kBlack});
  c.dc.SelectBrush(Brush::Solid(kRed));
  // Right and bottom are exclusive: the outline runs along 2 and 5, the fill covers 3 to 4, and
  // 6,6 stays untouched.
  c.dc.Rectangle(2, 2, 6, 6);
  EXPECT_EQ(c.At(2, 2), kBlack);
  EXPECT_EQ(c.At(5, 5), kBlack);
  EXPECT_EQ(c.At(3, 3), kRed);
  EXPECT_EQ(c.At(6, 6), kWhite);
}

TEST(DC, ClipAndViewportOrigin) {
  Canvas c;
  c.dc.SetViewportOrg(5, 5);
  c.dc.IntersectClipRect({0, 0, 3, 3});  // device 5..8
  // With the origin at 5,5 this asks for device 0 to 15, and the clip cuts it to 5 to 8 exclusive.
  // GetClipBox below answers in logical coordinates, hence {0, 0, 3, 3}.
  c.dc.FillSolidRect({-5, -5, 10, 10}, kRed);
  EXPECT_EQ(c.At(5, 5), kRed);
  EXPECT_EQ(c.At(7, 7), kRed);
  EXPECT_EQ(c.At(8, 8), kWhite);
  EXPECT_EQ(c.At(4, 5), kWhite);
  EXPECT_EQ(c.dc.GetClipBox(), (RECT{0, 0, 3, 3}));
  int level = c.dc.SaveDC();
  c.dc.SelectClipRgn(nullptr);
  c.dc.SetPixel(-5, -5, kBlack);
  EXPECT_EQ(c.At(0, 0), kBlack);
  c.dc.RestoreDC(level);
  // The saved clip is back, so the same point that could be set a moment ago is refused.
  EXPECT_EQ(c.dc.SetPixel(-5, -5, kRed), CLR_INVALID);
}

TEST(DC, FloodFillStopsAtTheBorder) {
  Canvas c;
  c.dc.SelectPen({PS_SOLID, 1, kBlack});
  // The null brush leaves the inside white, giving the flood something to fill. The outline lies
  // on 2 and 9, so the red reaches 3 to 8.
  c.dc.SelectBrush(Brush::Null());
  c.dc.Rectangle(2, 2, 10, 10);
  c.dc.SelectBrush(Brush::Solid(kRed));
  EXPECT_TRUE(c.dc.FloodFill(5, 5, kBlack));
  EXPECT_EQ(c.At(3, 3), kRed);
  EXPECT_EQ(c.At(8, 8), kRed);
  EXPECT_EQ(c.At(2, 2), kBlack);
  EXPECT_EQ(c.At(11, 11), kWhite);
}

TEST(DC, DragRectTwiceRestoresThePicture) {
  Canvas c;
  c.dc.FillSolidRect({0, 0, 20, 20}, RGB(10, 20, 30));
  RECT a{2, 2, 12, 12}, b{4, 4, 16, 16};
  c.dc.DrawDragRect(a, {2, 2}, nullptr, {});
  bool changed = false;
  for (int x = 2; x < 12; ++x) changed |= c.At(x, 2) != RGB(10, 20, 30);
  EXPECT_TRUE(changed);
  EXPECT_EQ(c.At(6, 6), RGB(10, 20, 30));
  // Passing the previous rectangle takes `a` away while `b` is drawn. The next call draws `b` a
  // second time with no previous one, which undoes it, because the frame is drawn by inverting.
  c.dc.DrawDragRect(b, {2, 2}, &a, {2, 2});
  c.dc.DrawDragRect(b, {2, 2}, nullptr, {});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(c.At(x, y), RGB(10, 20, 30)) << x << "," << y;
}

TEST(DC, MaskedImageDrawnWithSrcAndThenSrcPaint) {
  // A 2x1 picture: red, black; mask: black (opaque), white (transparent).
  auto pic = Bitmap::Create(2, 1);
  pic->Set(0, 0, ToPixel(kRed));
  pic->Set(1, 0, 0);
  auto mask = Bitmap::Create(2, 1);
  mask->Set(0, 0, 0);
  mask->Set(1, 0, 0xFFFFFF);
  DC picDc, maskDc;
  picDc.SelectBitmap(pic);
  maskDc.SelectBitmap(mask);
  Canvas c;
  c.dc.FillSolidRect({0, 0, 20, 20}, RGB(0, 128, 255));
  // The mask must go first: AND with black clears the opaque pixel and AND with white keeps the
  // other. OR then puts red into the cleared pixel, and the picture's black adds nothing to the
  // kept one. In the reverse order the mask would wipe out the red.
  c.dc.BitBlt(4, 4, 2, 1, &maskDc, 0, 0, SRCAND);
  c.dc.BitBlt(4, 4, 2, 1, &picDc, 0, 0, SRCPAINT);
  EXPECT_EQ(c.At(4, 4), kRed);
  EXPECT_EQ(c.At(5, 4), RGB(0, 128, 255));
}

TEST(DC, MonochromeConversionBothWays) {
  auto mono = Bitmap::Create(2, 1, BitmapKind::Mono);
  DC monoDc;
  monoDc.SelectBitmap(mono);
  auto color = Bitmap::Create(2, 1);
  color->Set(0, 0, ToPixel(kRed));
  color->Set(1, 0, ToPixel(RGB(1, 2, 3)));
  DC colorDc;
  colorDc.SelectBitmap(color);
  colorDc.SetBkColor(kRed);  // the background colour becomes white
  // The source DC's background colour decides: pixels equal to it become white and all others
  // black, so RGB(1, 2, 3) gives 0. On the way back the colours come from the destination DC.
  monoDc.BitBlt(0, 0, 2, 1, &colorDc, 0, 0, SRCCOPY);
  EXPECT_EQ(mono->At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(mono->At(1, 0), 0u);
  // Back: black takes the text colour, white the background colour.
  Canvas c;
  c.dc.SetTextColor(RGB(0, 0, 255));
  c.dc.SetBkColor(RGB(0, 255, 0));
  c.dc.BitBlt(0, 0, 2, 1, &monoDc, 0, 0, SRCCOPY);
  EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));
}

TEST(DC, SolidFillsOnAMonochromeSurfaceAreBlackOrWhite) {
  auto mono = Bitmap::Create(4, 1, BitmapKind::Mono);
  DC dc;
  // Red and green have the same plain average, 85, yet come out black and white, so the channels
  // cannot count equally.
  dc.SelectBitmap(mono);
  struct Case {
    COLORREF fill;
    Pixel expected;
  } cases[] = {{RGB(200, 200, 200), 0xFFFFFF}, {RGB(40, 40, 40), 0}, {RGB(255, 0, 0), 0}, {RGB(0, 255, 0), 0xFFFFFF}};
  for (const Case& c : cases) {
    // Starts from the opposite of the expected value, so the two filled pixels must change and the
    // two outside the fill must not.
    mono->Fill(c.expected ^ 0xFFFFFF);
    dc.FillSolidRect({1, 0, 3, 1}, c.fill);
    EXPECT_EQ(mono->At(0, 0), c.expected ^ 0xFFFFFF) << c.fill;
    EXPECT_EQ(mono->At(1, 0), c.expected) << c.fill;
    EXPECT_EQ(mono->At(2, 0), c.expected) << c.fill;
    EXPECT_EQ(mono->At(3, 0), c.expected ^ 0xFFFFFF) << c.fill;
  }
}

// A copy lands inside the clip only, and where the source has no pixel the
// destination stays as it was.
TEST(DC, CopyKeepsToTheClipAndTheSourceEdges) {
  auto src = Bitmap::Create(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) src->Set(x, y, ToPixel(RGB(10 * x + 1, 10 * y + 1, 7)));
  DC s;
  s.SelectBitmap(src);
  Canvas c;
  c.dc.IntersectClipRect({0, 0, 5, 20});
  c.dc.BitBlt(2, 1, 5, 5, &s, -1, 0, SRCCOPY);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // Destination x = 2 asks for source column -1 and stays white. Columns 0 and 1 land on 3 and
      // 4, while column 2 would land on 5, outside the clip. Rows 1 to 3 are copied; 4 and 5 have
      // no source row.
      const int sx = x - 2 - 1, sy = y - 1;
      const bool copied = x >= 2 && x < 5 && y >= 1 && y < 6 && sx >= 0 && sx < 3 && sy >= 0 && sy < 3;
      EXPECT_EQ(c.At(x, y), copied ? ToColorRef(src->At(sx, sy)) : kWhite) << x << "," << y;
    }
}

TEST(DC, StretchBltDoublesPixels) {
  auto src = Bitmap::Create(2, 2);
  src->Set(1, 1, ToPixel(kRed));
  DC s;
  s.SelectBitmap(src);
  Canvas c;
  // Each source pixel becomes a 2 by 2 block, so source 1,1 covers 2 to 3 both ways.
  c.dc.StretchBlt(0, 0, 4, 4, &s, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(c.At(1, 1), kBlack);
  EXPECT_EQ(c.At(2, 2), kRed);
  EXPECT_EQ(c.At(3, 3), kRed);
  EXPECT_EQ(c.At(3, 1), kBlack);
}

TEST(DC, BrushesHatchAndHalftone) {
  Canvas c;
  c.dc.SetBkMode(TRANSPARENT);
  // In TRANSPARENT mode only the hatch line, row 4 of the pattern, is painted; the rows between
  // keep the white.
  c.dc.FillRect({0, 0, 8, 8}, Brush::Hatched(HS_HORIZONTAL, kRed));
  EXPECT_EQ(c.At(0, 4), kRed);
  EXPECT_EQ(c.At(0, 3), kWhite);
  c.dc.SetTextColor(kBlack);
  c.dc.SetBkColor(kWhite);
  c.dc.FillRect({10, 10, 12, 11}, Brush::Halftone());
  EXPECT_NE(c.At(10, 10), c.At(11, 10));
}

TEST(DC, ABitmapWithoutPixelsMakesNoPattern) {
  // One side of zero or less is enough to make both sides 0, and the pattern brush made from such
  // a bitmap is a null one that paints nothing.
  for (SIZE size : {SIZE{5, 0}, SIZE{0, 5}, SIZE{-1, 3}}) {
    auto empty = std::make_shared<Bitmap>(size.cx, size.cy, BitmapKind::Color);
    EXPECT_EQ(empty->Width(), 0);
    EXPECT_EQ(empty->Height(), 0);
    Brush brush = Brush::Pattern(empty);
    EXPECT_EQ(brush.Kind(), BrushKind::Null);
    Canvas c;
    c.dc.FillRect({0, 0, 4, 4}, brush);
    EXPECT_EQ(c.At(1, 1), kWhite);
  }
}

TEST(DC, PolygonAndPieFillInside) {
  Canvas c;
  c.dc.SelectPen({PS_NULL, 1, 0});
  c.dc.SelectBrush(Brush::Solid(kRed));
  POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
  c.dc.Polygon(tri);
  EXPECT_EQ(c.At(1, 1), kRed);
  EXPECT_EQ(c.At(9, 9), kWhite);
  Canvas p;
  p.dc.SelectBrush(Brush::Solid(kRed));
  p.dc.SelectPen({PS_NULL, 1, 0});
  // A quarter pie from 3 o'clock to 12 o'clock: upper right.
  p.dc.Pie(0, 0, 20, 20, 20, 10, 10, 0);
  EXPECT_EQ(p.At(14, 5), kRed);
  EXPECT_EQ(p.At(5, 5), kWhite);
  EXPECT_EQ(p.At(14, 15), kWhite);
}
