#include "controls/filedlg/shownname.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/fontsample.h"
#include "foundation/latinruns.h"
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
  if (cp == kBad || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp > 0xFFFF) return false;
  // Asked once per character: a folder of thousands of names repeats them.
  static std::vector<std::int8_t> known(0x10000, -1);
  std::int8_t& answer = known[cp];
  if (answer < 0) {
    std::string utf8, out, error;
    platform::AppendUtf8(utf8, cp);
    answer = foundation::ScreenGlyphsFromUtf8(utf8, out, error) && !out.empty() ? 1 : 0;
  }
  return answer == 1;
}

// A right-to-left run's glyphs in drawing order.
std::string RightToLeftGlyphs(std::u32string_view line, std::size_t from, std::size_t to) {
  std::string utf8;
  for (std::size_t i = from; i < to; ++i) platform::AppendUtf8(utf8, line[i]);
  std::string out, error;
  foundation::ScreenGlyphsFromUtf8(utf8, out, error);
  std::reverse(out.begin(), out.end());
  return out;
}

// The directional formatting characters: marks, embeddings, overrides and
// isolates.
bool IsDirectionMark(char32_t cp) {
  return cp == 0x200E || cp == 0x200F || cp == 0x061C || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string IsolatedName(std::string_view bytes) {
  std::string out(kNameStart);
  for (char32_t cp : Decode(bytes)) {
    const bool control = cp == kBad || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    platform::AppendUtf8(out, control || IsDirectionMark(cp) ? char32_t(kReplacementMark) : cp);
  }
  return out += kNameEnd;
}

ShownName ShowName(std::string_view bytes) {
  const std::vector<char32_t> cps = Decode(bytes);
  ShownName shown;
  shown.rightToLeft = std::any_of(cps.begin(), cps.end(), IsArabicScript);
  if (!shown.rightToLeft) {
    ShownName::Run run{{}, true};
    for (char32_t cp : cps) run.glyphs.push_back(IsPrintableAscii(cp) ? static_cast<char>(cp) : kReplacementMark);
    shown.glyphs = run.glyphs;
    if (!run.glyphs.empty()) shown.runs.push_back(std::move(run));
    return shown;
  }
  // The Latin runs by the rule the edits and the library's text follow: from
  // the first to the last Latin letter or digit of a stretch of ASCII signs
  // and blanks, so a phrase of several words is one run, in its order.
  std::u32string line;
  for (char32_t cp : cps) line.push_back(HasScreenGlyph(cp) ? cp : char32_t(kReplacementMark));
  struct Span {
    std::size_t from, to;
    bool latin;
  };
  std::vector<Span> spans;
  std::size_t at = 0;
  for (const auto& [begin, end] : glyph::LatinRuns(line, glyph::LineOrder::Reading)) {
    if (begin > at) spans.push_back({at, begin, false});
    spans.push_back({begin, end, true});
    at = end;
  }
  if (at < line.size()) spans.push_back({at, line.size(), false});
  // Drawn from the right: the last run in reading order stands at the left.
  // Inside a Latin run the Arabic number signs it may hold keep the Persian
  // face.
  auto add = [&](std::size_t from, std::size_t to, bool latin) {
    ShownName::Run run{{}, latin};
    if (latin)
      for (std::size_t i = from; i < to; ++i) run.glyphs.push_back(static_cast<char>(line[i]));
    else
      run.glyphs = RightToLeftGlyphs(line, from, to);
    shown.glyphs += run.glyphs;
    shown.runs.push_back(std::move(run));
  };
  for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
    if (!it->latin) {
      add(it->from, it->to, false);
      continue;
    }
    for (std::size_t i = it->from; i < it->to;) {
      const bool ascii = line[i] < 0x80;
      std::size_t end = i;
      while (end < it->to && (line[end] < 0x80) == ascii) ++end;
      add(i, end, ascii);
      i = end;
    }
  }
  return shown;
}

}  // namespace controls
