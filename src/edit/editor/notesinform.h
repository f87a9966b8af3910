#pragma once
// The notes written out by where each stretch of their glyphs came from
// (edit::NotesOrigins). In the form their file was read in: a stretch still
// from the file as the file's own bytes, a paste's and a typed letter's as
// the characters put in, the rest converted with what stands around it;
// as the desktop's text: each stretch's characters. One pass over the
// notes: a line the writer did not touch is the file's bytes at once, and
// a line touched is read again once and converted once.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edit/editor/notesconverter.h"
#include "edit/editor/notesorigins.h"
#include "foundation/language.h"

namespace edit {

// How the stretches a writer put in are converted for the file.
struct InFormWriting {
  int exportCode = 0;       // a converted file's export
  bool reversed = false;    // a visual-order file: each line turned after its conversion
  bool rightToLeft = true;  // Latin runs stand turned in the notes
};

// The notes `text` (with their `origins`, whose file they were read from)
// as that file's bytes in its form (a UTF-16 file's as the UTF-8 it was read
// as, with its byte order mark). `dropped` gets the characters it could not
// keep, each once: put in where the file's encoding has no such character,
// or of the file in a stretch that had to be converted whole. Nothing when
// a conversion fails.
std::optional<std::string> WriteInForm(std::string_view text, const NotesOrigins& origins, const InFormWriting& how,
                                       NotesConverter& converter, std::u32string* dropped = nullptr);

// The characters the stretches of `text` hold that no glyph of the notes
// shows (from the file they were read from, a paste, a replacement), each
// once in the order met: what a file written from the glyphs alone writes
// as '?' or leaves out.
std::u32string CharactersWithoutGlyphs(std::string_view text, const NotesOrigins& origins, NotesConverter& converter);

// The origins of notes `kept` (a kept copy's glyphs, taken back after the
// program was killed, where the copy does not say where they came from)
// whose file reads as `read` from `source`: the glyphs they share with the
// file from either end are the file's; between them the notes go by their
// glyphs, and the characters the file held there that a save from the
// glyphs would change (those without a glyph, and the letters and digits
// the glyphs give as others) are forgotten (NotesOrigins::Forget), for a
// save to name before it writes.
NotesOrigins OriginsOfTakenBack(std::shared_ptr<NotesSource> source, std::string_view read, std::string_view kept,
                                NotesConverter& converter);

// The glyphs [from, to) of `text` as the desktop's text: UTF-8, lines
// ending in LF, Latin runs as they were typed. Each stretch from a UTF-8 or
// code page file or a paste gives the characters it came from, and a typed
// letter the letter typed; the rest reads with the file's letters and
// digits (a note of no such file with the letters of the stretch's own
// word-final glyphs, and the interface's digits).
std::string DesktopTextOf(std::string_view text, std::size_t from, std::size_t to, const NotesOrigins& origins,
                          bool rightToLeft, foundation::Language interface, NotesConverter& converter);

}  // namespace edit
