/*
 * Measures, cuts, wraps and draws text one byte at a time with the toolkit's fonts. Advance gives
 * the width of a single code, and both TextWidth and TextOut build on it, so drawn text takes the
 * room that was measured. FitDrawn and BreakLines use TextWidth to fit text into a given width.
 */
#include "toolkit/textout.h"

#include <algorithm>
#include <vector>

#include "foundation/kxfontmanager.h"
#include "foundation/textcut.h"
#include "toolkit/toolkitservices.h"

namespace toolkit {

namespace {

// A non-spacing mark takes no room of its own. Other codes lose both corrections: a width of 10
// with corrections of 1 and 1 advances 8. The font must be loaded, which callers test first.
int Advance(const KxFontRecord& font, std::uint8_t code, foundation::Language language) {
  const KxFontManager* fonts = Services::Get().fonts;
  if (fonts && fonts->IsNonSpacing(code, font.number, language)) return 0;
  return font.font->CharWidth(code) - font.firstCorrection - font.secondCorrection;
}

}  // namespace

int TextWidth(std::string_view text, const KxFontRecord& font, foundation::Language language) {
  if (!font.font) return 0;
  int width = 0;
  for (char ch : text) width += Advance(font, static_cast<std::uint8_t>(ch), language);
  return width;
}

platform::RECT TextExtent(std::string_view text, const KxFontRecord& font, foundation::Language language) {
  KxFontManager* fonts = Services::Get().fonts;
  if (!fonts || !font.font) return {};
  const platform::RECT extent = fonts->GetTextExtent(text, font.number, language);
  // The manager had no room left for the font: the record still holds it.
  if (extent.right < 0) return {0, 0, TextWidth(text, font, language), font.height};
  return extent;
}

std::string FitDrawn(std::string_view text, int room, const KxFontRecord& font, foundation::Language language) {
  std::string line(text);
  if (TextWidth(line, font, language) <= room) return line;
  const bool rightToLeft = language != foundation::Language::English;
  // Text in other languages is reversed for the cut and turned back afterwards. The width is a
  // plain sum over the bytes, so the reversal does not change what is measured.
  if (rightToLeft) std::reverse(line.begin(), line.end());
  line = foundation::CutToFit(line, std::max(0, room), language,
                              [&](std::string_view t) { return TextWidth(t, font, language); });
  if (rightToLeft) std::reverse(line.begin(), line.end());
  return line;
}

// Returns the index of each line's first word. With words of 30, 40 and 50, a blank of 5 and a
// width of 80, the second word fits at 75 but the third would reach 130, giving 0 and 2. A word
// wider than the line still gets a line to itself.
std::vector<std::size_t> LineStarts(const std::vector<int>& words, int blank, int width) {
  std::vector<std::size_t> starts;
  int line = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (starts.empty() || line + blank + words[k] > width) {
      starts.push_back(k);
      line = words[k];
    } else {
      line += blank + words[k];
    }
  }
  return starts;
}

std::string BreakLines(std::string_view text, int width, const KxFontRecord& font, foundation::Language language) {
  std::string out;
  const int blank = TextWidth(" ", font, language);
  for (std::size_t from = 0;;) {
    // With no line feed left, find answers npos and min turns it into the end of the text.
    const std::size_t feed = std::min(text.find('\n', from), text.size());
    std::vector<std::string_view> words;
    std::vector<int> widths;
    for (std::size_t at = from; at < feed;) {
      if (text[at] == ' ') {
        ++at;
        continue;
      }
      const std::size_t end = std::min(text.find(' ', at), feed);
      words.push_back(text.substr(at, end - at));
      widths.push_back(TextWidth(words.back(), font, language));
      at = end;
    }
    const std::vector<std::size_t> starts = LineStarts(widths, blank, width);
    for (std::size_t k = 0; k < words.size(); ++k) {
      // Words are joined again by a single separator, so runs of blanks shrink to one and blanks
      // at line ends vanish.
      if (k > 0) out += std::find(starts.begin(), starts.end(), k) != starts.end() ? '\n' : ' ';
      out += words[k];
    }
    if (feed == text.size()) return out;
    out += '\n';
    from = feed + 1;
  }
}

void TextOut(platform::DC* dc, int x, int y, std::string_view text, const KxFontRecord& font,
             foundation::Language language, const platform::RECT* opaque) {
  // The box is filled before the early return, so an empty text or a missing font still clears the
  // background.
  if (opaque) dc->FillSolidRect(*opaque, dc->GetBkColor());
  if (!font.font || text.empty()) return;
  std::vector<int> dx;
  dx.reserve(text.size());
  // Explicit advances make the output follow the corrected widths instead of the font's own.
  for (char ch : text) dx.push_back(Advance(font, static_cast<std::uint8_t>(ch), language));
  const platform::HFONT old = dc->SelectFont(font.font);
  const int oldAlign = dc->SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc->ExtTextOut(x, y, 0, nullptr, text, dx.data());
  dc->SetTextAlign(oldAlign);
  dc->SelectFont(old);
}

}  // namespace toolkit
