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
  thread_ = std::thread([this] { written_ = write_(path_, copy_, format_); });
}

bool NoteKeeper::Wait() {
  if (thread_.joinable()) thread_.join();
  return written_;
}

}  // namespace edit
