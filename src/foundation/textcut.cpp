#include "foundation/textcut.h"

namespace foundation {

namespace {

const std::string kGlyphMark(3, kEllipsisDot);
constexpr const char* kLatinMark = "...";

}  // namespace

std::string ContinuationMark(Language language) { return language == Language::English ? kLatinMark : kGlyphMark; }

std::string CutToFit(std::string_view text, int room, Language language,
                     const std::function<int(std::string_view)>& width) {
  const int whole = width(text);
  if (whole <= room) return std::string(text);
  const std::string mark = ContinuationMark(language);
  // Byte by byte from the end: a mark after its letter goes first, and the
  // widths add up as the line's (each glyph advances by its own width).
  int excess = whole - room + width(mark);
  std::string cut(text);
  while (!cut.empty() && excess > 0) {
    excess -= width(std::string_view(cut).substr(cut.size() - 1));
    cut.pop_back();
  }
  // A cut between words leaves no blank before the mark.
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + mark;
}

}  // namespace foundation
