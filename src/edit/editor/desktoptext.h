#pragma once
// The notes' text on its way to and from the desktop's clipboard, which
// holds UTF-8. A paste reads as a UTF-8 file of the same text does, so that
// it keeps what the notes keep of a file: marks, digits, ZWNJ, kashida,
// guillemets. A copy gives back the letters and digits the note shows.
#include <optional>
#include <string>
#include <string_view>

#include "edit/editor/notesfileform.h"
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

// The selection [from, to) of a note (storage text as the note holds it) as
// the desktop's text: Latin runs as they were typed, lines ending in LF. A
// note read from a UTF-8 file (`form` holds its form) gives each whole line it still
// holds as the file had it, and converts the rest with the file's letters
// and digits, as its save does; any other note takes its letters by
// SharedLettersOf and its numbers in the digits the interface shows (the
// Arabic ones in the Arabic interface, else the Persian ones). The digits
// of Latin words stay ASCII.
std::string DesktopTextOfNotes(std::string_view note, std::size_t from, std::size_t to, bool rightToLeft,
                               foundation::Language interface, const NotesFileForm* form);

}  // namespace edit
