#pragma once
// What each of the 256 codes of a font stands for: the Unicode characters
// whose glyph is drawn for it (a presentation form for shaped letters), and
// how it behaves in a cell.
#include <array>
#include <string>

namespace fontgen {

struct CodeGlyph {
  std::u32string chars;     // empty: the code has no glyph
  bool mark = false;        // a diacritic placed by the Erab data, drawn from its cell's top
  bool letter = false;      // a letter: every dot and hamza of it must show
  bool kashida = false;     // the tatweel, which carries marks as a letter does
  bool unwritten = false;   // a glyph no conversion writes (alef wasla, the word ligatures)
  bool joinsLeft = false;   // its stroke runs into the glyph on its left (the next letter)
  bool joinsRight = false;  // its stroke runs into the glyph on its right (the letter before)
  double scale = 1.0;       // drawn at this share of the strike's size
};

using CodeGlyphs = std::array<CodeGlyph, 256>;

// Windows code page 1252: the English screen fonts.
CodeGlyphs LatinGlyphs();
// The print symbol face: code page 1252 with ornaments for the lower-case
// letters (foundation::SymbolFaceCharacter).
CodeGlyphs SymbolGlyphs();

}  // namespace fontgen
