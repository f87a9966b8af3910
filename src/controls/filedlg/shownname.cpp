#include "controls/filedlg/shownname.h"

#include <algorithm>
#include <vector>

#include "foundation/fontsample.h"
#include "platform/codepage.h"

namespace controls {

namespace {

constexpr char32_t kBad = 0xFFFFFFFF;

// The code points of the bytes; a byte that starts no valid sequence
// gives kBad and the decoding goes on at the next byte.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = extra >= 0 && i + std::size_t(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + std::size_t(k)]);
      ok = (d & 0xC0) == 0x80;
      cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(kBad);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(extra) + 1;
  }
  return out;
}

bool IsArabicScript(char32_t cp) {
  return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

bool IsPrintableAscii(char32_t cp) { return cp >= 0x20 && cp < 0x7F; }

// Whether the Persian fonts can draw the character.
bool HasScreenGlyph(char32_t cp) {
  if (IsPrintableAscii(cp)) return true;
  if (cp == kBad || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
  std::string utf8, out, error;
  platform::AppendUtf8(utf8, cp);
  return foundation::ScreenGlyphsFromUtf8(utf8, out, error) && !out.empty();
}

}  // namespace

ShownName ShowName(std::string_view bytes) {
  const std::vector<char32_t> cps = Decode(bytes);
  ShownName shown;
  shown.rightToLeft = std::any_of(cps.begin(), cps.end(), IsArabicScript);
  if (!shown.rightToLeft) {
    for (char32_t cp : cps) shown.glyphs.push_back(IsPrintableAscii(cp) ? static_cast<char>(cp) : kReplacementMark);
    return shown;
  }
  std::string utf8;
  for (char32_t cp : cps) platform::AppendUtf8(utf8, HasScreenGlyph(cp) ? cp : char32_t(kReplacementMark));
  std::string out, error;
  foundation::ScreenGlyphsFromUtf8(utf8, out, error);
  std::reverse(out.begin(), out.end());
  shown.glyphs = std::move(out);
  return shown;
}

}  // namespace controls
