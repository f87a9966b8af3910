#pragma once
// Writes the kept copy of unsaved notes (shell::NotesDoc::KeepUnsaved) on a
// thread of its own, from a copy of the text taken when the keep starts:
// converting and writing a long note, and waiting for the disk to hold it,
// takes longer than a frame, and the keep comes every ten seconds while
// the user types. One write runs at a time; a new keep waits for the one
// before it (long done by then), and the keeper waits for the last one
// before it goes, so a run that ends normally leaves its last keep whole.
// A run killed outright meanwhile leaves the copy before it: the file is
// replaced atomically.
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "edit/editor/notesfile.h"

namespace edit {

class NoteKeeper {
 public:
  // Writes `text` into `path` in `format`; false when it could not. Runs on
  // the keeper's thread, with nothing of the interface's.
  using Write = std::function<bool(const std::string& path, std::string_view text, const NotesFormat& format)>;

  // Writes through WriteNotesFile with a converter of its own.
  NoteKeeper();
  explicit NoteKeeper(Write write);
  ~NoteKeeper();
  NoteKeeper(const NoteKeeper&) = delete;
  NoteKeeper& operator=(const NoteKeeper&) = delete;

  // Copies `text` and starts writing it into `path`, after the write
  // before it ended.
  void Start(const std::string& path, std::string_view text, const NotesFormat& format);
  // Waits for the write under way; whether the last write succeeded (true
  // when there was none).
  bool Wait();

 private:
  Write write_;
  std::thread thread_;
  // The text being written. Kept between keeps, so that a keep of a long
  // note reuses pages it touched already rather than faulting in fresh
  // ones on the interface's thread.
  std::string copy_;
  std::string path_;
  NotesFormat format_{};
  bool written_ = true;  // the last write's result; set by the thread, read after the join
};

}  // namespace edit
