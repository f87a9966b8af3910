// One running copy per profile: the first start holds a lock on a file for
// as long as it runs; a second start finds it held. The system drops the
// lock when the process ends however it ends, so a crashed copy never
// blocks the next start.
//
// A copy takes up to three: one beside the profile
// ("<folder>/<program>.lock"), so that copies given different runtime
// folders still meet; one in the user's state folder and one in the
// user's runtime folder, each named after the profile's folder, so that
// copies still meet where nothing can be locked beside the profile (a
// folder has the lock's name, the profile's folder is read-only): in the
// state folder a copy given a runtime folder and one given none (su, a job
// run later) meet all the same. A start that finds any held is the second.
// The user's own lock file with its rights taken away is given them back:
// a running copy may hold it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class InstanceLockResult {
  Acquired,        // this is the only running copy
  AlreadyRunning,  // another copy holds the lock
  Unavailable,     // no lock could be taken anywhere: another copy may run
};

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Locks "<folder>/<program>.lock", "<fallback>/<program>-<tag>.lock" and
  // "<runtime>/<program>-<tag>.lock", the tag naming `folder`
  // (platform::FolderTag), so that two profiles keep two locks; with no
  // folder given, "<runtime>/<program>.lock" alone. `fallback` is the
  // user's state folder (made for the user alone when missing, and used
  // only when no one else may write in it); the runtime folder is
  // RuntimeFolder(fallback). A lock file that is not the user's own is not
  // written in. Acquired when any lock was taken and none is held by
  // another copy.
  InstanceLockResult Acquire(std::string_view program, std::string_view folder = {}, std::string_view fallback = {});
  void Release();
  // Why no lock could be taken, a line naming each place tried; empty
  // after an Acquire that took one.
  const std::string& Trouble() const { return trouble_; }

  // Asks the copy that holds the lock to bring its window forward (the
  // holder keeps its process id in each of its lock files); false when
  // there is no such copy to ask.
  static bool SignalHolder(std::string_view program, std::string_view folder = {}, std::string_view fallback = {});
  // The process id a lock file's text names: decimal digits and an
  // optional line end, a number above 1 that fits a process id; nothing
  // for anything else.
  static std::optional<int> HolderOf(std::string_view text);
  // The lock files Acquire takes, beside the profile's folder first, then
  // in the state folder, then in the runtime folder (where that is another).
  static std::vector<std::string> LockPaths(std::string_view program, std::string_view folder = {},
                                            std::string_view fallback = {});
  // Where the lock not beside the profile goes: a folder of the user's
  // alone (theirs, written by nobody else), for in a folder others may
  // write another user could take the lock's name first. $XDG_RUNTIME_DIR
  // when it is one, else /run/user/<uid>, else `fallback` (made for the
  // user alone when missing); empty when none is.
  static std::string RuntimeFolder(std::string_view fallback = {});

 private:
  std::vector<int> fds_;
  std::string trouble_;
};

}  // namespace platform
