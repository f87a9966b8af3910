#pragma once
// What a notes file type cannot hold of a note. The older word processors'
// visual layouts have no vowel marks, some have no tatweel, code page 1256
// lacks letters and marks of Persian and Arabic: a save in such a type says
// so before anything is written, so that nothing the note holds goes
// without the user's word.
#include <string>
#include <string_view>

#include "edit/editor/notesconverter.h"
#include "edit/editor/notesfile.h"

namespace edit {

// The kinds of loss, each a line of the question before the save.
struct NotesLosses {
  bool marks = false;    // vowel marks, the superscript alef, the maddah and hamza as marks are left out
  bool tatweel = false;  // the tatweel is left out
  bool letters = false;  // letters or signs the type lacks are written as others, or left out
  // Characters the notes hold from their file, a paste or a replacement
  // that no glyph shows: written as '?' or left out (each once).
  std::u32string characters{};
  explicit operator bool() const { return marks || tatweel || letters || !characters.empty(); }
  bool operator==(const NotesLosses&) const = default;
};

// What `text` would lose in a file of `fileType` written with `saving`
// (its line order, paragraph marks, direction and letters; the code is the
// type's): the file opened again with the same type reads otherwise, or
// (a code page's file, which other programs read) holds a letter of the
// note as another though the notes read it back, as code page 1256 writes
// the Persian yeh. Nothing when the type cannot write the text at all: the
// save says so itself. With `origins`, the characters they hold that no
// glyph shows, which any type's own form writes as '?' or leaves out.
NotesLosses NotesTypeLosses(int fileType, const NotesFormat& saving, std::string_view text, NotesConverter& converter,
                            const NotesOrigins* origins = nullptr);

}  // namespace edit
