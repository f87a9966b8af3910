/*
 * Tests English characters with isalnum, others by their glyph row's kind.
 */
#include "view/wordstart.h"

#include <cctype>

#include "foundation/glyphtable.h"

namespace view {

bool StartsAWord(int c, foundation::Language language) {
  // The bounds keep isalnum's argument valid and the cast below from wrapping: 321 would become
  // 65.
  if (c <= 0 || c == ' ' || c > 255) return false;
  if (language == foundation::Language::English) return std::isalnum(c) != 0;
  const glyph::GlyphRow* row = glyph::ScreenRow(static_cast<std::uint8_t>(c));
  if (!row) return false;
  return row->kind == glyph::GlyphKind::Letter || row->kind == glyph::GlyphKind::Digit ||
         row->kind == glyph::GlyphKind::Latin;
}

}  // namespace view
