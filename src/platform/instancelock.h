// One running copy per profile: the first start holds a lock on a file (the
// program keeps it beside its profile) for as long as it runs; a second
// start finds it held. The system drops the lock when the process ends however it ends, so
// a crashed copy never blocks the next start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class InstanceLockResult {
  Acquired,        // this is the only running copy
  AlreadyRunning,  // another copy holds the lock
  Unavailable,     // no lock could be made; the caller starts normally
};

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Locks "<folder>/<program>.lock"; with no folder given, the user's
  // runtime folder ($XDG_RUNTIME_DIR, else /tmp with the user id in the
  // file name). A lock file that is not the user's own is not used.
  InstanceLockResult Acquire(std::string_view program, std::string_view folder = {});
  void Release();

  // Asks the copy that holds the lock to bring its window forward (the
  // holder keeps its process id in the lock file); false when there is no
  // such copy to ask.
  static bool SignalHolder(std::string_view program, std::string_view folder = {});
  // The process id a lock file's text names: decimal digits and an
  // optional line end, a number above 1 that fits a process id; nothing
  // for anything else.
  static std::optional<int> HolderOf(std::string_view text);
  static std::string LockPath(std::string_view program, std::string_view folder = {});

 private:
  int fd_ = -1;
};

}  // namespace platform
