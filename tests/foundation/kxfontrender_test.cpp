// Lines of Persian, Arabic and English drawn through the font manager with
// the fonts the build generates, checked by metrics, by the pixels that
// matter (joins, marks above and below) and against small golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/fonttable.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphquranic.h"
#include "foundation/fontsample.h"
#include "foundation/libraryfontmanager.h"
#include "platform/dc.h"
#include "foundation/datafilename.h"
#include "inkpieces.h"

namespace {

constexpr platform::Pixel kPaper = 0xFFFFFF;
constexpr platform::Pixel kInk = 0x000000;
constexpr platform::Pixel kMark = 0xFF0000;

// A bitmap with a memory DC on it, as the program draws off screen.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), bitmap_(platform::Bitmap::Create(w, h)) {
    bitmap_->Fill(kPaper);
    dc_.SelectBitmap(bitmap_);
  }
  platform::DC& Dc() { return dc_; }
  platform::Pixel At(int x, int y) const { return bitmap_->At(x, y); }
  bool AnyIn(int l, int t, int r, int b, platform::Pixel color) const {
    for (int y = std::max(0, t); y < std::min(h_, b); ++y)
      for (int x = std::max(0, l); x < std::min(w_, r); ++x)
        if (At(x, y) == color) return true;
    return false;
  }
  // '#' text, '+' marks, '.' paper: a picture a person can read in a diff.
  std::string Picture() const {
    std::string s;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) s += At(x, y) == kInk ? '#' : At(x, y) == kMark ? '+' : '.';
      s += '\n';
    }
    return s;
  }
  int Width() const { return w_; }
  int Height() const { return h_; }

 private:
  int w_, h_;
  std::shared_ptr<platform::Bitmap> bitmap_;
  platform::DC dc_;
};

class FontRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts_ = std::make_unique<foundation::LibraryFontManager>(TAVELON_LIBRARY_DIR);
    ASSERT_TRUE(fonts_->OpenErabData()) << "fonts not generated in " << TAVELON_LIBRARY_DIR;
  }
  void TearDown() override { fonts_->FreeFonts(); }

  int Draw(Canvas& c, const std::string& glyphs, int font, foundation::Language language, int top = 2) {
    const bool rtl = language != foundation::Language::English;
    return foundation::DrawGlyphLine(*fonts_, c.Dc(), rtl ? c.Width() - 2 : 2, top, glyphs, font, language,
                                     {platform::RGB(0, 0, 0), platform::RGB(255, 0, 0)});
  }

  // One screen byte of a Persian font, drawn alone.
  std::string Picture(int code, int font) {
    Canvas c(120, 64);
    Draw(c, std::string(1, static_cast<char>(code)), font, foundation::Language::Persian);
    return c.Picture();
  }

  void ExpectGolden(const Canvas& c, const std::string& name) {
    const std::string path = std::string(std::getenv("TAVELON_SOURCE_DIR") ? std::getenv("TAVELON_SOURCE_DIR") : ".") +
                             "/tests/foundation/golden/" + name + ".txt";
    if (std::getenv("TAVELON_UPDATE_GOLDEN")) std::ofstream(path) << c.Picture();
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no golden image " << path << " (TAVELON_UPDATE_GOLDEN=1 writes it)";
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(c.Picture(), golden.str()) << "drawing differs from " << path;
  }

  std::unique_ptr<foundation::LibraryFontManager> fonts_;
};

TEST_F(FontRenderTest, FontsHaveTheTablesMetrics) {
  struct Case {
    int number, language;
  } cases[] = {{0, 0}, {8, 1}, {16, 0}, {61, 0}, {70, 0}, {83, 0}, {95, 0}, {0, 2}, {45, 2}, {81, 2}};
  for (const Case& c : cases) {
    KxFontRecord r;
    ASSERT_TRUE(fonts_->GetFont(c.number, r, foundation::FontLock::No, *foundation::LanguageFromStored(c.language)));
    const platform::TEXTMETRIC m = r.font->Metrics();
    EXPECT_TRUE(r.font->IsBitmap()) << c.number;
    if (r.height > 0) {
      EXPECT_EQ(m.tmHeight, r.height) << c.number;
    }
    EXPECT_EQ(m.tmAscent, r.ascent) << c.number;
    EXPECT_GT(r.widths[32], 0) << c.number;
    for (int code = 0; code < 256; ++code) EXPECT_GE(r.widths[code], 1);
  }
  EXPECT_TRUE(fonts_->LastError().empty()) << fonts_->LastError();
}

