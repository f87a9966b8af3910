#pragma once
// Small helpers of the files that compute the converter tables from the
// glyph encoding's master table.

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/codepage.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace convtables {

// Appends a byte to a list; nothing for a missing byte.
inline void Add(std::string& list, int byte) {
  if (byte > 0 && byte < 256) list.push_back(static_cast<char>(byte));
}

// A list of the given bytes; a missing byte (0) is left out.
inline std::string List(std::initializer_list<int> bytes) {
  std::string list;
  for (const int b : bytes) Add(list, b);
  return list;
}

// The code page 1256 byte of a character, 0 when the code page has none.
inline unsigned char Cp(char32_t cp) { return platform::UnicodeToCp1256(cp).value_or(0); }

// The storage byte of a character in a form, 0 when there is none.
inline int Storage(char32_t cp, glyph::GlyphForm form, char32_t cp2 = 0) {
  const std::optional<std::uint8_t> g = glyph::StorageByteOf(cp, form, cp2);
  return g ? *g : 0;
}

// The screen (or print) byte of storage byte `g` in `form`, 0 when `g`
// has no row in that form.
enum class RowLayout { Screen, Print };
inline int FormByte(std::uint8_t g, glyph::GlyphForm form, RowLayout layout) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.g != g || r.form != form || r.d < 0) continue;
    if (r.role != glyph::GlyphRole::Primary && r.role != glyph::GlyphRole::PersianReading) continue;
    return layout == RowLayout::Screen ? r.d : r.printByte();
  }
  return 0;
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

// The same as a byte of a converter table.
inline unsigned char StorageGlyph(char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::None, char32_t cp2 = 0) {
  return static_cast<unsigned char>(Storage(cp, form, cp2));
}

// The storage byte of a glyph that text conversion never writes (the
// lam-alef ligatures with madda and hamza, alef wasla), 0 when there is none.
inline int ShapeOnlyStorage(char32_t cp, glyph::GlyphForm form, char32_t cp2 = 0) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.role == glyph::GlyphRole::ShapeOnly && r.g > 0 && r.cp == cp && r.cp2 == cp2 && r.form == form) {
      return r.g;
    }
  }
  return 0;
}

// The storage bytes that stand for a letter in all four forms (tah and
// zah): which glyph they take depends on both neighbours. `forms` gets
// three bytes a letter: final, medial, initial.
inline void ThreeFormLetters(RowLayout layout, std::string& letters, std::string& forms) {
  using glyph::GlyphForm;
  for (int g = 0x80; g < 256; ++g) {
    const auto b = static_cast<std::uint8_t>(g);
    const int fina = FormByte(b, GlyphForm::Fina, layout);
    const int medi = FormByte(b, GlyphForm::Medi, layout);
    const int init = FormByte(b, GlyphForm::Init, layout);
    if (FormByte(b, GlyphForm::Isol, layout) == 0 || fina == 0 || medi == 0 || init == 0) continue;
    Add(letters, g);
    Add(forms, fina);
    Add(forms, medi);
    Add(forms, init);
  }
}

// A short byte string of the encoding as a string.
inline std::string Bytes(const glyph::ByteString& b) { return std::string(b.view()); }

}  // namespace convtables

}  // namespace conv
