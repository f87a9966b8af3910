#pragma once
// Unsaved notes kept when the program had to end without asking (a
// termination signal, its window destroyed by another program) and, while
// it runs, every few seconds against a kill. They go into the research
// folder under a name of the program's own that nothing there has yet
// ("TvNotes.rcv", then "TvNotes2.rcv" ... "TvNotes99.rcv"), never over a
// file of the user's, and the next start offers them back. When the
// research folder cannot take them (it cannot be written, it is full, every
// name is taken) they go to a second place, a folder of the program's own
// below the user's state folder, under names of their own there
// ("UnsavedNotes.rcv" ...): what the settings keep beside a kept file, by
// its name, never mixes the two.
//
// A run claims the name it keeps under (a lock file beside the names,
// "<stem>.lck", one slot per name), for as long as it runs: two runs that
// share a folder (two profiles with one research folder) never keep under
// one name, and a start offers only what a run that has ended left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/slotlock.h"

namespace shell {

inline constexpr std::string_view kResearchNotesStem = "TvNotes";
inline constexpr std::string_view kSecondPlaceNotesStem = "UnsavedNotes";

// A folder kept notes go to, and the names they take there.
struct KeptNotesPlace {
  std::string folder;
  std::string_view stem = kResearchNotesStem;
};

bool IsRecoveryFileName(std::string_view name, std::string_view stem = kResearchNotesStem);

// This run's hold on one recovery name of a place. The file under it is
// this run's to write and remove; no other run offers, takes or writes it
// while the claim holds, and the system lets the claim go when the process
// ends, however it ends.
class KeptNotesClaim {
 public:
  KeptNotesClaim() = default;
  // The first name of `place` that no entry holds (a link or a folder of
  // that name counts as taken) and no running program claims; holds
  // nothing when every name is taken or the folder takes no claim (it
  // cannot be written, or its file system keeps no locks).
  static KeptNotesClaim New(const KeptNotesPlace& place);
  // The recovery file `path` of `place`, which a run that has ended left,
  // claimed for this run; holds nothing when a running program holds it
  // or it is no plain file.
  static KeptNotesClaim Existing(const KeptNotesPlace& place, const std::string& path);

  bool Held() const { return lock_.Holds(); }
  // The file's path; empty while nothing is held.
  const std::string& Path() const { return path_; }
  // The folder it lies in.
  const std::string& Folder() const { return folder_; }
  // Whether the name holds this run's plain file, or nothing: something
  // else that took it since (a link, a folder) is neither written through
  // nor removed.
  bool NameIsOurs() const;
  void Release();

 private:
  platform::SlotLock lock_;
  std::string folder_;
  std::string path_;
};

// The recovery files of `place` that runs which have ended left: plain
// files that no running program holds, in name order (the first kept
// first).
std::vector<std::string> RecoveryFiles(const KeptNotesPlace& place);
// Whether `path` (a Linux path) is one of the names `place` keeps notes
// under, or its lock file: the program's own there, which no save of the
// user's may take (a start would offer it as kept notes, a claim would
// lock another file).
bool IsKeptNotesPath(const KeptNotesPlace& place, const std::string& path);
// Whether a running program, this one too, holds the recovery file `name`
// of `place` (a run has claimed the name, and may not have written it yet).
bool RecoveryFileHeld(const KeptNotesPlace& place, std::string_view name);

}  // namespace shell