TEST_F(FontRenderTest, PersianLineIsJoinedAndMeasuredAsDrawn) {
  const std::string word = foundation::ScreenGlyphsFromUtf8("سلام");
  Canvas c(120, 34);
  const int width = Draw(c, word, 3, foundation::Language::Persian);
  EXPECT_EQ(width, fonts_->GetTextWidth(word, 3, foundation::Language::Persian));
  KxFontRecord r;
  fonts_->GetFont(3, r, foundation::FontLock::No, foundation::Language::Persian);
  // Seen joins lam: ink on the baseline rows runs across the boundary of their cells.
  const int seenLeft = c.Width() - 2 - r.widths[static_cast<unsigned char>(word[0])];
  const int baseline = 2 + r.ascent;
  EXPECT_TRUE(c.AnyIn(seenLeft - 1, baseline - 3, seenLeft, baseline + 1, kInk));
  EXPECT_TRUE(c.AnyIn(seenLeft, baseline - 3, seenLeft + 1, baseline + 1, kInk));
  // Nothing is drawn left of the measured width.
  EXPECT_FALSE(c.AnyIn(0, 0, c.Width() - 2 - width - 1, c.Height(), kInk));
  ExpectGolden(c, "persian_salam_font3");
}

TEST_F(FontRenderTest, ArabicMarksSitAboveAndBelowTheirLetters) {
  KxFontRecord r;
  fonts_->GetFont(5, r, foundation::FontLock::No, foundation::Language::Arabic);
  const int baseline = 10 + r.ascent;
  {
    Canvas c(60, 60);
    Draw(c, foundation::ScreenGlyphsFromUtf8("بَ"), 5, foundation::Language::Arabic, 10);
    EXPECT_TRUE(c.AnyIn(0, 0, 60, baseline - 4, kMark));
    EXPECT_FALSE(c.AnyIn(0, baseline, 60, 60, kMark));
  }
  {
    Canvas c(60, 60);
    Draw(c, foundation::ScreenGlyphsFromUtf8("بِ"), 5, foundation::Language::Arabic, 10);
    EXPECT_TRUE(c.AnyIn(0, baseline + 1, 60, 60, kMark));
    EXPECT_FALSE(c.AnyIn(0, 0, 60, baseline, kMark));
  }
  Canvas c(200, 56);
  const std::string line = foundation::ScreenGlyphsFromUtf8("قَرَأْتُ الكِتابَ");
  Draw(c, line, 5, foundation::Language::Arabic, 10);
  EXPECT_EQ(fonts_->GetTextWidth(line, 5, foundation::Language::Arabic),
            fonts_->GetTextWidth(foundation::ScreenGlyphsFromUtf8("قرأت الكتاب"), 5, foundation::Language::Arabic));
  ExpectGolden(c, "arabic_qaratu_font5");
}

TEST_F(FontRenderTest, EveryMarkStandsApartFromTheLetterItSitsOn) {
  // A mark that touches its letter, at a corner too, reads as part of it:
  // the fatha lay on the tatweel of «ـَم» and on the head of a final ع
  // standing alone («ضاعَ»), and met the head of an isolated feh.
  const char* const words[] = {"ـَ", "ـِ", "ـُ", "ـً", "ـّ", "ـْ", "ضاعَ", "عَ", "عِ", "فوقَ", "فَ", "كمثلِ", "غيثٍ", "بَ"};
  for (int font = 0; font <= 69; ++font) {
    const bool quranic = font >= 61;
    for (const char* word : words) {
      std::string text = foundation::ScreenGlyphsFromUtf8(word);
      if (quranic) text = glyph::QuranicText(text);
      // Room on the right for a slanted face's overhang, which the font
      // manager takes off every advance.
      Canvas c(140, 90);
      foundation::DrawGlyphLine(*fonts_, c.Dc(), c.Width() - 30, 20, text, font, foundation::Language::Arabic,
                                {platform::RGB(0, 0, 0), platform::RGB(255, 0, 0)});
      int markPixels = 0, touching = 0;
      for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
          if (c.At(x, y) != kMark) continue;
          ++markPixels;
          touching += c.AnyIn(x - 1, y - 1, x + 2, y + 2, kInk);
        }
      EXPECT_GT(markPixels, 0) << "font " << font << ": no mark drawn in " << word;
      EXPECT_EQ(touching, 0) << "font " << font << ": the mark meets its letter in " << word << "\n" << c.Picture();
    }
  }
}

