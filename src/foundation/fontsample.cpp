#include "foundation/fontsample.h"

#include <algorithm>
#include <vector>

#include "foundation/glyphconvert.h"
#include "foundation/glyphquranic.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "platform/dc.h"

namespace foundation {

bool ScreenGlyphsFromUtf8(std::string_view utf8, std::string& out, std::string& error) {
  const glyph::GlyphText stored = glyph::Utf8ToGlyphs(utf8);
  out.clear();
  error = stored.error;
  bool joined = false;  // whether the last letter runs into the next glyph
  for (char ch : stored.glyphs) {
    const auto g = static_cast<std::uint8_t>(ch);
    const int d = glyph::ScreenByteOf(g, joined ? glyph::Adjacency::Joined : glyph::Adjacency::Unjoined);
    if (d > 0)
      out.push_back(static_cast<char>(d));
    else if (g >= 32 && g < 128)
      out.push_back(ch);
    else if (error.empty())
      error = "glyph " + std::to_string(g) + " has no screen form";
    if (!glyph::IsStorageMark(g)) joined = glyph::JoinsNext(g);
  }
  return error.empty();
}

void UseLanguageDigits(std::string& screen, Language language) {
  if (language != Language::Arabic) return;
  auto alnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  for (std::size_t i = 0; i < screen.size();) {
    if (!alnum(screen[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < screen.size() && alnum(screen[end])) ++end;
    const bool latin = std::any_of(screen.begin() + static_cast<std::ptrdiff_t>(i),
                                   screen.begin() + static_cast<std::ptrdiff_t>(end), [](char c) { return c > '9'; });
    for (; !latin && i < end; ++i)
      if (const int arabic = glyph::ArabicDigitScreenByte(static_cast<std::uint8_t>(screen[i])); arabic > 0)
        screen[i] = static_cast<char>(arabic);
    i = end;
  }
}

std::string ScreenGlyphsFromUtf8(std::string_view utf8) {
  std::string out, error;
  ScreenGlyphsFromUtf8(utf8, out, error);
  return out;
}

int DrawGlyphLine(KxFontManager& fonts, platform::DC& dc, int x, int top, std::string_view text, int number,
                  Language language, LineColors colors) {
  KxFontRecord record;
  if (!fonts.GetFont(number, record, FontLock::No, language)) return 0;
  const int saved = dc.SaveDC();
  dc.SelectFont(record.font);
  dc.SetBkMode(platform::TRANSPARENT);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const bool rtl = language != Language::English;
  int pen = x;
  int baseX = x;
  int baseCode = 32;
  for (char ch : text) {
    const auto code = static_cast<std::uint8_t>(ch);
    const std::string_view one(&ch, 1);
    if (rtl && fonts.IsNonSpacing(code, number, language)) {
      // Marks go where the Erab data of the font puts them over the
      // glyph before them; a font without the data draws them at its top.
      const ErabPlacement p = fonts.GetErabOffsets(number, number, code, baseCode);
      int mx = baseX, my = top;
      KxFontManager::MarkPoint(p, baseX, top, record.ascent, mx, my);
      dc.SetTextColor(colors.marks);
      dc.TextOut(mx, my, one);
      continue;
    }
    const int w = record.widths[code] - record.firstCorrection - record.secondCorrection;
    if (rtl) pen -= w;
    dc.SetTextColor(colors.text);
    dc.TextOut(pen, top, one);
    baseX = pen;
    if (!rtl) pen += w;
    baseCode = code;
  }
  dc.RestoreDC(saved);
  return rtl ? x - pen : pen - x;
}

namespace {

// Sample texts written for this project.
const char* const kPersianSample = "کتابخانهٔ دیجیتال: خواندن و جستجو در ۷۵ کتاب";
const char* const kArabicSample = "بِسْمِ اللّٰهِ، قَرَأْتُ الكِتابَ فِي المَكْتَبَةِ";
const char* const kEnglishSample = "Digital library: read and search 75 books";
// Letters that differ only by dots or a hamza, side by side.
const char* const kDotsSample = "«علي على في فى أصول إلى ة ه»";
// Three dots against one (پ ب, چ ج, ژ ز, ث ت), the teeth of sheen and the
// noon beside an alef: what the smallest faces must keep apart.
const char* const kThreeDotsSample = "چاپ پژوهش ژرف ثبت دانش نان";
// Fully vowelled, for the Quranic faces (two sentences, so that the largest
// face keeps each on a row).
const char* const kVowelledSample = "هٰذَا كِتَابٌ قَرَأْنَاهُ مَعًا، وَالْعِلْمُ نُورٌ يَهْدِي مَنْ سَأَلَ عَنْهُ،";
const char* const kVowelledSample2 = "وَالصَّبْرُ مِفْتَاحُ كُلِّ خَيْرٍ.";

}  // namespace

int DrawFontSample(KxFontManager& fonts, platform::DC& dc, int width, int height, int top) {
  dc.FillSolidRect({0, 0, width, height}, platform::RGB(255, 255, 255));
  const std::string persianScreen = ScreenGlyphsFromUtf8(kPersianSample);
  const std::string arabicScreen = ScreenGlyphsFromUtf8(kArabicSample);
  // The editor fonts draw stored text as it is.
  const std::string storedPersian = glyph::Utf8ToGlyphs(kPersianSample).glyphs;
  const std::string storedArabic = glyph::Utf8ToGlyphs(kArabicSample).glyphs;
  const std::string dotsScreen = ScreenGlyphsFromUtf8(kDotsSample);
  const std::string storedDots = glyph::Utf8ToGlyphs(kDotsSample).glyphs;
  const std::string threeDotsScreen = ScreenGlyphsFromUtf8(kThreeDotsSample);
  const std::string storedThreeDots = glyph::Utf8ToGlyphs(kThreeDotsSample).glyphs;
  const std::string quranicThreeDots = glyph::QuranicText(threeDotsScreen);
  // The Quranic faces have a layout of their own for the marks.
  const std::string vowelled = glyph::QuranicText(ScreenGlyphsFromUtf8(kVowelledSample));
  const std::string vowelled2 = glyph::QuranicText(ScreenGlyphsFromUtf8(kVowelledSample2));
  const std::string quranicDots = glyph::QuranicText(dotsScreen);
  int y = 4 - top;
  const int right = width - 8;
  const platform::COLORREF grey = platform::RGB(128, 128, 128);
  // Rows outside the picture are measured, not drawn.
  auto shown = [&](int rowTop, int rowHeight) { return rowTop + 2 * rowHeight >= 0 && rowTop - rowHeight <= height; };
  // Every Persian and Arabic font but the keyboard and symbol faces: its
  // samples from the right, as many on a row as fit; the hint and menu
  // faces, which show captions rather than text, only the dots.
  for (int n = 0; n <= 94; ++n) {
    KxFontRecord r;
    if (n == 83 || !fonts.GetFontInfo(n, r, Language::Persian)) continue;
    const bool editor = n >= 71 && n <= 82;
    const bool quranic = n >= 61 && n <= 69;
    const bool captions = n >= 90;
    struct Sample {
      const std::string* text;
      Language language;
    };
    constexpr Language fa = Language::Persian;
    constexpr Language ar = Language::Arabic;
    const std::vector<Sample> samples =
        captions  ? std::vector<Sample>{{&threeDotsScreen, fa}}
        : quranic ? std::vector<Sample>{{&vowelled, ar}, {&vowelled2, ar}, {&quranicDots, ar}, {&quranicThreeDots, fa}}
        : editor
            ? std::vector<Sample>{{&storedPersian, fa}, {&storedArabic, ar}, {&storedDots, ar}, {&storedThreeDots, fa}}
            : std::vector<Sample>{{&persianScreen, fa}, {&arabicScreen, ar}, {&dotsScreen, ar}, {&threeDotsScreen, fa}};
    const std::string label = std::to_string(n);
    if (shown(y, r.height))
      DrawGlyphLine(fonts, dc, 4, y + (r.height - 13) / 2, label, 0, Language::English, {grey, grey});
    int x = right;
    for (const Sample& sample : samples) {
      const int w = fonts.GetTextWidth(*sample.text, n, sample.language);
      if (x != right && x - w < 30) {
        // Room for the marks above and below the letters.
        y += r.height + r.height / 3;
        x = right;
      }
      if (shown(y, r.height)) DrawGlyphLine(fonts, dc, x, y, *sample.text, n, sample.language);
      x -= w + r.height;
    }
    y += r.height + r.height / 3;
  }
  // English: the smallest and largest size of every face.
  for (int n = 0; n < kEnglishFontCount; ++n) {
    KxFontRecord r, next;
    fonts.GetFontInfo(n, r, Language::English);
    const bool lastOfFace = n + 1 == kEnglishFontCount || !fonts.GetFontInfo(n + 1, next, Language::English) ||
                            std::string(EnglishFontTable()[static_cast<std::size_t>(n + 1)].faceName) !=
                                EnglishFontTable()[static_cast<std::size_t>(n)].faceName;
    const bool firstOfFace = n == 0 || std::string(EnglishFontTable()[static_cast<std::size_t>(n - 1)].faceName) !=
                                           EnglishFontTable()[static_cast<std::size_t>(n)].faceName;
    if (!firstOfFace && !lastOfFace) continue;
    const std::string label =
        std::to_string(n) + "  " + EnglishFontTable()[static_cast<std::size_t>(n)].faceName + ": ";
    if (shown(y, r.height)) {
      const int w = DrawGlyphLine(fonts, dc, 4, y, label, n, Language::English, {grey, grey});
      DrawGlyphLine(fonts, dc, 4 + w, y, kEnglishSample, n, Language::English);
    }
    y += r.height + 2;
  }
  return y + top;
}

}  // namespace foundation
