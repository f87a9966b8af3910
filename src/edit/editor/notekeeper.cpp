#include "edit/editor/notekeeper.h"

#include <utility>

#include "edit/editor/corenotesconverter.h"

namespace edit {

NoteKeeper::NoteKeeper()
    : NoteKeeper([](const std::string& path, std::string_view text, const NotesFormat& format) {
        // The kept copy is the plain form, for which the converter only
        // answers from its code table: nothing the interface's thread uses
        // at the same time.
        CoreNotesConverter converter;
        return WriteNotesFile(path, text, format, converter) == NotesFileStatus::Ok;
      }) {}

NoteKeeper::NoteKeeper(Write write) : write_(std::move(write)) {}

NoteKeeper::~NoteKeeper() { Wait(); }

void NoteKeeper::Start(const std::string& path, std::string_view text, const NotesFormat& format) {
  Wait();
  copy_.assign(text);
  path_ = path;
  format_ = format;
  done_ = false;
  thread_ = std::thread([this] {
    written_ = write_(path_, copy_, format_);
    MakeRoom(copy_.size());
    done_ = true;
  });
}

void NoteKeeper::Prepare(std::size_t bytes) {
  if (!done_) return;
  Wait();
  done_ = false;
  thread_ = std::thread([this, bytes] {
    MakeRoom(bytes);
    done_ = true;
  });
}

void NoteKeeper::MakeRoom(std::size_t bytes) {
  const std::size_t room = bytes + bytes / 4;
  if (copy_.capacity() >= room) return;
  // The room is filled once, which touches each page, then emptied (the
  // capacity stays).
  copy_.clear();
  copy_.resize(room);
  copy_.clear();
}

bool NoteKeeper::Wait() {
  if (thread_.joinable()) thread_.join();
  return written_;
}

}  // namespace edit