TEST_F(FontRenderTest, EveryMarkCellStartsWithItsInk) {
  // The Erab data places a mark by its ink, from the top-left corner of
  // its cell: a blank first row set the mark a row lower, onto its letter,
  // and a blank first column off its letter's centre.
  for (int font = 0; font <= 69; ++font) {
    KxFontRecord record;
    ASSERT_TRUE(fonts_->GetFont(font, record, foundation::FontLock::No, foundation::Language::Persian));
    const foundation::FarsiFontRow& row = foundation::FarsiFontTable()[static_cast<std::size_t>(font)];
    for (int code = row.markLow; code <= row.markHigh; ++code) {
      Canvas c(80, 80);
      c.Dc().SelectFont(record.font);
      c.Dc().SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
      c.Dc().SetTextColor(platform::RGB(0, 0, 0));
      c.Dc().SetBkMode(platform::TRANSPARENT);
      const char glyph = static_cast<char>(code);
      c.Dc().TextOut(10, 10, std::string_view(&glyph, 1));
      if (!c.AnyIn(0, 0, c.Width(), c.Height(), kInk)) continue;  // a code the face leaves blank
      EXPECT_TRUE(c.AnyIn(0, 10, c.Width(), 11, kInk)) << "font " << font << ", mark " << code << ": blank top row";
      EXPECT_TRUE(c.AnyIn(10, 0, 11, c.Height(), kInk))
          << "font " << font << ", mark " << code << ": blank first column";
    }
  }
}

TEST_F(FontRenderTest, QuranicFacesPlaceTheMarksOfFullyVowelledText) {
  // Each mark over or under its letter in every Quranic face; the letters
  // whose screen bytes the marks took are drawn from their new places.
  struct Case {
    const char* utf8;
    bool above, below;
  };
  const Case cases[] = {
      {"بَ", true, false}, {"بُ", true, false}, {"بِ", false, true}, {"بً", true, false}, {"بٍ", false, true},
      {"بّ", true, false}, {"بْ", true, false}, {"بِّ", true, false}, {"بَّ", true, false}, {"هٰ", true, false},
  };
  for (int font = 61; font <= 69; ++font) {
    KxFontRecord r;
    ASSERT_TRUE(fonts_->GetFont(font, r, foundation::FontLock::No, foundation::Language::Arabic));
    const int baseline = 10 + r.ascent;
    for (const Case& k : cases) {
      const std::string text = glyph::QuranicText(foundation::ScreenGlyphsFromUtf8(k.utf8));
      ASSERT_EQ(text.size(), 2u) << k.utf8;
      Canvas c(80, 90);
      Draw(c, text, font, foundation::Language::Arabic, 10);
      EXPECT_EQ(c.AnyIn(0, 0, 80, baseline - 2, kMark), k.above) << "font " << font << ": " << k.utf8;
      EXPECT_EQ(c.AnyIn(0, baseline + 1, 80, 90, kMark), k.below) << "font " << font << ": " << k.utf8;
    }
    // Marks take no width; yeh, thal and kashida draw from their new bytes.
    const std::string plain = glyph::QuranicText(foundation::ScreenGlyphsFromUtf8("بيذ ـ"));
    EXPECT_EQ(fonts_->GetTextWidth(glyph::QuranicText(foundation::ScreenGlyphsFromUtf8("بَيْذُ ـ")), font,
                                   foundation::Language::Arabic),
              fonts_->GetTextWidth(plain, font, foundation::Language::Arabic));
    for (const char g : plain) {
      if (g == ' ') continue;
      Canvas c(80, 90);
      Draw(c, std::string(1, g), font, foundation::Language::Arabic, 10);
      EXPECT_TRUE(c.AnyIn(0, 0, 80, 90, kInk)) << "font " << font << ": byte " << int(static_cast<unsigned char>(g));
    }
  }
}

