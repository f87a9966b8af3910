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

// The same as a byte of a converter table.
inline unsigned char StorageGlyph(char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::None, char32_t cp2 = 0) {
  return static_cast<unsigned char>(Storage(cp, form, cp2));
}

// The storage byte of a glyph that text conversion never writes (the
// lam-alef ligatures with madda and hamza, alef wasla), 0 when there is none.
inline int ShapeOnlyStorage(char32_t cp, glyph::GlyphForm form, char32_t cp2 = 0) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.role == glyph::GlyphRole::ShapeOnly && r.cp == cp && r.cp2 == cp2 && r.form == form) return r.g;
  }
  return 0;
}

// A short byte string of the encoding as a string.
inline std::string Bytes(const glyph::ByteString& b) { return std::string(b.view()); }

}  // namespace convtables
