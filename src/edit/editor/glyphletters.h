#pragma once
// The characters a storage glyph stands for, apart from the form it takes.
// A letter's joined form changes as its neighbours change; the character
// does not, and what the notes keep of a file goes by the character.
#include <cstdint>
#include <string>

#include "foundation/language.h"

namespace edit {

// The characters glyph `g` stands for (a lam-alef two, a mark combined with
// shadda both); the joined kaf and yeh, which Persian and Arabic share,
// read as `letters`' own. Nothing for a byte that stands for no character
// (a line end, a glyph the layout leaves unused).
std::u32string GlyphCharacters(std::uint8_t g, foundation::Language letters);

// Whether two glyphs stand for one character whatever their forms, the
// letters two languages share read either way: the keheh and the joined
// kaf glyph it becomes before a letter are one letter.
bool SameLetters(std::uint8_t a, std::uint8_t b);

// Whether the glyphs give character `c` back: their reading neither writes
// it as '?' (a character without a glyph) nor leaves it out (a direction
// mark), as a paste and a UTF-8 file are read.
bool HasGlyph(char32_t c);
// Whether the notes leave `c` out as they read it (a direction mark, the
// joiner, the byte order mark): it stands for no glyph.
bool LeftOut(char32_t c);

// A character as the notes cannot tell it from its neighbours: keheh as
// kaf, the Persian yeh as the Arabic one, every digit as its ASCII one.
char32_t FoldedCharacter(char32_t c);

}  // namespace edit