TEST_F(FontRenderTest, LettersThatDifferByDotsOrHamzaAreDrawnApart) {
  // Screen bytes of letters that differ only by dots or a hamza, each group
  // in every form it has (dual-joining letters four, the others two).
  struct Group {
    std::vector<int> letters;
    int forms;
  };
  const Group groups[] = {
      {{0xF0, 0xF4}, 2},              // Arabic yeh, alef maksura
      {{0x1E, 0x22, 0x24}, 2},        // alef, with hamza above, with hamza below
      {{0x5A, 0xEB}, 2},              // heh, teh marbuta (isolated, final)
      {{0x41, 0x45, 0x49, 0x4D}, 4},  // beh, peh, teh, theh
      {{0x51, 0x5E, 0x62, 0x55}, 4},  // jeem, hah, khah, tcheh
      {{0xAC, 0xB5}, 2},              // dal, thal
      {{0xDF, 0xE1, 0xE3}, 2},        // reh, zain, jeh
      {{0x66, 0x6A}, 4},              // seen, sheen
      {{0x6E, 0x72}, 4},              // sad, dad
      {{0x76, 0x7A}, 4},              // tah, zah
      {{0x80, 0x90}, 4},              // ain, ghain
      {{0xE5, 0xE7}, 2},              // waw, waw with hamza
  };
  for (int font = 0; font < foundation::kFarsiFontCount; ++font) {
    // The editor fonts draw the storage layout; the symbol face no letters.
    if ((font >= 71 && font <= 82) || font == 95) continue;
    for (const Group& g : groups) {
      for (int form = 0; form < g.forms; ++form) {
        // Each letter drawn once, then compared with every other of its group.
        std::vector<std::string> pictures;
        for (const int letter : g.letters) pictures.push_back(Picture(letter + form, font));
        for (std::size_t i = 0; i < g.letters.size(); ++i) {
          for (std::size_t j = i + 1; j < g.letters.size(); ++j) {
            EXPECT_NE(pictures[i], pictures[j])
                << "font " << font << ": screen bytes " << g.letters[i] + form << " and " << g.letters[j] + form;
          }
        }
      }
    }
  }
}

TEST_F(FontRenderTest, ArabicDigitsKeepTheirArabicShapes) {
  // Screen bytes of ٤ ٥ ٦ against the Persian ۴ ۵ ۶ that the ASCII digits draw.
  const std::pair<char, int> digits[] = {{'4', 0xDC}, {'5', 0xDD}, {'6', 0xDE}};
  for (int font = 0; font < foundation::kFarsiFontCount; ++font) {
    // The editor fonts draw the storage layout; the symbol face no digits of its own.
    if ((font >= 71 && font <= 82) || font == 95) continue;
    for (const auto& [persian, arabic] : digits)
      EXPECT_NE(Picture(persian, font), Picture(arabic, font)) << "font " << font << ": digit " << persian;
  }
}

TEST_F(FontRenderTest, TheListTickFitsTheColumnBeforeItsRowsText) {
  // Rows of the group and address lists: the tick, then the text from ten
  // pixels in. In the list fonts the tick draws and leaves a gap.
  for (int font : {1, 2}) {
    KxFontRecord r;
    ASSERT_TRUE(fonts_->GetFont(font, r, foundation::FontLock::No, foundation::Language::Persian));
    const int width = fonts_->GetTextWidth("\xF3", font, foundation::Language::Persian);
    EXPECT_GT(width, 3) << font;
    EXPECT_LE(width, 8) << font;
    Canvas c(40, 40);
    Draw(c, "\xF3", font, foundation::Language::Persian);
    EXPECT_TRUE(c.AnyIn(0, 0, c.Width(), c.Height(), kInk)) << font;
    EXPECT_FALSE(c.AnyIn(0, 0, c.Width() - 2 - 9, c.Height(), kInk)) << font << ": ink past nine pixels";
  }
}

