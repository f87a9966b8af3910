#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "fonttestfiles.h"
#include "platform/ftfont.h"
#include "platform/fontresources.h"
#include "platform/textout.h"

using namespace platform;

namespace {

class FontFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = fonttest::TempPath("blocks.fon");
        fonttest::WriteBytes(path_, EncodeFonFile({fonttest::BlockStrike("Test Blocks", 12, 9),
                                                   fonttest::BlockStrike("Test Blocks", 20, 15)},
                                                  "BLOCKS"));
        ASSERT_EQ(AddFontResource(path_), 2);
    }
    void TearDown() override
    {
        while (RemoveFontResource(path_)) {
        }
        std::filesystem::remove(path_);
    }
    std::string path_;
};

LOGFONT Desc(const std::string& face, int height)
{
    LOGFONT lf;
    lf.lfFaceName = face;
    lf.lfHeight = height;
    return lf;
}

TEST_F(FontFileTest, StrikesAreChosenByCellHeight)
{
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

TEST_F(FontFileTest, WidthsCoverAll256Codes)
{
    auto font = FreeTypeFont::Create(Desc("Test Blocks", 12));
    for (int c = 0; c < 256; ++c) EXPECT_EQ(font->CharWidth(static_cast<std::uint8_t>(c)), c % 7 + 2) << c;
    const std::uint8_t text[] = {'a', 'b', 200};
    EXPECT_EQ(font->TextWidth(text, 3), ('a' % 7 + 2) + ('b' % 7 + 2) + (200 % 7 + 2));
}

TEST_F(FontFileTest, RemovingTheLastReferenceForgetsTheFaces)
{
    EXPECT_EQ(AddFontResource(path_), 2);
    EXPECT_TRUE(RemoveFontResource(path_));
    EXPECT_FALSE(FontResources::Instance().Find("Test Blocks").empty());
    EXPECT_TRUE(RemoveFontResource(path_));
    EXPECT_TRUE(FontResources::Instance().Find("Test Blocks").empty());
    EXPECT_FALSE(RemoveFontResource(path_));
    EXPECT_EQ(AddFontResource(path_), 2);
}

TEST(FontResourcesTest, UnreadableFilesAddNothing)
{
    const std::string path = fonttest::TempPath("junk.fon");
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'M', 'Z', 1, 2, 3},
          std::vector<std::uint8_t>(300, 0xFF)}) {
        fonttest::WriteBytes(path, bytes);
        EXPECT_EQ(AddFontResource(path), 0);
    }
    EXPECT_EQ(AddFontResource("/nonexistent/font.fon"), 0);
    std::filesystem::remove(path);
}

TEST(FontResourcesTest, TruncatedFontFilesAddNothingOrDrawSafely)
{
    const std::vector<std::uint8_t> whole =
        EncodeFonFile({fonttest::BlockStrike("Cut Blocks", 12, 9)}, "CUT");
    const std::string path = fonttest::TempPath("cut.fon");
    for (std::size_t keep : {whole.size() / 4, whole.size() / 2, whole.size() - 40}) {
        fonttest::WriteBytes(path, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(keep)));
        if (AddFontResource(path) > 0) {
            auto font = FreeTypeFont::Create(Desc("Cut Blocks", 12));
            for (int c = 0; c < 256; ++c) font->Glyph(static_cast<std::uint8_t>(c));
            RemoveFontResource(path);
        }
    }
    std::filesystem::remove(path);
}

TEST_F(FontFileTest, TextIsDrawnWithColoursModesAndAlignment)
{
    auto font = FreeTypeFont::Create(Desc("Test Blocks", 12));
    std::vector<std::uint32_t> pixels(40 * 20, 0x123456);
    TextTarget t{pixels.data(), 40, 20, 40, 0, 0, 40, 20};
    TextStyle style;
    style.textColor = 0xFF0000;
    style.bkColor = 0x00FF00;
    style.background = Background::Opaque;
    // 'A' (65) is 4 pixels wide with ink in columns 0..2, rows 5..8 of the cell.
    EXPECT_EQ(DrawText8(t, *font, 10, 2, "A", style), 4);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 40 + x)]; };
    EXPECT_EQ(at(10, 7), 0xFF0000u);
    EXPECT_EQ(at(12, 10), 0xFF0000u);
    EXPECT_EQ(at(13, 10), 0x00FF00u);  // background inside the cell
    EXPECT_EQ(at(10, 2), 0x00FF00u);
    EXPECT_EQ(at(14, 10), 0x123456u);  // outside the cell
    EXPECT_EQ(at(10, 14), 0x123456u);

    std::fill(pixels.begin(), pixels.end(), 0x123456);
    style.background = Background::Transparent;
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Baseline;
    DrawText8(t, *font, 30, 15, "A", style);
    EXPECT_EQ(at(26, 14), 0xFF0000u);
    EXPECT_EQ(at(28, 11), 0xFF0000u);
    EXPECT_EQ(at(29, 14), 0x123456u);
    EXPECT_EQ(at(26, 15), 0x123456u);
}

TEST_F(FontFileTest, ClippingKeepsDrawingInsideTheBox)
{
    auto font = FreeTypeFont::Create(Desc("Test Blocks", 20));
    std::vector<std::uint32_t> pixels(30 * 30, 0);
    TextTarget t{pixels.data(), 30, 30, 30, 0, 0, 30, 30};
    TextStyle style;
    style.textColor = 0xFFFFFF;
    style.background = Background::Transparent;
    TextBox box{0, 0, 12, 30};
    const int dx[] = {10, 10, 10};
    EXPECT_EQ(DrawText8(t, *font, -5, -3, "AAA", style, dx, BoxUse::Clip, &box), 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 12; x < 30; ++x) ASSERT_EQ(pixels[static_cast<std::size_t>(y * 30 + x)], 0u) << x << "," << y;
    EXPECT_EQ(pixels[static_cast<std::size_t>(9 * 30 + 5)], 0xFFFFFFu);
}

TEST(FontFallbackTest, UnknownFacesComeFromTheSystem)
{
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

TEST(FontFallbackTest, PointFontsScaleWithTheDevice)
{
    LOGFONT lf = Desc("Times New Roman", 0);
    auto screen = FreeTypeFont::CreatePoint(lf, 120, 96);
    auto printer = FreeTypeFont::CreatePoint(lf, 120, 600);
    EXPECT_EQ(screen->PixelsPerEm(), 16);
    EXPECT_EQ(printer->PixelsPerEm(), 100);
    EXPECT_NEAR(printer->CharWidth('M') * 96.0 / 600.0, screen->CharWidth('M'), 2.0);
}

}  // namespace
