/*
 * Checks the picture classes by drawing on a small canvas and reading single pixels back. Bmp24
 * builds BMP bytes in memory from a colour function, a KxBmp loads them, and parts, animations or
 * layers refer to that KxBmp by pointer, so it is declared before them. A pixel that still has the
 * canvas's fill colour shows that nothing was drawn there. Other tests send pictures through
 * files, to check saving, loading and what stays in memory after drawing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/kxanimimage.h"
#include "foundation/kxbmp.h"
#include "foundation/kximagelayers.h"
#include "foundation/kximagepart.h"
#include "platform/dib.h"
#include "support/scratchfolder.h"

using platform::COLORREF;
using platform::RGB;

namespace {

// A 24-bit BMP whose pixel (x, y) is f(x, y).
template <typename F>
std::vector<std::uint8_t> Bmp24(int w, int h, F f) {
  platform::Dib d = *platform::Dib::Create(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A COLORREF has red in its lowest byte, while a 24-bit BMP row stores blue first, so the
      // channels are written one by one in the order blue, green, red.
      COLORREF c = f(x, y);
      std::uint8_t* q = d.RowFromTop(y) + x * 3;
      q[0] = static_cast<std::uint8_t>(platform::GetBValue(c));
      q[1] = static_cast<std::uint8_t>(platform::GetGValue(c));
      q[2] = static_cast<std::uint8_t>(platform::GetRValue(c));
    }
  return d.ToBmpFile();
}

// The DC draws into bmp, and At reads that same bitmap. The fill rectangle excludes its right and
// bottom edges, so 64 covers the canvas, unlike the rectangles of KxImagePart, which include
// theirs.
struct Canvas {
  std::shared_ptr<platform::Bitmap> bmp = platform::Bitmap::Create(64, 64);
  platform::DC dc;
  explicit Canvas(COLORREF fill = RGB(0, 128, 255)) {
    dc.SelectBitmap(bmp);
    dc.FillSolidRect({0, 0, 64, 64}, fill);
  }
  COLORREF At(int x, int y) const { return platform::ToColorRef(bmp->At(x, y)); }
};

// A cell's colour encodes its column and row so that the drawn cell can
// be recognised.
COLORREF CellColor(int x, int y, int cw, int ch) { return RGB(40 * (x / cw) + 10, 40 * (y / ch) + 10, 99); }

}  // namespace

TEST(KxBmp, RefusesAFileThatIsNotBmAndStaysEmpty) {
  auto bytes = Bmp24(2, 2, [](int, int) { return RGB(1, 2, 3); });
  // The file must begin with the letters BM; one wrong byte refuses the whole load. Data() can
  // still be asked afterwards, and drawing the empty picture leaves the canvas as it was.
  bytes[1] = 'X';
  KxBmp bmp;
  EXPECT_FALSE(bmp.LoadFromMemory(bytes));
  EXPECT_FALSE(bmp.Data()->HasPixels());
  EXPECT_EQ(bmp.GetWidth(), 0);
  Canvas c;
  bmp.Draw(&c.dc, 0, 0);
  EXPECT_EQ(c.At(0, 0), RGB(0, 128, 255));
}

TEST(KxBmp, SavesAndLoadsThroughAFile) {
  KxBmp bmp;
  ASSERT_TRUE(bmp.LoadFromMemory(Bmp24(5, 3, [](int x, int y) { return RGB(x * 50, y * 80, 7); })));
  auto path = std::filesystem::temp_directory_path() / "kxbmp_roundtrip_test.bmp";
  ASSERT_TRUE(bmp.Save(path.c_str()));
  KxBmp back(path.c_str(), 0, 0, true);
  // The file is removed before the picture is first used, so this passes only if the constructor
  // has already loaded it, as its last argument asks.
  std::filesystem::remove(path);
  ASSERT_TRUE(back.Data()->HasPixels());
  EXPECT_EQ(back.GetWidth(), 5);
  Canvas c;
  back.Draw(&c.dc, 10, 10);
  // Pixel (4, 2) has the colour (4 * 50, 2 * 80, 7) and lands at 10 + 4, 10 + 2.
  EXPECT_EQ(c.At(14, 12), RGB(200, 160, 7));
  KxBmp missing("/nonexistent/skin.bmp");
  missing.Draw(&c.dc, 0, 0);
  EXPECT_TRUE(missing.IsLoaded());  // a failed load is not retried
}

TEST(KxBmp, SaveReplacesTheFileWholeOrReportsWhyNot) {
  testing_support::ScratchFolder dir;
  // The old file is much longer than the new bitmap, so any of its bytes left behind would show in
  // the comparison.
  const std::string path = dir.Write("skin.bmp", std::string(4096, 'x'));
  KxBmp bmp;
  ASSERT_TRUE(bmp.LoadFromMemory(Bmp24(3, 2, [](int, int) { return RGB(9, 8, 7); })));
  ASSERT_TRUE(bmp.Save(path.c_str()));
  const std::vector<std::uint8_t> bytes = bmp.ToFileBytes();
  EXPECT_EQ(testing_support::ScratchFolder::Read(path), std::string(bytes.begin(), bytes.end()));
  // Nothing but the bitmap is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);

  EXPECT_FALSE(bmp.Save((dir / "missing/skin.bmp").c_str()));
  EXPECT_FALSE(bmp.LastError().empty());
}

TEST(KxBmp, PaletteOnlyForIndexedBitmaps) {
  platform::Dib four = *platform::Dib::Create(3, 3, 4);
  KxBmp a;
  ASSERT_TRUE(a.LoadFromMemory(four.ToBmpFile()));
  EXPECT_EQ(a.ColorCount(), 16);
  // The palette is checked only after the device bitmap has been asked for. With 4 bits a pixel
  // there are 2^4 = 16 entries; the 24-bit picture gets no palette.
  a.DeviceBitmap();
  ASSERT_TRUE(a.Data()->palette);
  EXPECT_EQ(a.Data()->palette->size(), 16u);
  KxBmp b;
  ASSERT_TRUE(b.LoadFromMemory(Bmp24(3, 3, [](int, int) { return 0; })));
  b.DeviceBitmap();
  EXPECT_FALSE(b.Data()->palette);
}

TEST(KxImage, MaskedSkinDrawnMaskFirstThenPicture) {
  // Picture left half, mask right half: a 2x1 picture (red, black) with
  // a mask (black = opaque, white = transparent).
  auto bytes = Bmp24(4, 1, [](int x, int) {
    const COLORREF px[] = {RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)};
    return px[x];
  });
  KxBmp skin;
  ASSERT_TRUE(skin.LoadFromMemory(bytes));
  KxImagePart picture(&skin, {0, 0, 1, 0});
  KxImagePart mask(&skin, {2, 0, 3, 0});
  Canvas c;
  // The mask must go first. AND with black clears the pixel to 0 and OR then puts red there; AND
  // with white keeps the background and OR with black leaves it alone. In the other order the red
  // would be ORed with the background and then cleared to black.
  mask.Draw(&c.dc, 5, 5, 0, 0, 0, 0, platform::SRCAND);
  picture.Draw(&c.dc, 5, 5, 0, 0, 0, 0, platform::SRCPAINT);
  EXPECT_EQ(c.At(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(c.At(6, 5), RGB(0, 128, 255));
  EXPECT_EQ(c.At(7, 5), RGB(0, 128, 255));
}

TEST(KxImagePart, SizeAndCutting) {
  KxBmp skin;
  ASSERT_TRUE(skin.LoadFromMemory(Bmp24(60, 60, [](int, int) { return RGB(200, 0, 0); })));
  // Both edges belong to the part, so the width is 43 - 0 + 1 = 44 and the height 36.
  KxImagePart part(&skin, {0, 0, 43, 35});
  EXPECT_EQ(part.GetWidth(), 44);
  EXPECT_EQ(part.GetHeight(), 36);
  Canvas c;
  // The requested width of 50 is cut to the part's 44, so column 43 is the last one painted.
  part.Draw(&c.dc, 0, 0, 50, 0, 0, 0);
  EXPECT_EQ(c.At(43, 0), RGB(200, 0, 0));
  EXPECT_EQ(c.At(44, 0), RGB(0, 128, 255));
  EXPECT_EQ(c.At(0, 36), RGB(0, 128, 255));
}

TEST(KxImagePart, PartOutsideItsBitmapDrawsOnlyWhatExists) {
  KxBmp skin;
  ASSERT_TRUE(skin.LoadFromMemory(Bmp24(10, 10, [](int, int) { return RGB(200, 0, 0); })));
  // Only columns and rows 5 to 9 exist in the 10x10 bitmap, so a plain draw paints 5x5 pixels, up
  // to (4, 4).
  KxImagePart part(&skin, {5, 5, 40, 40});
  Canvas c;
  part.Draw(&c.dc, 0, 0);
  EXPECT_EQ(c.At(4, 4), RGB(200, 0, 0));
  EXPECT_EQ(c.At(5, 5), RGB(0, 128, 255));
  KxImagePart beyond(&skin, {20, 20, 30, 30});
  beyond.Draw(&c.dc, 30, 30);
  EXPECT_EQ(c.At(30, 30), RGB(0, 128, 255));
  // Stretching spreads the 5x5 pixels that exist over the whole target. Scaled by the stated 36x36
  // size, they would not reach the corner at (49, 49).
  part.StretchDraw(&c.dc, 40, 40, 10, 10);
  EXPECT_EQ(c.At(49, 49), RGB(200, 0, 0));
}

TEST(KxImagePart, DrawsItsCellAtItsOrigin) {
  KxBmp skin(nullptr, 3, 3);  // the source's own origin does not count
  ASSERT_TRUE(skin.LoadFromMemory(Bmp24(40, 20, [](int x, int y) { return CellColor(x, y, 10, 10); })));
  // The part's own origin (2, 1) is added to the drawing position, so its 10x10 cell covers (12,
  // 11) to (21, 20).
  KxImagePart part(&skin, {20, 10, 29, 19}, 2, 1);
  Canvas c;
  part.Draw(&c.dc, 10, 10);
  EXPECT_EQ(c.At(12, 11), CellColor(20, 10, 10, 10));
  EXPECT_EQ(c.At(21, 20), CellColor(20, 10, 10, 10));
  EXPECT_EQ(c.At(22, 21), RGB(0, 128, 255));
}

TEST(KxAnimImage, FramesOfAGrid) {
  KxBmp strip;
  ASSERT_TRUE(strip.LoadFromMemory(Bmp24(60, 20, [](int x, int y) { return CellColor(x, y, 20, 10); })));
  KxAnimImage anim(&strip, 20, 10, 6, 3);
  // Frames run row by row over 3 columns: frame 4 is in column 4 % 3 = 1 and row 4 / 3 = 1, so its
  // cell starts at (20, 10). The refused numbers 6 and -1 below leave frame 4 in place, as the
  // drawing shows.
  EXPECT_TRUE(anim.SetFrame(4));
  EXPECT_EQ(anim.CellX(), 20);
  EXPECT_EQ(anim.CellY(), 10);
  EXPECT_FALSE(anim.SetFrame(6));
  EXPECT_FALSE(anim.SetFrame(-1));
  Canvas c;
  // The size and source offset passed here have no effect; exactly one 20x10 cell is drawn, ending
  // at (24, 14).
  anim.Draw(&c.dc, 5, 5, 999, 999, 7, 7);
  EXPECT_EQ(c.At(5, 5), CellColor(20, 10, 20, 10));
  EXPECT_EQ(c.At(24, 14), CellColor(20, 10, 20, 10));
  EXPECT_EQ(c.At(25, 5), RGB(0, 128, 255));
  anim.SetFrame(5);
  // Advancing from the last frame wraps to 0 and does not count as finished.
  EXPECT_TRUE(anim.Advance(0));
  EXPECT_EQ(anim.GetCurFrame(), 0);
  EXPECT_FALSE(anim.IsFinished());
  // The last argument makes the animation run backwards, so rewinding goes to the last frame, 5.
  KxAnimImage back(&strip, 20, 10, 6, 3, 0, 0, 0, true);
  back.Rewind();
  EXPECT_EQ(back.GetCurFrame(), 5);
}

TEST(KxImageLayers, DrawsInOrder) {
  KxBmp below, above;
  ASSERT_TRUE(below.LoadFromMemory(Bmp24(4, 4, [](int, int) { return RGB(1, 1, 1); })));
  ASSERT_TRUE(above.LoadFromMemory(Bmp24(2, 2, [](int, int) { return RGB(2, 2, 2); })));
  KxImageLayers layers;
  layers.Add(&below);
  layers.Add(&above);
  Canvas c;
  layers.Draw(&c.dc, 0, 0);
  // The 2x2 picture added last covers (1, 1); at (3, 3) only the first one reaches.
  EXPECT_EQ(c.At(1, 1), RGB(2, 2, 2));
  EXPECT_EQ(c.At(3, 3), RGB(1, 1, 1));
}

// A picture read from a file is held once drawn: as the device bitmap
// alone, its file read again for its bytes. One made from memory keeps
// its pixels, having no file to read them from.
TEST(KxBmp, AFileReadPictureKeepsOnlyItsDeviceBitmapOnceDrawn) {
  const auto bytes = Bmp24(5, 3, [](int x, int y) { return RGB(x * 50, y * 80, 7); });
  KxBmp made;
  ASSERT_TRUE(made.LoadFromMemory(bytes));
  const auto path = std::filesystem::temp_directory_path() / "kxbmp_drawn_test.bmp";
  ASSERT_TRUE(made.Save(path.c_str()));
  const std::vector<std::uint8_t> saved = made.ToFileBytes();

  KxBmp read(path.c_str(), 0, 0, true);
  KxImagePart part(&read, platform::RECT{2, 1, 4, 2});
  Canvas c;
  read.Draw(&c.dc, 10, 10);
  EXPECT_FALSE(read.Data()->dib.has_value());
  EXPECT_TRUE(read.Data()->HasPixels());
  EXPECT_EQ(read.GetWidth(), 5);
  EXPECT_EQ(read.GetHeight(), 3);
  EXPECT_EQ(c.At(14, 12), RGB(200, 160, 7));
  EXPECT_TRUE(read.DeviceBitmap()->PackedRow(0)) << "drawn from the file's own rows, not a copy";
  // The pixel data has been dropped by now, so the part has to draw from the device bitmap. Its
  // corner is pixel (2, 1), coloured (2 * 50, 80, 7).
  part.Draw(&c.dc, 30, 30);
  EXPECT_EQ(c.At(30, 30), RGB(100, 80, 7));
  // This has to come before the file is replaced below, because the bytes are read from it again.
  EXPECT_EQ(read.ToFileBytes(), saved);
  // Saved over (a new file put in its place), the picture drawn stays the
  // one that was read.
  KxBmp other;
  ASSERT_TRUE(other.LoadFromMemory(Bmp24(5, 3, [](int, int) { return RGB(1, 1, 1); })));
  ASSERT_TRUE(other.Save(path.c_str()));
  // A fresh canvas is used so that the pixel cannot be left over from the first drawing.
  Canvas again;
  read.Draw(&again.dc, 10, 10);
  EXPECT_EQ(again.At(14, 12), RGB(200, 160, 7));
  std::filesystem::remove(path);

  // The file is gone by now, yet the picture made from memory still gives its bytes, because
  // drawing did not drop its pixels.
  made.Draw(&c.dc, 0, 0);
  EXPECT_TRUE(made.Data()->dib.has_value());
  EXPECT_EQ(made.ToFileBytes(), saved);
}