TEST_F(FontRenderTest, ThreeDotLettersShowMoreDotsThanTheirOneDotPartners) {
  // Screen bytes of the three-dot letters and their partners, in every form:
  // پ/ب, چ/ج, ژ/ز, ث/ت.
  struct Pair {
    int three, partner, forms;
  };
  const Pair pairs[] = {{0x45, 0x41, 4}, {0x55, 0x51, 4}, {0xE3, 0xE1, 2}, {0x4D, 0x49, 4}};
  // The dots beside the letter's body (its largest piece), as pieces that
  // meet at most at a corner: three dots melted into one blob count once.
  auto dots = [&](int code, int font) {
    Canvas c(120, 64);
    Draw(c, std::string(1, static_cast<char>(code)), font, foundation::Language::Persian);
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(c.Width() * c.Height()));
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) ink[static_cast<std::size_t>(y * c.Width() + x)] = c.At(x, y) == kInk;
    const auto pieces = fontgen::InkPieces(ink, c.Width(), c.Height(), 1);
    if (pieces.size() < 2) return 0;
    const auto body = std::max_element(pieces.begin(), pieces.end(),
                                       [](const auto& a, const auto& b) { return a.size() < b.size(); });
    for (std::size_t k : *body) ink[k] = 0;
    return static_cast<int>(fontgen::InkPieces(ink, c.Width(), c.Height(), 1, false).size());
  };
  for (int font = 0; font < foundation::kFarsiFontCount; ++font) {
    // The editor fonts draw the storage layout; the symbol face no letters.
    if ((font >= 71 && font <= 82) || font == 95) continue;
    for (const Pair& p : pairs)
      for (int form = 0; form < p.forms; ++form) {
        const int three = dots(p.three + form, font), one = dots(p.partner + form, font);
        EXPECT_GE(three, 2) << "font " << font << ": screen byte " << p.three + form;
        EXPECT_GT(three, one) << "font " << font << ": screen bytes " << p.three + form << " and " << p.partner + form;
      }
  }
}

