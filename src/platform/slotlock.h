// Claims on the numbered slots of a lock file, seen by every process that
// opens the file: a claim holds until it is let go or its process ends,
// however it ends (a kill, a crash), for the system lets it go then. Two
// claims on one slot exclude each other even within one process, so a
// process may hold several slots of one file and never the same slot twice.
//
//   platform::SlotLock mine = platform::SlotLock::Claim("/home/u/research/TvNotes.lck", 3);
//   if (mine.Holds()) ...  // slot 3 is this process's until `mine` goes
#pragma once

#include <string>

namespace platform {

class SlotLock {
 public:
  SlotLock() = default;
  ~SlotLock() { Release(); }
  SlotLock(SlotLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  SlotLock& operator=(SlotLock&& other) noexcept;
  SlotLock(const SlotLock&) = delete;
  SlotLock& operator=(const SlotLock&) = delete;

  // Claims slot `slot` (0 and up) of the lock file `path`, a Linux path,
  // made empty for the user alone when missing. Holds nothing when another
  // claim holds the slot, when `path` is no plain file of the user's (a link
  // is not followed, a pipe is not opened), when it cannot be made (a folder
  // that takes no files) or when its file system keeps no locks.
  static SlotLock Claim(const std::string& path, int slot);
  // Whether a claim, of any process, this one's too, holds slot `slot` of
  // `path`. False when there is no such lock file: nobody could have
  // claimed anything in it.
  static bool Held(const std::string& path, int slot);

  bool Holds() const { return fd_ >= 0; }
  void Release();

 private:
  explicit SlotLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace platform
