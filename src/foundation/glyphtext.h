// Whole-text conversion between UTF-8 and the storage layout of the glyph
// encoding, for the library builder, imports and exports.
//
// Storage text is in right-to-left display order: each letter is stored in
// its contextual form (lam followed by plain alef as the lam-alef glyph), and
// runs that read left to right inside it (Latin words with the digits and
// signs between them, numbers) are stored reversed, as the program draws text
// from the right without reordering. Brackets and guillemets outside Latin
// runs are stored as the mirrored glyph. Digits are stored as ASCII digits;
// reading back gives Persian or Arabic-Indic digits by the text's language.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/glyphtable.h"
#include "foundation/textcells.h"

namespace glyph {

enum class BaseDirection : std::uint8_t { RightToLeft, LeftToRight };

struct GlyphText {
  std::string glyphs;
  std::string error;            // empty when the whole text converted
  std::size_t errorOffset = 0;  // byte offset in the UTF-8 input

  bool ok() const { return error.empty(); }
};

// The glyph a bracket or guillemet is stored as in right-to-left text (the
// mirrored one); every other character is returned as it is.
char32_t MirroredInRightToLeft(char32_t cp);

// Fails (with the offset of the first offending character) on invalid UTF-8
// and on characters the encoding has no glyph for. Left-to-right text
// (English) is stored as it is, without reversal or mirroring.
// With `cells`, which bytes of the input gave which glyphs (each character
// with the glyphs it became; a character that gives none, as a direction
// mark, with the character after it; two that give one glyph together).
GlyphText Utf8ToGlyphs(std::string_view utf8, BaseDirection direction = BaseDirection::RightToLeft,
                       foundation::TextCells* cells = nullptr);

// Whether bytes that should be code page 1256 text are UTF-8 text: they
// start with the byte order mark, or they are valid UTF-8 that holds an
// Arabic-script letter (code page text of Arabic letters is all but never
// valid UTF-8, and plain ASCII reads the same either way).
bool IsUtf8ArabicText(std::string_view bytes);
// Outside UTF-8 text as storage text, as Utf8ToGlyphs makes it, with each
// character that has no glyph written as '?'; nothing when the bytes are
// not UTF-8. `unheld`, when given, gets what the glyph text cannot give
// back: each character written as '?' and each direction mark left out
// (not the byte order mark, which is no text).
std::optional<std::string> Utf8ToGlyphsReplacing(std::string_view utf8,
                                                 BaseDirection direction = BaseDirection::RightToLeft,
                                                 std::u32string* unheld = nullptr,
                                                 foundation::TextCells* cells = nullptr);

// The inverse. A storage byte that two letters share (the connecting forms of
// yeh and kaf) reads back as the text language's letter; line ends and the
// paragraph mark give "\n".
std::string GlyphsToUtf8(std::string_view glyphs, foundation::Language language,
                         BaseDirection direction = BaseDirection::RightToLeft);

}  // namespace glyph
