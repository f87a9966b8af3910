// Saving into a file itself, for the files a replacement would change more
// than the text of: a replacing file is a new file, made by the user in the
// file's folder, so it cannot keep another user's ownership, a group the
// user is not in (a setgid folder gives the folder's), or the file's other
// names (hard links). Such a file is written where it lies, as careful
// editors do, in steps that a kill or a full disk at any moment leaves
// settleable:
//
//   1. the new text goes whole into a copy in the program's private save
//      folder (owner-only), synced; the file is untouched;
//   2. a copy of the file's old bytes goes there too, synced, and a small
//      journal naming the file and both copies' sizes and digests is put
//      beside them (renamed into place, the folder synced): from here on the
//      save is decided;
//   3. the new text is written over the file's bytes from its start, the file
//      cut to the new length and synced;
//   4. the journal goes, then both copies.
//
// A save killed before step 2 left the file as it was; one killed after it
// is finished at the next start (SettleInterruptedSaves), from the synced
// copy of the new text, or, where that copy no longer holds what its
// journal says, given its old bytes back. Room the new text needs beyond the
// old is asked of the disk before step 3, so a full disk fails the save with
// the file untouched; a write that fails all the same puts the old bytes back
// at once. Owner, group, mode, access list, attributes and every name stay
// the file's own: the file is never replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform {

// Why a save writes into the file `st` describes instead of replacing it;
// None when a replacing file made by this process could keep all it has.
enum class InPlaceReason {
  None,
  Links,  // more than one name: a replacement would take one name only
  Owner,  // another user's file: a replacement would be the user's
  Group,  // a group the user is not in: a replacement could not be given it
};
InPlaceReason WhyWriteInPlace(const struct stat& st);

// The private folder the in-place saves keep their copies and journals in:
// $XDG_STATE_HOME/Zendar/Tavelon/Saves (~/.local/state), unless set (the
// tests give their own); empty without a home.
std::string InPlaceSaveFolder();
void SetInPlaceSaveFolder(std::string folder);

// One in-place save of the regular file `target` (a Linux path, no link),
// which the process may write. The new text is given with Write; Commit
// puts it into the file. Destroyed without a successful Commit, it leaves
// the file as it was and removes its copy.
class InPlaceSave {
 public:
  explicit InPlaceSave(std::string target);
  ~InPlaceSave();
  InPlaceSave(const InPlaceSave&) = delete;
  InPlaceSave& operator=(const InPlaceSave&) = delete;

  bool Ok() const { return error_.empty(); }
  // What failed, and the errno that says why.
  const std::string& Error() const { return error_; }
  int ErrorNumber() const { return errno_; }

  bool Write(const void* data, std::size_t count);
  bool Commit();

 private:
  void Fail(const std::string& what, int err);
  bool Begin();
  void RemoveCopies();

  std::string target_;
  std::string stem_;  // the save folder's path and this save's name, without an ending
  int newFd_ = -1;
  std::uint64_t newSize_ = 0, newDigest_;
  bool committed_ = false;
  std::string error_;
  int errno_ = 0;
};

// The journal of one in-place save: the file, and the size and digest of
// its old bytes and of the new text. Its copies lie beside it, named as it
// is with ".old" and ".new" for ".journal".
struct InPlaceJournal {
  std::string file;
  std::uint64_t oldSize = 0, oldDigest = 0, newSize = 0, newDigest = 0;
  bool operator==(const InPlaceJournal&) const = default;
};
std::string FormatInPlaceJournal(const InPlaceJournal& journal);
// A journal read back: anything but what FormatInPlaceJournal writes (a
// wrong head, a field missing, twice or unknown, a relative name, a number
// with a sign, a leading zero or more digits than fit, a digest that is not
// 16 small hex digits, bytes after the last line) is refused with `error`
// saying where.
std::optional<InPlaceJournal> ParseInPlaceJournal(std::string_view text, std::string* error);

// The digest the journal gives: 64-bit FNV-1a, carried on from `digest`
// (start from kFreshDigest).
inline constexpr std::uint64_t kFreshDigest = 0xcbf29ce484222325u;
std::uint64_t DigestOf(std::string_view bytes, std::uint64_t digest = kFreshDigest);

// What the start made of a save an end cut short.
struct SettledSave {
  enum class Outcome {
    Finished,   // the file now holds the new text, written from its copy
    PutBack,    // the copy of the new text was spoiled: the file has its old bytes again
    Unsettled,  // neither could be done: journal and copies stay in the folder
  };
  Outcome outcome;
  std::string file;  // the file saved (empty for a journal that could not be read)
  std::string why;   // Unsettled: what stood in the way
};

// At the start: every save in `folder` whose writer has ended (a save in
// progress holds a lock on its copy, which is left alone) is settled: one
// whose file holds the new text already, or whose journal was never
// written, is only cleared away and not reported; the others are finished,
// put back or left, each reported. Nothing is ever removed that a settled
// save did not leave.
std::vector<SettledSave> SettleInterruptedSaves(const std::string& folder);

// For the tests of the kills: called with the step number (1..10) at each
// point of an in-place save where a kill leaves a different state behind.
void SetInPlaceSaveStepHook(void (*hook)(int step));

}  // namespace platform
