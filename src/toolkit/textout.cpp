#include "toolkit/textout.h"

#include <algorithm>
#include <vector>

#include "foundation/kxfontmanager.h"
#include "toolkit/toolkitservices.h"

namespace toolkit {

namespace {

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

std::string BreakLines(std::string_view text, int width, const KxFontRecord& font, foundation::Language language) {
  std::string out;
  int lineWidth = 0;
  const int blank = TextWidth(" ", font, language);
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n') {
      out += '\n';
      lineWidth = 0;
      ++at;
      continue;
    }
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string_view word = text.substr(at, end - at);
    const int w = TextWidth(word, font, language);
    if (lineWidth > 0 && lineWidth + blank + w > width) {
      out += '\n';
      lineWidth = 0;
    }
    if (lineWidth > 0) {
      out += ' ';
      lineWidth += blank;
    }
    out += word;
    lineWidth += w;
    at = end;
  }
  return out;
}

void TextOut(platform::DC* dc, int x, int y, std::string_view text, const KxFontRecord& font,
             foundation::Language language, const platform::RECT* opaque) {
  if (opaque) dc->FillSolidRect(*opaque, dc->GetBkColor());
  if (!font.font || text.empty()) return;
  std::vector<int> dx;
  dx.reserve(text.size());
  for (char ch : text) dx.push_back(Advance(font, static_cast<std::uint8_t>(ch), language));
  const platform::HFONT old = dc->SelectFont(font.font);
  const int oldAlign = dc->SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc->ExtTextOut(x, y, 0, nullptr, text, dx.data());
  dc->SetTextAlign(oldAlign);
  dc->SelectFont(old);
}

}  // namespace toolkit
