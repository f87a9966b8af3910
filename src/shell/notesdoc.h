#pragma once
// The notes document as the shell uses it: the exit check asks whether it
// holds unsaved changes and saves it, the copy to the notes inserts text.
// The notepad layer supplies it (shell::Parts::makeNotesDoc).
#include <string>

#include "edit/editor/notesfile.h"
#include "edit/editor/notestypeloss.h"

namespace shell {

// The name of notes not saved under one yet; a file of this name, in any
// folder, is taken for none.
inline constexpr const char* kUntitledNotes = "Untitled";

// Whether a notes file type is read and written with its lines reversed
// (the visual order of file type 4098).
inline bool NotesTypeReversesLines(int fileType) { return fileType == 4098; }

// What taking back kept notes (NotesDoc::TakeBackUnsaved) came to.
struct TakenBack {
  // Why the notes were not taken back; Ok when they were.
  edit::NotesFileStatus status = edit::NotesFileStatus::Ok;
  // The file the notes were kept from, written after they were kept: they
  // came back untitled, so that a save does not put them over it.
  std::string changedSince;
  explicit operator bool() const { return status == edit::NotesFileStatus::Ok; }
};

class NotesDoc {
 public:
  virtual ~NotesDoc() = default;
  // Whether the text is what its file holds, as the notepad's editor has it
  // while it shows the notes.
  virtual bool IsSaved() const = 0;
  // The file's name ("Untitled" before it has one), with its folder or not.
  virtual std::string GetFileName(bool withFolder) const = 0;
  // Under the remembered name and type, in the form the file was read in;
  // false when it could not be written (LastFileStatus says why). With
  // edit::Unkept::Refused a save that would drop characters of the file it
  // cannot keep writes nothing (LastFileStatus WouldDrop, LastSaveUnkept
  // names them). Saves go through shell::SaveNotes, which asks first what
  // must be asked.
  virtual bool Save(edit::Unkept unkept) = 0;
  // The characters of the file the last Save could not keep, each once:
  // dropped, or what a refused save would have dropped.
  virtual std::u32string LastSaveUnkept() const { return {}; }
  // Whether the notes came back from a kept copy without knowing what their
  // file held between their edits (it changed since, or the copy did not
  // say), and the writer has not yet agreed to what a save changes of it:
  // that is among LastSaveUnkept.
  virtual bool ForgotWhatTheirFileHeld() const { return false; }
  // Whether the file the notes came from was not read whole by its type (a
  // damaged file, no text, bytes that read as text of another kind too:
  // edit::ReadInPart): a save over it asks first.
  virtual bool PartlyRead() const { return false; }
  // What the notes' file seemed to be when they read it, however they came
  // to read it (an open, the profile's file at the start, kept notes taken
  // back), until they wrote it whole: what the start says of it, as an
  // open does (shell::NotesFileLookMessage).
  virtual edit::FileLook LookOfFile() const { return edit::FileLook::Whole; }
  // Whether the file the notes are saved in is no longer the one they read
  // or wrote last (another program or another run wrote it, moved or
  // deleted it, or put something else under its name): a save over it asks
  // first.
  virtual bool FileChangedSince() const { return false; }
  // The file the notes are saved in as it is now, in a form that tells one
  // state of it from another (equal for the same file with the same
  // bytes); empty when there is none.
  virtual std::string FileNow() const { return {}; }
  // Under a new name and file type, each line reversed when asked.
  virtual bool SaveAs(const std::string& path, int fileType, bool reverseLines) = 0;
  // Why the last Save or SaveAs failed.
  virtual edit::NotesFileStatus LastFileStatus() const { return edit::NotesFileStatus::WriteFailed; }
  // What a file of `fileType` would not hold of the text (edit::
  // NotesTypeLosses): a save into it says so first.
  virtual edit::NotesLosses TypeLosses(int /*fileType*/, bool /*reverseLines*/) { return {}; }
  // At the caret; false when the document cannot grow.
  virtual bool InsertText(const char* text) = 0;
  // The text, unsaved, into `path` (a new file, or this run's earlier copy,
  // replaced whole) in a form that gives it back byte for byte, and the name
  // and type the document has, for the next start; the document and the
  // notepad's editor, which may hold the text, stay as they were. False when
  // nothing could be written.
  virtual bool KeepUnsaved(const std::string& path) = 0;
  // As KeepUnsaved, for the keep at every interval while the user types:
  // the writing goes on after the call, away from the interface's thread,
  // and the call never waits for a keep before it (it follows that one).
  // False tells that the keep before this one could not be written, and
  // starts none. KeepUnsaved, ForgetKept, TakeBackUnsaved and the
  // document's end wait for every keep asked for.
  virtual bool KeepUnsavedSoon(const std::string& path) { return KeepUnsaved(path); }
  // Why the keep a false from KeepUnsaved or KeepUnsavedSoon tells of could
  // not be written.
  virtual edit::NotesFileStatus LastKeepStatus() const { return edit::NotesFileStatus::WriteFailed; }
  // What KeepUnsaved wrote to `path` is no longer wanted: the file goes, and
  // the name and type kept beside it.
  virtual void ForgetKept(const std::string& path) = 0;
  // What KeepUnsaved wrote to `path` becomes the document: its text, its
  // name and type, unsaved (untitled when the file they name was written
  // after the copy). The document as it was, and why, when the file cannot
  // be taken back.
  virtual TakenBack TakeBackUnsaved(const std::string& path) = 0;
  // Whether `path` is a file the notes are saved in, now or as a copy kept
  // of them remembers them: a file of the user's, never a copy to offer
  // back or throw away, whatever its name.
  virtual bool NamesAsItsFile(const std::string& /*path*/) { return false; }
  // Whether `path` is a copy KeepUnsaved wrote for this profile: what the
  // notes keep beside their copies names it, with the text it holds now (a
  // file that cannot be read to compare counts as named, so that the user
  // hears why it cannot come back). Two profiles may share a research
  // folder: each offers, takes back and throws away only its own copies,
  // and a name another profile's copy took since is not this one's.
  virtual bool IsOwnKeptCopy(const std::string& path) = 0;
  // The run's second place for notes (KxTavelDlg::SetSecondNotesFolder),
  // where what the notes keep beside their copies goes when the name of
  // their own beside the profile is taken; empty: nowhere else. Told
  // before any keep.
  virtual void SecondNotesPlace(const std::string& /*folder*/) {}
};

}  // namespace shell
