// Byte classes of the glyph encoding that other subsystems look up: the
// query parser's alphabet and operators, the screen fonts' stretchable glyphs
// and mark placement, the print kashida set and the edit controls' digit and
// skip sets. All derived from the master table (glyphtable.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyph {

// Query parser (storage layout): the bytes that make up a query word in every
// alphabet mode but the Latin one: letters, the zero-width non-joiner, the
// kashida, the two word ligatures and the digits (104 bytes).
bool IsParserWordByte(std::uint8_t g);
const std::string& ParserAlphabet();  // the 104 bytes, ascending

// Operator characters of the query language; never part of a word.
inline constexpr std::string_view kParserOperators = "().&^|=+-!#";

// The glyphs that the search page's operator buttons type into the query edit
// (screen layout, edit fonts only), in the order of the operator map:
// "&", OR, "^", blank, "#", "!", ".".
struct QueryOperatorGlyph {
  std::uint8_t glyph;
  char op;
};
const std::array<QueryOperatorGlyph, 7>& QueryOperatorGlyphs();

// Screen layout: justification may widen a line after this glyph (initial and
// medial forms: the glyphs that join the glyph after them).
bool IsStretchable(std::uint8_t d);
// Print layout: a print kashida may follow this glyph; the set as a
// zero-terminated list of print bytes.
const std::string& KashidaLetters();
inline constexpr std::uint8_t kScreenKashida = 176;
inline constexpr std::uint8_t kPrintKashida = 253;
// Screen layout: the sign after a lam-alef glyph and a mark that the mark
// is the lam's («لَا»), where a mark after the glyph alone is the alef's
// («لاً»). The screen draws the two alike; the sign has no ink and no
// width, and the conversions back to storage put the mark between the lam
// and the alef.
inline constexpr std::uint8_t kLamMarkSign = 0xBE;
// Print layout: the same sign, so that a printout's text gives the mark
// between the lam and the alef. Every print byte from 32 on is a glyph
// (those the print layout leaves free are the letter face's), so it stands
// below them, at a byte no conversion into print gives a character of its
// own: storage byte 4 is fathatan and screen byte 4 unused.
inline constexpr std::uint8_t kPrintLamMarkSign = 0x04;

// Mark placement classes of the screen fonts (1, 3 above; 2, 4 below):
// table 1 covers screen bytes 191..218 (fonts 0-60), table 2 bytes 176..208
// (fonts 61-69); codes outside a table, and non-marks inside it, are class 1.
const std::array<std::uint8_t, 28>& ErabClassTable1();
const std::array<std::uint8_t, 33>& ErabClassTable2();
bool IsScreenMark(std::uint8_t d);

// Right-to-left edits (screen layout): the 14 digit glyphs ('0'-'9' and the
// four Arabic shapes), the glyphs skipped to find a neighbour for shaping
// (marks), and the glyph a digit key types in an Arabic number edit.
const std::string& EditDigitGlyphs();
const std::string& EditSkipGlyphs();
const std::array<std::uint8_t, 10>& EditArabicDigitGlyphs();

}  // namespace glyph
