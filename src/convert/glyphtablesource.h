#pragma once
// Small helpers of the files that compute the converter tables from the
// glyph encoding's master table.

#include <optional>
#include <string>

#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"

namespace convtables {

// Appends a byte to a list; nothing for a missing byte.
inline void Add(std::string& list, int byte) {
  if (byte > 0 && byte < 256) list.push_back(static_cast<char>(byte));
}

// The storage byte of a character in a form, 0 when there is none.
inline int Storage(char32_t cp, glyph::GlyphForm form, char32_t cp2 = 0) {
  const std::optional<std::uint8_t> g = glyph::StorageByteOf(cp, form, cp2);
  return g ? *g : 0;
}

// The storage byte of a glyph row, also of the glyphs that conversion never
// writes (the lam-alef ligatures with madda or hamza, alef wasla); 0 when
// there is none.
inline int StorageRowByte(char32_t cp, glyph::GlyphForm form, char32_t cp2 = 0) {
  for (const glyph::GlyphRow& row : glyph::GlyphRows()) {
    if (row.cp == cp && row.cp2 == cp2 && row.form == form && row.g > 0) return row.g;
  }
  return 0;
}

// A short byte string of the encoding as a string.
inline std::string Bytes(const glyph::ByteString& b) { return std::string(b.view()); }

}  // namespace convtables
