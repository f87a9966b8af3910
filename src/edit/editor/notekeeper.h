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
//
// The copy itself is made on the caller's thread, into room the keeper's
// thread made and touched beforehand (Prepare, and after every write for
// the text grown by a quarter): a fresh page costs up to tens of
// microseconds at its first touch on some machines, and a long note's copy
// into fresh memory would cost more than a frame.
#include <atomic>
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
  // Starts making room for a copy of `bytes` on the keeper's thread, unless
  // a write is under way (it makes room after itself).
  void Prepare(std::size_t bytes);
  // Waits for the write under way; whether the last write succeeded (true
  // when there was none).
  bool Wait();

 private:
  // Gives copy_ room for `bytes` and a quarter more, every page touched.
  void MakeRoom(std::size_t bytes);

  Write write_;
  std::thread thread_;
  // From Start (or Prepare) to the join that ends it, the members below are
  // the keeper's thread's alone: the caller's thread touches them only
  // after joining it, and the keeper outlives its thread (its end joins).
  // The text being written, kept between keeps so that the next copy goes
  // into pages touched already.
  std::string copy_;
  std::string path_;
  NotesFormat format_{};
  bool written_ = true;  // the last write's result
  // Whether the thread's work is over (it may still be joinable); the one
  // member both threads read and write at once.
  std::atomic<bool> done_{true};
};

}  // namespace edit
