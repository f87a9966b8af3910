#pragma once
// The one save of the notes, with every question it asks before a byte is
// written: Ctrl+S and Save As in the notepad, the "Save changes ?" before
// New and Open, and the exit check's Yes all come here, so that each asks
// the same and a failure says the same, whichever way the save came.
//
// Under the notes' own name it asks before it replaces a file changed since
// the notes read or wrote it (another program's write, another run's save,
// the file moved or deleted) or one their type could not read whole, then
// before it replaces a file without the extended attributes or the access
// list the new file cannot be given (naming them), and then before it
// drops characters of the file that it cannot keep where the writer
// changed the text around them only in part (naming them; of notes taken
// back that no longer know what their file held between their edits,
// every character the save would write otherwise, letters and digits
// too). A file changed while a question is up is asked about after the
// last answer, just before the write. Under a new name (Save As, or notes
// without a name) it asks for the name and type, refuses a kept copy's
// name, and asks before it writes a type that cannot hold all the notes
// hold, naming what it would lose, and before it replaces a file without
// what the new one cannot keep. No writes nothing and leaves the notes
// unsaved. Once the file is on disk the copy the program kept of the notes
// goes (KxTavelDlg::NotesSaved).
#include "edit/editor/notesfile.h"
#include "platform/window.h"

namespace shell {

class NotesDoc;

enum class NotesSaveWay {
  UnderItsName,  // Ctrl+S: the remembered name and type (a name asked for when there is none)
  UnderANewName  // Save As
};

struct NotesSaveResult {
  bool saved = false;
  bool cancelled = false;  // the user said No or Cancel: nothing was written
  // Why the write failed; Ok when it did not.
  edit::NotesFileStatus status = edit::NotesFileStatus::Ok;
};

// Saves `notes` `way`, its questions and messages over `parent`.
NotesSaveResult SaveNotes(NotesDoc& notes, NotesSaveWay way, platform::Window* parent);

}  // namespace shell
