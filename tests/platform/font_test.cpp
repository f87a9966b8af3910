/*
 * Builds small bitmap font files with known glyph shapes, registers them, and checks the metrics,
 * widths and pixels that come out when text is drawn into bitmaps in memory. A font is created
 * from a face name and height, selected into a DC and drawn, and the bitmap is then read back
 * pixel by pixel. Registered faces live in one shared instance, so a test that adds a file also
 * has to remove it, or its faces would still be found by later tests. Faces that are not
 * registered fall back to system fonts, for which the tests check proportions and scaling rather
 * than exact shapes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "fonttestfiles.h"
#include "platform/ftfont.h"
#include "platform/fontresources.h"
#include "platform/dc.h"

using namespace platform;

namespace {

// Each test starts with one reference to a file holding two strikes of the same face: 12 high with
// ascent 9, and 20 high with ascent 15.
class FontFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fonttest::TempPath("blocks.fon");
    fonttest::WriteBytes(path_, EncodeFonFile({fonttest::BlockStrike("Test Blocks", 12, 9),
                                               fonttest::BlockStrike("Test Blocks", 20, 15)},
                                              "BLOCKS"));
    // The result counts the faces added, one per strike, not the files.
    ASSERT_EQ(AddFontResource(path_), 2);
  }
  void TearDown() override {
    // A test may have added the file more than once, and each call drops one reference, so this
    // repeats until none is left.
    while (RemoveFontResource(path_)) {}
    std::filesystem::remove(path_);
  }
  std::string path_;
};

LOGFONT Desc(const std::string& face, int height) {
  LOGFONT lf;
  lf.lfFaceName = face;
  lf.lfHeight = height;
  return lf;
}

// The strike nearest in height wins: 13 is 1 from 12 and 7 from 20. At 16 both are 4 away and the
// smaller one is taken. A height of 40 gets the 20 strike unscaled, and -20 finds the same strike
// as 20. The face is asked for in lower case, so the name match ignores case.
TEST_F(FontFileTest, StrikesAreChosenByCellHeight) {
  struct Case {
    int asked, height, ascent;
  } cases[] = {{12, 12, 9}, {20, 20, 15}, {13, 12, 9}, {19, 20, 15}, {16, 12, 9}, {40, 20, 15}, {-20, 20, 15}};
  for (const Case& c : cases) {
    auto font = FreeTypeFont::Create(Desc("test blocks", c.asked));
    EXPECT_TRUE(font->IsBitmap()) << c.asked;
    EXPECT_EQ(font->Metrics().tmHeight, c.height) << c.asked;
    EXPECT_EQ(font->Metrics().tmAscent, c.ascent) << c.asked;
    EXPECT_EQ(font->Metrics().tmDescent, c.height - c.ascent) << c.asked;
  }
}

TEST_F(FontFileTest, WidthsCoverAll256Codes) {
  auto font = FreeTypeFont::Create(Desc("Test Blocks", 12));
  for (int c = 0; c < 256; ++c) EXPECT_EQ(font->CharWidth(static_cast<std::uint8_t>(c)), c % 7 + 2) << c;
  const std::uint8_t text[] = {'a', 'b', 200};
  // The sum is 8 + 2 + 6 = 16. Code 200 is above 127, so it would go wrong if codes were treated
  // as signed.
  EXPECT_EQ(font->TextWidth(text, 3), ('a' % 7 + 2) + ('b' % 7 + 2) + (200 % 7 + 2));
}

// SetUp holds one reference and the first line takes a second, so the faces survive one removal
// and vanish with the next. The last add shows that a file can be registered again after it was
// fully dropped; TearDown releases that reference.
TEST_F(FontFileTest, RemovingTheLastReferenceForgetsTheFaces) {
  EXPECT_EQ(AddFontResource(path_), 2);
  EXPECT_TRUE(RemoveFontResource(path_));
  EXPECT_FALSE(FontResources::Instance().Find("Test Blocks").empty());
  EXPECT_TRUE(RemoveFontResource(path_));
  EXPECT_TRUE(FontResources::Instance().Find("Test Blocks").empty());
  EXPECT_FALSE(RemoveFontResource(path_));
  EXPECT_EQ(AddFontResource(path_), 2);
}

TEST(FontResourcesTest, UnreadableFilesAddNothing) {
  const std::string path = fonttest::TempPath("junk.fon");
  // Three ways to be no font: an empty file, one that starts with MZ but ends after three more
  // bytes, and 300 bytes of 0xFF.
  for (const std::vector<std::uint8_t>& bytes :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'M', 'Z', 1, 2, 3},
        std::vector<std::uint8_t>(300, 0xFF)}) {
    fonttest::WriteBytes(path, bytes);
    EXPECT_EQ(AddFontResource(path), 0);
  }
  EXPECT_EQ(AddFontResource("/nonexistent/font.fon"), 0);
  std::filesystem::remove(path);
}

// A file cut anywhere is refused and leaves no face behind, or, when only
// bytes after the glyphs are lost, draws every glyph as the whole file does.
TEST(FontResourcesTest, TruncatedFontFilesAddNothingOrDrawSafely) {
  const std::vector<std::uint8_t> whole = EncodeFonFile({fonttest::BlockStrike("Cut Blocks", 12, 9)}, "CUT");
  const std::string path = fonttest::TempPath("cut.fon");
  // Looks the face up by name, so it draws from whichever file is registered at the time of the
  // call.
  auto glyphsOf = [] {
    std::vector<GlyphImage> glyphs;
    auto font = FreeTypeFont::Create(Desc("Cut Blocks", 12));
    for (int c = 0; c < 256; ++c) glyphs.push_back(font->Glyph(static_cast<std::uint8_t>(c)));
    return glyphs;
  };
  auto same = [](const GlyphImage& a, const GlyphImage& b) {
    return a.advance == b.advance && a.left == b.left && a.top == b.top && a.width == b.width && a.rows == b.rows &&
           a.coverage == b.coverage;
  };
  fonttest::WriteBytes(path, whole);
  ASSERT_GT(AddFontResource(path), 0);
  const std::vector<GlyphImage> drawn = glyphsOf();
  // The whole file has to go before the cut ones are tried, or its face would still be found and
  // hide what a cut file does.
  RemoveFontResource(path);
  int refused = 0;
  // Every 61st length, and each of the last 64: the tail after the glyphs.
  for (std::size_t keep = 0; keep < whole.size(); keep += keep + 64 < whole.size() ? 61 : 1) {
    fonttest::WriteBytes(path, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(keep)));
    if (AddFontResource(path) == 0) {
      ++refused;
      EXPECT_TRUE(FontResources::Instance().Find("Cut Blocks").empty()) << keep;
      continue;
    }
    const std::vector<GlyphImage> cut = glyphsOf();
    for (int c = 0; c < 256; ++c) EXPECT_TRUE(same(cut[c], drawn[c])) << keep << " code " << c;
    RemoveFontResource(path);
  }
  // Without this the loop would also pass if no cut file were ever refused.
  EXPECT_GT(refused, 0);
  std::filesystem::remove(path);
}

// A device context on a bitmap filled with one colour.
struct Surface {
  // Shared with the DC, so At reads the pixels that the DC has drawn.
  std::shared_ptr<Bitmap> bitmap;
  DC dc;
  Surface(int w, int h, Pixel fill) : bitmap(Bitmap::Create(w, h)) {
    bitmap->Fill(fill);
    dc.SelectBitmap(bitmap);
  }
  Pixel At(int x, int y) const { return bitmap->At(x, y); }
};

TEST_F(FontFileTest, TextIsDrawnWithColoursModesAndAlignment) {
  auto font = FreeTypeFont::Create(Desc("Test Blocks", 12));
  Surface s(40, 20, 0x123456);
  s.dc.SelectFont(font);
  s.dc.SetTextColor(RGB(255, 0, 0));
  s.dc.SetBkColor(RGB(0, 255, 0));
  s.dc.SetBkMode(OPAQUE);
  // 'A' (65) is 4 pixels wide with ink in columns 0..2, rows 5..8 of the cell.
  EXPECT_EQ(s.dc.GetTextExtent("A").cx, 4);
  // The cell covers x 10..13 and y 2..13, with ink at x 10..12 and y 7..10. The checks take two
  // opposite corners of the ink, the blank column and top row in the background colour, and the
  // first pixel to the right of the cell and below it.
  s.dc.TextOut(10, 2, "A");
  EXPECT_EQ(s.At(10, 7), 0xFF0000u);
  EXPECT_EQ(s.At(12, 10), 0xFF0000u);
  EXPECT_EQ(s.At(13, 10), 0x00FF00u);  // background inside the cell
  EXPECT_EQ(s.At(10, 2), 0x00FF00u);
  EXPECT_EQ(s.At(14, 10), 0x123456u);  // outside the cell
  EXPECT_EQ(s.At(10, 14), 0x123456u);

  // The reference point is turned into the top left of the 4 by 12 cell. Right and baseline at
  // (30, 15) give left 30 - 4 = 26 and top 15 - 9 = 6, so the ink ends in row 6 + 8 = 14. Centre
  // takes 20 - 2 = 18, and bottom takes 18 - 12 = 6.
  struct Case {
    int align, x, y, inkLeft, inkBottom;  // ink is 3 wide and 4 high
  } cases[] = {{TA_RIGHT | TA_BASELINE, 30, 15, 26, 14},
               {TA_CENTER | TA_TOP, 20, 0, 18, 8},
               {TA_LEFT | TA_BOTTOM, 5, 18, 5, 14}};
  for (const Case& c : cases) {
    s.bitmap->Fill(0x123456);
    // In transparent mode the rest of the cell keeps the fill, so the pixels just beside and below
    // the ink must still be 0x123456.
    s.dc.SetBkMode(TRANSPARENT);
    s.dc.SetTextAlign(c.align);
    s.dc.TextOut(c.x, c.y, "A");
    EXPECT_EQ(s.At(c.inkLeft, c.inkBottom), 0xFF0000u) << c.align;
    EXPECT_EQ(s.At(c.inkLeft + 2, c.inkBottom - 3), 0xFF0000u) << c.align;
    EXPECT_EQ(s.At(c.inkLeft + 3, c.inkBottom), 0x123456u) << c.align;
    EXPECT_EQ(s.At(c.inkLeft, c.inkBottom + 1), 0x123456u) << c.align;
    EXPECT_EQ(s.At(c.inkLeft - 1, c.inkBottom), 0x123456u) << c.align;
  }
}

TEST_F(FontFileTest, ClippingKeepsDrawingInsideTheBox) {
  auto font = FreeTypeFont::Create(Desc("Test Blocks", 20));
  Surface s(30, 30, 0);
  s.dc.SelectFont(font);
  s.dc.SetTextColor(RGB(255, 255, 255));
  s.dc.SetBkMode(TRANSPARENT);
  const RECT box{0, 0, 12, 30};
  const int dx[] = {10, 10, 10};
  // The spacing puts the glyphs at x -5, 5 and 15: the first has its ink off the bitmap, the
  // second lies inside the box and the third beyond its right edge at 12. Ink rows 11..14 move up
  // by 3 to 8..11, so (5, 9) is ink of the second glyph.
  s.dc.ExtTextOut(-5, -3, ETO_CLIPPED, &box, "AAA", dx);
  for (int y = 0; y < 30; ++y)
    for (int x = 12; x < 30; ++x) ASSERT_EQ(s.At(x, y), 0u) << x << "," << y;
  EXPECT_EQ(s.At(5, 9), 0xFFFFFFu);
}

TEST_F(FontFileTest, UnderlineAndStrikeOutRunUnderTheWholeText) {
  LOGFONT lf = Desc("Test Blocks", 20);
  lf.lfUnderline = true;
  lf.lfStrikeOut = true;
  auto font = FreeTypeFont::Create(lf);
  Surface s(40, 24, 0xFFFFFF);
  s.dc.SelectFont(font);
  s.dc.SetBkMode(TRANSPARENT);
  s.dc.TextOut(2, 0, "  ");  // two blanks: only the lines are drawn
  const int width = s.dc.GetTextExtent("  ").cx;
  int underline = 0, strike = 0;
  // Each blank is 32 % 7 + 2 = 6 wide, so a line runs from x 2 to 13 and must stop before 14. A
  // row counts as a line when its first pixel is black, and those below row 15, where the descent
  // begins, count as underline.
  for (int y = 0; y < 24; ++y) {
    if (s.At(2, y) != 0) continue;
    (y > 15 ? underline : strike) += 1;
    EXPECT_EQ(s.At(2 + width - 1, y), 0u);
    EXPECT_EQ(s.At(2 + width, y), 0xFFFFFFu);
  }
  EXPECT_GT(underline, 0);
  EXPECT_GT(strike, 0);
}

TEST(FontFallbackTest, UnknownFacesComeFromTheSystem) {
  LOGFONT lf = Desc("No Such Face Anywhere", 16);
  auto font = FreeTypeFont::Create(lf);
  EXPECT_EQ(font->Metrics().tmHeight, 16);
  EXPECT_GT(font->CharWidth('W'), font->CharWidth('i'));
  lf.lfUnderline = true;
  lf.lfWeight = FW_BOLD;
  auto bold = FreeTypeFont::Create(lf);
  EXPECT_TRUE(bold->Metrics().tmUnderlined);
  EXPECT_GE(bold->CharWidth('W'), font->CharWidth('W'));
}

TEST(FontFallbackTest, PointFontsScaleWithTheDevice) {
  LOGFONT lf = Desc("Times New Roman", 0);
  // The size is in tenths of a point: 120 is 12 points, so 12 * 96 / 72 = 16 pixels on the screen
  // and 12 * 600 / 72 = 100 on the printer.
  auto screen = FreeTypeFont::CreatePoint(lf, 120, 96);
  auto printer = FreeTypeFont::CreatePoint(lf, 120, 600);
  EXPECT_EQ(screen->PixelsPerEm(), 16);
  EXPECT_EQ(printer->PixelsPerEm(), 100);
  // The printer width is brought back to screen pixels; the tolerance of 2 leaves room for
  // rounding at the small size.
  EXPECT_NEAR(printer->CharWidth('M') * 96.0 / 600.0, screen->CharWidth('M'), 2.0);
}

}  // namespace

namespace {

// The same font offering no coverage images: every glyph pixel is plotted
// one by one through DrawGlyph.
class PlottedOnly final : public Font {
 public:
  explicit PlottedOnly(std::shared_ptr<const Font> font) : font_(std::move(font)) {}
  TEXTMETRIC Metrics() const override { return font_->Metrics(); }
  int CharWidth(std::uint8_t code) const override { return font_->CharWidth(code); }
  // Passes the plot on to the wrapped font, so both ways of drawing start from the same glyph and
  // differ only in how its pixels reach the surface.
  void DrawGlyph(std::uint8_t code, const GlyphPlot& plot) const override { font_->DrawGlyph(code, plot); }

 private:
  std::shared_ptr<const Font> font_;
};

}  // namespace

// Glyphs drawn a coverage row at a time (a clip of one rectangle) give the
// pixels a plot of each gives, blended edges, clip boxes, viewport and a
// DC placed on its surface included.
TEST(FontFallbackTest, GlyphRowsDrawTheSamePixelsAsPlots) {
  auto font = FreeTypeFont::Create(Desc("No Such Face Anywhere", 22));
  auto plotted = std::make_shared<PlottedOnly>(font);
  const std::string text = "Wave qjg AVA";
  const RECT box{7, 3, 83, 20};
  struct Case {
    const char* what;
    POINT origin, viewport;
    bool clipped;
    RECT clip;
  } cases[] = {
      {"plain", {0, 0}, {0, 0}, false, {0, 0, 120, 40}},
      {"clipped to a box", {0, 0}, {0, 0}, true, {0, 0, 120, 40}},
      {"a placed DC with a viewport", {5, 4}, {-3, 2}, false, {10, 6, 90, 30}},
      {"a clip region narrower than the text", {0, 0}, {0, 0}, true, {20, 0, 60, 40}},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Bitmap> rows = Bitmap::Create(120, 40), plots = Bitmap::Create(120, 40);
    rows->Fill(0x203040);
    plots->Fill(0x203040);
    DC byRows(rows, c.origin, Region(RECT{0, 0, 120, 40})), byPlots(plots, c.origin, Region(RECT{0, 0, 120, 40}));
    byRows.SelectFont(font);
    byPlots.SelectFont(plotted);
    // Both contexts get the same calls in the same order, so a difference in pixels can come only
    // from the font's way of drawing.
    for (DC* dc : {&byRows, &byPlots}) {
      dc->SetViewportOrg(c.viewport.x, c.viewport.y);
      const Region clip(c.clip);
      // The region applies on top of the ETO_CLIPPED box: in the last case, columns 20..59 and
      // rows 3..19 are what both leave open.
      dc->SelectClipRgn(&clip);
      dc->SetTextColor(RGB(250, 240, 90));
      dc->SetBkMode(TRANSPARENT);
      dc->ExtTextOut(4, 2, c.clipped ? ETO_CLIPPED : 0, c.clipped ? &box : nullptr, text);
    }
    // Two empty surfaces would compare equal, so ink proves that text was drawn. Pixels that are
    // neither the fill nor the full text colour prove that blending took place.
    int ink = 0, blended = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x) {
        ASSERT_EQ(rows->At(x, y), plots->At(x, y)) << c.what << " at " << x << "," << y;
        ink += rows->At(x, y) != 0x203040;
        blended += rows->At(x, y) != 0x203040 && rows->At(x, y) != ToPixel(RGB(250, 240, 90));
      }
    EXPECT_GT(ink, 50) << c.what;
    EXPECT_GT(blended, 10) << c.what << ": edges of partial coverage";
  }
}
