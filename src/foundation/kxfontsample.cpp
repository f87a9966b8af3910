/*
 * Turns sample texts into screen glyph bytes, draws them glyph by glyph and fills a target bitmap
 * with rows of font samples. Text passes through two stages: UTF-8 becomes stored glyphs, then
 * screen bytes, which the line drawer places with the font manager's widths and mark offsets. The
 * line drawer returns the width it used, and the sheet relies on that to set the next piece on the
 * same row. Vertical position is a running y that the sheet alone advances.
 */
#include "foundation/kxfontsample.h"

#include <algorithm>

#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

std::string KxScreenGlyphsFromUtf8(std::string_view utf8)
{
    const glyph::GlyphText stored = glyph::Utf8ToGlyphs(utf8);
    std::string out;
    bool joined = false;  // whether the last letter runs into the next glyph
    for (char ch : stored.glyphs) {
        const auto g = static_cast<std::uint8_t>(ch);
        const int d = glyph::ScreenByteOf(g, joined ? glyph::Adjacency::Joined : glyph::Adjacency::Unjoined);
        // A result of 0 or less means there is no screen byte; codes 32 to 127 then pass unchanged
        // and other glyphs are dropped.
        if (d > 0) out.push_back(static_cast<char>(d));
        else if (g >= 32 && g < 128) out.push_back(ch);
        // Marks leave the flag alone, so a letter still joins the next one across a mark that
        // stands between them.
        if (!glyph::IsStorageMark(g)) joined = glyph::JoinsNext(g);
    }
    return out;
}

int KxDrawGlyphLine(KxFontManager& fonts, const platform::TextTarget& target, int x, int top, std::string_view text,
                    int number, int language, KxLineColors colors)
{
    KxFontRecord record;
    // A font that cannot be had draws nothing and counts as width 0.
    if (!fonts.GetFont(number, record, KxFontLock::No, language)) return 0;
    platform::TextStyle style;
    style.background = platform::Background::Transparent;
    style.textColor = colors.text;
    const bool rtl = language != kEnglishLanguage;
    int pen = x;
    // A mark that comes before the first letter is placed against x itself, with code 32 as its
    // base.
    int baseX = x;
    int baseCode = 32;
    for (char ch : text) {
        const auto code = static_cast<std::uint8_t>(ch);
        const char one[1] = {ch};
        if (rtl && fonts.IsNonSpacing(code, number, language)) {
            const KxErabPlacement p = fonts.GetErabOffsets(number, number, code, baseCode);
            int mx = baseX, my = top;
            if (p.markClass == 1 || p.markClass == 3) {
                // Classes 1 and 3 go above: the mark is centred on the anchor and its cell ends
                // anchorY above the baseline (top + ascent). With baseX 100, anchorX 6, markWidth
                // 5, top 10, ascent 20, anchorY 15 and markHeight 4 the corner is (104, 11).
                mx = baseX + p.anchorX - p.markWidth / 2;
                my = top + record.ascent - p.anchorY - p.markHeight;
            } else if (p.markClass == 2 || p.markClass == 4) {
                // Classes 2 and 4 go below: the cell starts anchorY under the baseline, so anchorY
                // 3 with top 10 and ascent 20 gives y 33. Other classes keep the base letter's own
                // corner.
                mx = baseX + p.anchorX - p.markWidth / 2;
                my = top + record.ascent + p.anchorY;
            }
            style.textColor = colors.marks;
            platform::DrawText8(target, *record.font, mx, my, std::string_view(one, 1), style);
            style.textColor = colors.text;
            // A mark moves neither pen nor base, so a second mark attaches to the same letter.
            continue;
        }
        // Both corrections come off the advance: a width of 12 with corrections 1 and 2 moves the
        // pen 9 pixels.
        const int w = record.widths[code] - record.firstCorrection - record.secondCorrection;
        if (rtl) {
            // The pen moves before drawing here, because x is the right edge while a glyph is
            // drawn from its left side.
            pen -= w;
            platform::DrawText8(target, *record.font, pen, top, std::string_view(one, 1), style);
            baseX = pen;
        } else {
            platform::DrawText8(target, *record.font, pen, top, std::string_view(one, 1), style);
            baseX = pen;
            pen += w;
        }
        baseCode = code;
    }
    return rtl ? x - pen : pen - x;
}

