#pragma once
// The external encodings of the notepad's file types 4098, 4099, 4101 to
// 4104 and 4109. None of them is a published encoding: each is our own
// layout (docs/legacy-encodings.md), computed from the glyph encoding's
// master table, so that every export and its import are inverse on every
// glyph the format can carry.
//
// The visual layouts (4098, 4101, 4102, 4103, 4104) have one byte per
// shaped glyph, as the fonts of older word processors numbered them. The
// logical layouts of 4099 and 4109 are code page 1256 with a joiner and
// rules of their own; they use the code page's tables (runtimetables.h).

#include <array>
#include <string>
#include <string_view>

#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

struct ExtEncoding {
  ConvMainTable out{};       // glyph -> external byte
  ConvMainTable in{};        // external byte -> glyph 
  std::string marks;         // storage marks
  std::string markCodes;     // their external bytes
  // Free codes of the layout, for the rules of the converters.
  unsigned char stroke = 0;  // extension stroke after a split glyph (dropped on import)
  unsigned char stroke2 = 0; // a second stroke, dropped on import
  std::array<unsigned char, 4> alternates{};  // second codes of the form list
  std::array<unsigned char, 2> pairCodes{};   // one code for two glyphs
  std::string formGlyphs;    // 4 glyphs with an alternate code after a joining glyph
  std::string splitGlyphs;   // 11 glyphs written with an extension code after them
  std::string splitCodes;    // parallel: the stroke or the second stroke
  std::string joinNext;      // glyphs that connect to the glyph after them
  std::string pairLeads, pairSeconds;  // the two glyphs of each pair code
  // File type 4101: bytes its import gives fixed roles.
  unsigned char pairGlyphCode = 0;     // lam and kashida in one byte (0x8A)
  unsigned char pairSecondGlyph = 0;   // the kashida written after it
};

// The layout of a file type (4098..4104), or of a converter code that no
// file type names (its own visual layout).
const ExtEncoding& ExtTables(int fileTypeOrCode);

// The layout's external codes, or the storage glyphs, of `letters` in one
// contextual form: the parallel lists the visual-layout rules look up.
std::string ExtCodesOf(const ExtEncoding& e, std::u32string_view letters, glyph::GlyphForm form);
std::string StorageGlyphsOf(std::u32string_view letters, glyph::GlyphForm form);
