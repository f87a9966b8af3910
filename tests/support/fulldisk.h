// A folder on a disk that is full, for a test of what a save does then: a
// file system of a few pages (tmpfs) mounted on the folder in a mount
// namespace of the process's own, so no other process sees it, and filled
// to the last page once the test has put there what it needs. Mounting
// needs root (the build machines run the tests as root); elsewhere Ready()
// is false and the test skips.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace testing_support {

class FullDisk {
 public:
  explicit FullDisk(std::string folder) : folder_(std::move(folder)) {
    if (::unshare(CLONE_NEWNS) != 0) return;
    // Mounts made from here on stay in this process's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    mounted_ = ::mount("tavelon-full", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0777") == 0;
  }
  ~FullDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool Ready() const { return mounted_; }

  // Takes every page left: a write of one more byte fails with ENOSPC.
  bool Fill() const {
    const int fd = ::open((folder_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char page[4096] = {};
    for (std::size_t size = sizeof page; size > 0;) {
      if (::write(fd, page, size) < 0) {
        if (errno != ENOSPC) break;
        size /= 2;
      }
    }
    ::close(fd);
    return errno == ENOSPC;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

}  // namespace testing_support