namespace {

// Sample texts written for this project.
const char* const kPersianSample = "کتابخانهٔ دیجیتال: خواندن و جستجو در ۷۵ کتاب";
const char* const kArabicSample = "بِسْمِ اللّٰهِ، قَرَأْتُ الكِتابَ فِي المَكْتَبَةِ";
const char* const kEnglishSample = "Digital library: read and search 75 books";

void Fill(const platform::TextTarget& t, int l, int top, int r, int b, std::uint32_t color)
{
    // The rectangle is clipped to the target, and r and b are exclusive. The row offset is widened
    // before the multiplication, and stride counts pixels, not bytes.
    for (int y = std::max(0, top); y < std::min(t.height, b); ++y)
        for (int x = std::max(0, l); x < std::min(t.width, r); ++x) t.pixels[static_cast<std::ptrdiff_t>(y) * t.stride + x] = color;
}

}  // namespace

int KxDrawFontSample(KxFontManager& fonts, const platform::TextTarget& target)
{
    Fill(target, 0, 0, target.width, target.height, 0xFFFFFF);
    const std::string persian = KxScreenGlyphsFromUtf8(kPersianSample);
    const std::string arabic = KxScreenGlyphsFromUtf8(kArabicSample);
    int y = 4;
    const int right = target.width - 8;
    for (int n = 0; n <= 69; ++n) {
        KxFontRecord r;
        // Numbers the manager refuses are skipped without using up a row.
        if (!fonts.GetFontInfo(n, r, 0)) continue;
        const std::string label = std::to_string(n);
        KxDrawGlyphLine(fonts, target, 4, y + (r.height - 13) / 2, label, 0, kEnglishLanguage, {0x808080, 0});
        const int w = KxDrawGlyphLine(fonts, target, right, y, persian, n, 0);
        // The Arabic line follows on the same row when both fit.
        const int arabicWidth = fonts.GetTextWidth(arabic, n, 1);
        // With a target 800 wide, right is 792; a Persian width of 300 and a height of 24 leave
        // 468, so an Arabic line of up to 438 pixels stays on this row.
        if (right - w - r.height - arabicWidth >= 30) {
            KxDrawGlyphLine(fonts, target, right - w - r.height, y, arabic, n, 1);
        } else {
            y += r.height + r.height / 3;
            KxDrawGlyphLine(fonts, target, right, y, arabic, n, 1);
        }
        // Room for the marks above and below the letters.
        y += r.height + r.height / 3;
        // Past the bottom the English loop's condition fails too, so the returned y can exceed the
        // target's height.
        if (y > target.height) break;
    }
    // English: the smallest and largest size of every face.
    for (int n = 0; n < kEnglishFontCount && y < target.height; ++n) {
        KxFontRecord r, next;
        fonts.GetFontInfo(n, r, kEnglishLanguage);
        // The count test comes first so that the table is not read at n + 1 after its last row.
        // Wrapping one name in std::string compares the characters, not the addresses.
        const bool lastOfFace = n + 1 == kEnglishFontCount || !fonts.GetFontInfo(n + 1, next, kEnglishLanguage) ||
                                std::string(EnglishFontTable()[static_cast<std::size_t>(n + 1)].faceName) !=
                                    EnglishFontTable()[static_cast<std::size_t>(n)].faceName;
        const bool firstOfFace = n == 0 || std::string(EnglishFontTable()[static_cast<std::size_t>(n - 1)].faceName) !=
                                               EnglishFontTable()[static_cast<std::size_t>(n)].faceName;
        // For faces A, A, A, B this draws rows 0, 2 and 3; a face with a single size is drawn
        // once.
        if (!firstOfFace && !lastOfFace) continue;
        const std::string label = std::to_string(n) + "  " + EnglishFontTable()[static_cast<std::size_t>(n)].faceName + ": ";
        const int w = KxDrawGlyphLine(fonts, target, 4, y, label, n, kEnglishLanguage, {0x606060, 0});
        KxDrawGlyphLine(fonts, target, 4 + w, y, kEnglishSample, n, kEnglishLanguage);
        y += r.height + 2;
    }
    return y;
}