// Yeh with hamza above where it joins the next letter (ئـ) is a tooth with
// the hamza on it: the yeh's two dots are no part of it. Pieces of ink that
// start under the baseline are dots below; the joined yeh has them, the
// joined yeh with hamza none, in every face.
TEST_F(FontRenderTest, AJoinedYehWithHamzaHasNoDotsBelowItsTooth) {
  auto dotsBelow = [&](int code, int font) {
    KxFontRecord r;
    EXPECT_TRUE(fonts_->GetFont(font, r, foundation::FontLock::No, foundation::Language::Persian));
    const int baseline = 2 + r.ascent;
    Canvas c(120, 64);
    Draw(c, std::string(1, static_cast<char>(code)), font, foundation::Language::Persian);
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(c.Width() * c.Height()));
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) ink[static_cast<std::size_t>(y * c.Width() + x)] = c.At(x, y) == kInk;
    int below = 0;
    for (const auto& piece : fontgen::InkPieces(ink, c.Width(), c.Height(), 1, false))
      below += static_cast<int>(*std::min_element(piece.begin(), piece.end())) / c.Width() > baseline;
    return below;
  };
  // Screen bytes of the joined yeh and of yeh with hamza, medial and initial.
  const std::pair<int, int> forms[] = {{0xB3, 0xBB}, {0xB4, 0xBC}};
  int checked = 0;
  for (int font = 0; font < foundation::kFarsiFontCount; ++font) {
    // The editor fonts draw the storage layout; the symbol face no letters.
    if ((font >= 71 && font <= 82) || font == 95) continue;
    const bool quranic = font >= 61 && font <= 69;
    for (const auto& [yeh, withHamza] : forms) {
      const int y = quranic ? glyph::QuranicByteOfScreen(static_cast<std::uint8_t>(yeh)) : yeh;
      const int h = quranic ? glyph::QuranicByteOfScreen(static_cast<std::uint8_t>(withHamza)) : withHamza;
      ASSERT_GT(y, 0);
      ASSERT_GT(h, 0);
      EXPECT_GE(dotsBelow(y, font), 1) << "font " << font << ": the yeh's dots, screen byte " << y;
      EXPECT_EQ(dotsBelow(h, font), 0) << "font " << font << ": screen byte " << h << "\n" << Picture(h, font);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

TEST_F(FontRenderTest, OneLineEditFontsDrawTheQueryOperators) {
  // The query edit shows what its operator buttons typed: each operator
  // glyph of the one-line edit fonts is a spacing sign with ink of its own.
  const std::string word = foundation::ScreenGlyphsFromUtf8("علم");
  for (int font = 84; font <= 88; ++font) {
    ASSERT_EQ(foundation::FarsiFontTable()[static_cast<std::size_t>(font)].faceName, std::string("Zendar Edit 1Line"));
    std::vector<std::string> pictures;
    for (const glyph::QueryOperatorGlyph& op : glyph::QueryOperatorGlyphs()) {
      Canvas c(60, 40);
      const int width = Draw(c, std::string(1, static_cast<char>(op.glyph)), font, foundation::Language::Persian);
      EXPECT_GT(width, 0) << "font " << font << ": operator glyph " << int{op.glyph} << " takes no room";
      EXPECT_TRUE(c.AnyIn(0, 0, c.Width(), c.Height(), kInk))
          << "font " << font << ": operator glyph " << int{op.glyph} << " has no ink";
      for (const std::string& earlier : pictures)
        EXPECT_NE(c.Picture(), earlier) << "font " << font << ": operator glyph " << int{op.glyph};
      pictures.push_back(c.Picture());
      // Between two words it widens the line by its own room.
      Canvas line(200, 40);
      const int alone = Draw(line, word + word, font, foundation::Language::Persian);
      Canvas withOp(200, 40);
      EXPECT_EQ(Draw(withOp, word + static_cast<char>(op.glyph) + word, font, foundation::Language::Persian),
                alone + width)
          << "font " << font << ": operator glyph " << int{op.glyph};
    }
  }
}

TEST_F(FontRenderTest, TheKeyCaptionFaceDrawsEveryCaptionOfEveryLayout) {
  // The on-screen keyboard draws its captions in font 89: no caption of a
  // letter, digit or sign may come out blank or without room. (The marks'
  // and the non-joiner's are no spacing glyphs.)
  constexpr int kCaptionFont = 89;
  for (int layout = 0; layout < 6; ++layout)
    for (const auto& record : glyph::KeyLabels(layout)) {
      const glyph::GlyphRow* row = record[0] ? glyph::ScreenRow(record[0]) : nullptr;
      if (!row || row->kind == glyph::GlyphKind::Mark || row->kind == glyph::GlyphKind::Zwnj) continue;
      Canvas c(60, 40);
      const int width =
          Draw(c, std::string(1, static_cast<char>(record[0])), kCaptionFont, foundation::Language::Persian);
      EXPECT_GT(width, 0) << "layout " << layout << ": caption glyph " << int{record[0]} << " takes no room";
      EXPECT_TRUE(c.AnyIn(0, 0, c.Width(), c.Height(), kInk))
          << "layout " << layout << ": caption glyph " << int{record[0]} << " has no ink";
    }
}

TEST_F(FontRenderTest, EnglishLineIsMeasuredAsDrawn) {
  Canvas c(140, 20);
  const std::string text = "Tavelon 75";
  const int width = Draw(c, text, 14, foundation::Language::English);
  EXPECT_EQ(width, fonts_->GetTextWidth(text, 14, foundation::Language::English));
  KxFontRecord r;
  fonts_->GetFont(14, r, foundation::FontLock::No, foundation::Language::English);
  EXPECT_GT(r.widths['W'], r.widths['i']);
  EXPECT_FALSE(c.AnyIn(2 + width + 1, 0, c.Width(), c.Height(), kInk));
  ExpectGolden(c, "english_font14");
}

}  // namespace

#include "foundation/glyphtable.h"
#include "foundation/fontdatafiles.h"
#include "foundation/printfacetable.h"
#include "fontplan.h"
#include "platform/fontresources.h"
#include "sourceface.h"

namespace {

std::string LibraryDataFile(int number) {
  return std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + foundation::DataFileLeaf(number);
}

TEST(PrintFonts, EveryPrintFontIsATrueTypeFaceOfItsName) {
  for (int i = 0; i < foundation::kPrintFontCount; ++i) {
    const std::string path = LibraryDataFile(foundation::PrintFontDataFile(i));
    ASSERT_EQ(platform::AddFontResource(path), 1) << path;
  }
  for (int face : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 13}) {
    const char* name = foundation::PrintFaceTable()[static_cast<std::size_t>(face)].name;
    EXPECT_FALSE(platform::FontResources::Instance().Find(name).empty()) << name;
  }
  // The print layout's letters have glyphs in the Persian faces, and the
  // marks (shadda with a vowel too, which no source face has a form for
  // where the vowel is below) glyphs without advance.
  platform::LOGFONT lf;
  lf.lfFaceName = "ZendarLotus";
  auto lotus = platform::FreeTypeFont::CreatePoint(lf, 120, 254);
  EXPECT_FALSE(lotus->IsBitmap());
  int letters = 0;
  for (const glyph::GlyphRow& row : glyph::GlyphRows()) {
    const int p = row.printByte();
    if (p < 32 || p > 255) continue;
    // The word ligatures exist only in faces that have them (Amiri).
    if (row.kind == glyph::GlyphKind::Letter && row.role != glyph::GlyphRole::ShapeOnly) {
      EXPECT_NE(lotus->GlyphIndex(static_cast<std::uint8_t>(p)), 0u) << row.name;
      EXPECT_GT(lotus->CharWidth(static_cast<std::uint8_t>(p)), 0) << row.name;
      ++letters;
    }
  }
  EXPECT_GT(letters, 100);
  for (const char* name :
       {"ZendarLotus", "ZendarTraffic", "ZendarKoodak", "ZendarYaghout", "ZendarBadr", "ZendarTitr"}) {
    lf.lfFaceName = name;
    auto face = platform::FreeTypeFont::CreatePoint(lf, 120, 254);
    for (const glyph::GlyphRow& row : glyph::GlyphRows()) {
      const int p = row.printByte();
      if (p < 32 || p > 255 || row.kind != glyph::GlyphKind::Mark) continue;
      EXPECT_NE(face->GlyphIndex(static_cast<std::uint8_t>(p)), 0u) << name << ": " << row.name;
      EXPECT_EQ(face->CharWidth(static_cast<std::uint8_t>(p)), 0) << name << ": " << row.name;
    }
  }
  // The Persian and Arabic faces draw ٤ ٥ ٦ apart from the Persian ۴ ۵ ۶
  // that the ASCII digits print as.
  for (const char* name :
       {"ZendarLotus", "ZendarTraffic", "ZendarKoodak", "ZendarYaghout", "ZendarBadr", "ZendarTitr"}) {
    lf.lfFaceName = name;
    auto face = platform::FreeTypeFont::CreatePoint(lf, 120, 254);
    for (const auto& [persian, arabic] : {std::pair{'4', 0xDC}, std::pair{'5', 0xDD}, std::pair{'6', 0xDE}}) {
      const platform::GlyphImage a = face->Glyph(static_cast<std::uint8_t>(persian));
      const platform::GlyphImage b = face->Glyph(static_cast<std::uint8_t>(arabic));
      EXPECT_FALSE(a.width == b.width && a.rows == b.rows && a.coverage == b.coverage) << name << ": digit " << persian;
      EXPECT_GT(b.width, 0) << name << ": digit " << persian;
    }
  }
  lf.lfFaceName = "PrnTimes";
  auto times = platform::FreeTypeFont::CreatePoint(lf, 120, 254);
  EXPECT_GT(times->CharWidth('M'), times->CharWidth('i'));
  for (int i = 0; i < foundation::kPrintFontCount; ++i)
    platform::RemoveFontResource(LibraryDataFile(foundation::PrintFontDataFile(i)));
}

// The print faces' yeh with hamza above, medial and initial, is the tooth
// with the hamza on it: no contour of it lies under the baseline, where
// the joined yeh's dots do.
TEST(PrintFonts, AJoinedYehWithHamzaPrintsWithoutDotsBelow) {
  const auto dotsBelow = [](const fontgen::SourceFace& face, int code) {
    fontgen::SourceFace::Outline o;
    if (!face.UnscaledOutline(0xF000 + static_cast<char32_t>(code), o)) return -1;
    int below = 0;
    for (std::size_t k = 0, first = 0; k < o.ends.size(); first = static_cast<std::size_t>(o.ends[k++]) + 1) {
      const auto last = static_cast<std::size_t>(o.ends[k]);
      below += *std::max_element(o.y.begin() + static_cast<long>(first), o.y.begin() + static_cast<long>(last) + 1) < 0;
    }
    return below;
  };
  const auto printByte = [](char32_t cp, glyph::GlyphForm form) {
    for (const glyph::GlyphRow& row : glyph::GlyphRows())
      if (row.cp == cp && row.cp2 == 0 && row.form == form && row.kind == glyph::GlyphKind::Letter &&
          row.role != glyph::GlyphRole::ArabicReading)
        return row.printByte();
    return -1;
  };
  int checked = 0;
  for (std::size_t i = 0; i < fontgen::PrintFaces().size(); ++i) {
    if (!fontgen::PrintFaces()[i].glyphEncoding) continue;
    const fontgen::SourceFace face(LibraryDataFile(foundation::PrintFontDataFile(static_cast<int>(i))),
                                   fontgen::Hinting::Outline);
    for (const glyph::GlyphForm form : {glyph::GlyphForm::Medi, glyph::GlyphForm::Init}) {
      SCOPED_TRACE(fontgen::PrintFaces()[i].faceName + (form == glyph::GlyphForm::Medi ? " medial" : " initial"));
      const int yeh = printByte(0x6CC, form), withHamza = printByte(0x626, form);
      ASSERT_GE(yeh, 32);
      ASSERT_GE(withHamza, 32);
      EXPECT_GE(dotsBelow(face, yeh), 1) << "the yeh's dots";
      EXPECT_EQ(dotsBelow(face, withHamza), 0);
      ++checked;
    }
  }
  EXPECT_GE(checked, 2 * 9);
}

// A shadda with a vowel prints at the height of the shadda alone in every
// print face of the glyph codes, whether the face has a form of its own
// for the two or they are stacked: the vowel over it or under it, never
// the shadda moved.
TEST(PrintFonts, AShaddaWithAVowelSitsWhereTheShaddaAlonePrints) {
  const auto extent = [](const fontgen::SourceFace& face, int code) {
    fontgen::SourceFace::Outline o;
    EXPECT_TRUE(face.UnscaledOutline(0xF000 + static_cast<char32_t>(code), o) && !o.y.empty())
        << face.Path() << ": code " << code;
    const auto [bottom, top] = std::minmax_element(o.y.begin(), o.y.end());
    return o.y.empty() ? std::pair<long, long>{0, 0} : std::pair<long, long>{*bottom, *top};
  };
  int shadda = -1;
  for (const glyph::GlyphRow& row : glyph::GlyphRows())
    if (row.kind == glyph::GlyphKind::Mark && row.cp == 0x0651 && row.cp2 == 0) shadda = row.printByte();
  ASSERT_GE(shadda, 32);
  int checked = 0;
  for (std::size_t i = 0; i < fontgen::PrintFaces().size(); ++i) {
    if (!fontgen::PrintFaces()[i].glyphEncoding) continue;
    const fontgen::SourceFace face(LibraryDataFile(foundation::PrintFontDataFile(static_cast<int>(i))),
                                   fontgen::Hinting::Outline);
    const auto [bottom, top] = extent(face, shadda);
    const long near = (top - bottom) / 8;
    for (const glyph::GlyphRow& row : glyph::GlyphRows()) {
      const int p = row.printByte();
      if (p < 32 || p > 255 || row.kind != glyph::GlyphKind::Mark || row.cp != 0x0651 || row.cp2 == 0) continue;
      SCOPED_TRACE(fontgen::PrintFaces()[i].faceName + ": " + row.name);
      const auto [b, t] = extent(face, p);
      if (row.cp2 == 0x0650 || row.cp2 == 0x064D) {
        EXPECT_NEAR(t, top, near) << "the shadda's top";
        EXPECT_LT(b, bottom - near) << "the vowel under the shadda";
      } else {
        EXPECT_NEAR(b, bottom, near) << "the shadda's foot";
        EXPECT_GT(t, top + near) << "the vowel over the shadda";
      }
      ++checked;
    }
  }
  EXPECT_GE(checked, 5 * 9);
}

}  // namespace
