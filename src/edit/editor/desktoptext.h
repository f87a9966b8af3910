#pragma once
// The notes' text on its way from the desktop's clipboard, which holds
// UTF-8: a paste reads as a UTF-8 file of the same text does, so that it
// keeps what the notes keep of a file: marks, digits, ZWNJ, kashida,
// guillemets. (A copy: edit::DesktopTextOf.)
#include <optional>
#include <string>
#include <string_view>

#include "foundation/language.h"

namespace edit {

// The desktop's text (its lines ending in LF, CR LF or CR) as text of a
// note, which keeps its Latin runs turned when it is `rightToLeft`: what a
// UTF-8 file of the text would read as, each character without a glyph as
// '?'. `unheld` gets each character the notes cannot give back (those and
// the direction marks) once, in the order met. Nothing when the text is not
// UTF-8.
std::optional<std::string> NotesOfDesktopText(std::string_view utf8, bool rightToLeft, std::u32string& unheld);

// Whose letters the yeh and kaf glyphs that Persian and Arabic share are in
// `storage`: those of its letters' own word-final and isolated glyphs where
// one language has more of them, else the text language of `interface`.
foundation::Language SharedLettersOf(std::string_view storage, foundation::Language interface);

}  // namespace edit
