// Per-byte tables of the glyph encoding that the run-time converters use.
// All are derived from the master table (glyphtable.h); the converters
// themselves (contexts, markup, buffers) live in src/convert.
//
//   52  storage -> screen : ScreenByteOf (glyphtable.h), ArabicDigitScreenByte, QuoteScreenGlyphs
//   46  storage -> print  : PrintByteOfStorage, ArabicDigitPrintByte
//   76, 77 screen -> storage : ScreenToStorage
//   78  screen -> print   : PrintByteOfScreen
//   38  storage -> cp1256 : StorageToCp1256
//   1   cp1256 -> storage : platform::Cp1256ToUnicode (platform/codepage.h) + StorageByteOf (glyphtable.h)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/glyphtable.h"

namespace glyph {

// Up to four bytes, as a short replacement for one input byte.
struct ByteString {
  std::uint8_t size = 0;
  std::uint8_t bytes[4] = {};

  std::string_view view() const { return {reinterpret_cast<const char*>(bytes), size}; }
  bool empty() const { return size == 0; }
};

// Storage bytes for one screen glyph (codes 76 and 77): one byte for most
// glyphs; lam with a hamza or madda alef gives lam plus the alef; the Allah
// ligature gives its four letters; yeh with hamza in a connecting form gives
// the yeh connecting glyph plus hamza above. Empty: the glyph is dropped.
ByteString ScreenToStorage(std::uint8_t d);

// Print glyph of storage byte g (code 46), by the join of the glyph before it.
int PrintByteOfStorage(std::uint8_t g, Adjacency before);
// Print glyph of screen byte d (code 78); kNoByte when it does not print.
int PrintByteOfScreen(std::uint8_t d);

// Arabic shapes of the digits whose Arabic form differs from the Persian one
// ('2', '4', '5', '6'); kNoByte for every other byte.
int ArabicDigitScreenByte(std::uint8_t asciiDigit);
int ArabicDigitPrintByte(std::uint8_t asciiDigit);

// The opening and closing glyph that code 52 alternates for ASCII '"'.
struct QuotePair {
  std::uint8_t open, close;
};
QuotePair QuoteScreenGlyphs();

// The code point a font draws a screen or print byte with (the presentation
// form of a letter, the character of a mark or sign); 0 for unused bytes. A
// combined mark (GlyphRow::cp2 != 0) is drawn as both of its characters.
char32_t ScreenDrawCodePoint(std::uint8_t d);
char32_t PrintDrawCodePoint(std::uint8_t p);
// The row print byte p is drawn from (null for unused bytes): where a
// glyph and the image of another storage byte share a print byte (the
// quotation mark's at the closing guillemet's), the glyph's own row.
const GlyphRow* PrintRow(std::uint8_t p);
// The characters print byte p stands for in text of `language`, in
// reading order, as a printout's text layer gives them back: a letter in
// any form is the letter (the connecting glyphs that Arabic kaf and yeh
// share with keheh and the Persian yeh are the Arabic letters in Arabic
// text), a lam-alef its two letters, a word ligature its letters, a digit
// (Persian or Arabic shape) the ASCII digit the library keeps, a bracket
// the one it is the mirror image of (the print faces draw right-to-left
// text), a sign what it looks like; empty for unused bytes.
const std::u32string& PrintCharacters(std::uint8_t p, foundation::Language language);
// The print byte of the one letter that print byte p followed by print
// byte `next` stands for, or kNoByte: a joined yeh with the hamza above
// after it is yeh with hamza above (U+0626), which the storage layout keeps
// so where it joins. Its own glyph, in the yeh's form, is the tooth without
// the yeh's dots with the hamza on it, and prints as the one letter it is.
int PrintYehWithHamza(std::uint8_t p, std::uint8_t next);

// Code page 1256 bytes for storage byte g (code 38): letters by their
// character (a lam-alef gives two bytes), ASCII unchanged, marks by their
// character, the Arabic decimal and thousands separators and percent sign as
// '.', ',' and '%'; empty for bytes with no cp1256 meaning.
ByteString StorageToCp1256(std::uint8_t g, foundation::Language language = foundation::Language::Persian);

}  // namespace glyph
