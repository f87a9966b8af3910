/*
 * Assigns glyph names to bytes of the second font and builds such names from the screen glyph
 * table. The constructor lists the usable bytes once; Add takes them in order, so the first next_
 * of them are the assigned ones, and Byte searches just those. No usable byte is 0, which leaves 0
 * free to mean that there is none.
 */
#include "convert/code50/code50font.h"

namespace conv {

namespace {

const char* FormTag(glyph::GlyphForm form) {
  switch (form) {
    case glyph::GlyphForm::Isol:
      return "/n";
    case glyph::GlyphForm::Fina:
      return "/f";
    case glyph::GlyphForm::Medi:
      return "/m";
    case glyph::GlyphForm::Init:
      return "/i";
    default:
      return "";
  }
}

bool IsScreenMark(unsigned char d) {
  const glyph::GlyphRow* r = glyph::ScreenRow(d);
  return r && r->kind == glyph::GlyphKind::Mark;
}

}  // namespace

SecondFont50Layout::SecondFont50Layout() {
  // An int counter can reach 256 and end the loop; an unsigned char would wrap from 255 to 0.
  for (int b = 0x21; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (b == '\\' || b == 0x7F || b == 0xB1 || IsScreenMark(byte)) continue;
    free_.push_back(static_cast<char>(b));
  }
}

unsigned char SecondFont50Layout::Add(const std::string& name) {
  // Looking the name up first gives a repeated name its old byte, even when the layout is full.
  if (const unsigned char known = Byte(name)) return known;
  if (next_ >= free_.size()) return 0;
  const auto byte = static_cast<unsigned char>(free_[next_++]);
  names_[byte] = name;
  return byte;
}

unsigned char SecondFont50Layout::Byte(std::string_view name) const {
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < next_; ++i) {
    const auto byte = static_cast<unsigned char>(free_[i]);
    if (names_[byte] == name) return byte;
  }
  return 0;
}

std::string SecondFont50Layout::Name(unsigned char byte) const {
  if (!names_[byte].empty()) return names_[byte];
  return IsScreenMark(byte) ? ScreenGlyphName(byte) : std::string{};
}

std::string ScreenGlyphName(unsigned char d) {
  const glyph::GlyphRow* r = glyph::ScreenRow(d);
  if (!r) return {};
  return std::string(r->name) + FormTag(r->form);
}

std::string LetterFormName(unsigned char g, glyph::Adjacency before) {
  const int d = glyph::ScreenByteOf(g, before);
  // The sign is tested before the cast, which would turn -1 into byte 255.
  return d < 0 ? std::string{} : ScreenGlyphName(static_cast<unsigned char>(d));
}

}  // namespace conv
