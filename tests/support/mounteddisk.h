// A file system of a chosen kind mounted on a folder, for a test of what
// the program does on it: ext4 as mkfs.ext4 makes it (inode numbers given
// again at once, birth times kept), ext4 with 128-byte inodes (no birth
// times, whole seconds), ext4 with 1 KiB blocks, tmpfs and ramfs (no birth times). It is mounted in
// a mount namespace of the process's own (children it forks share it), so
// no other process sees it; an ext4 image lives in a sparse file beside the
// folder, on a loop device that goes with the mount. Mounting needs root
// (the build machines run the tests as root), a loop device and mkfs.ext4:
// where one is missing Ready() is false and WhyNot() says which, for the
// line of a test that skips. An ext4 disk can be frozen, as a disk that
// does not answer: every write there waits until it thaws.
#pragma once

#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <linux/fs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace testing_support {

class MountedDisk {
 public:
  enum class Kind {
    Ext4,              // birth times kept, inode numbers given again at once
    Ext4WithoutBirth,  // 128-byte inodes: no birth time, times in whole seconds
    Ext4SmallBlocks,   // 1 KiB blocks: a file's attributes share one block of that size
    Tmpfs,
    Ramfs,  // no birth time
  };

  MountedDisk(std::string folder, Kind kind) : folder_(std::move(folder)) {
    if (::geteuid() != 0) {
      why_ = "mounting a file system needs root";
      return;
    }
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      why_ = std::string("no mount namespace of the test's own: ") + std::strerror(errno);
      return;
    }
    if (kind == Kind::Tmpfs || kind == Kind::Ramfs) {
      const char* type = kind == Kind::Tmpfs ? "tmpfs" : "ramfs";
      mounted_ = ::mount("tavelon-test", folder_.c_str(), type, MS_NOSUID | MS_NODEV, "mode=0755") == 0;
      if (!mounted_) why_ = std::string("cannot mount ") + type + ": " + std::strerror(errno);
      return;
    }
    MountExt4(kind);
  }
  ~MountedDisk() {
    Thaw();
    if (mounted_ && ::umount(folder_.c_str()) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
    if (!image_.empty()) ::unlink(image_.c_str());
  }
  MountedDisk(const MountedDisk&) = delete;
  MountedDisk& operator=(const MountedDisk&) = delete;

  bool Ready() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }

  // Stops every write to the disk (FIFREEZE; ext4): a thread that creates,
  // writes or syncs a file there waits in the kernel until the disk thaws,
  // at Thaw or once `atMost` has passed, when a thread of the disk's own
  // thaws it, so that a test of code that waits for the disk fails rather
  // than hangs. Whether it froze.
  bool Freeze(std::chrono::milliseconds atMost) {
    Thaw();
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool frozen = ::ioctl(folder, FIFREEZE, 0) == 0;
    ::close(folder);
    if (!frozen) return false;
    thawedByTime_ = false;
    release_ = false;
    watch_ = std::thread([this, atMost] {
      std::unique_lock lock(mutex_);
      if (!wake_.wait_for(lock, atMost, [this] { return release_; })) thawedByTime_ = true;
      ThawNow();
    });
    return true;
  }
  // Lets the writes go on; false when the time ran out first and the disk
  // had thawed by itself.
  bool Thaw() {
    if (!watch_.joinable()) return true;
    {
      const std::lock_guard lock(mutex_);
      release_ = true;
    }
    wake_.notify_one();
    watch_.join();
    return !thawedByTime_;
  }

 private:
  static std::string Mkfs() {
    for (const char* path : {"/sbin/mkfs.ext4", "/usr/sbin/mkfs.ext4", "/usr/local/sbin/mkfs.ext4"})
      if (::access(path, X_OK) == 0) return path;
    return {};
  }

  void MountExt4(Kind kind) {
    const std::string mkfs = Mkfs();
    if (mkfs.empty()) {
      why_ = "no mkfs.ext4 (e2fsprogs) to make an ext4 image";
      return;
    }
    image_ = folder_ + ".img";
    const int image = ::open(image_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (image < 0 || ::ftruncate(image, 16 << 20) != 0) {
      why_ = "cannot make the image file";
      if (image >= 0) ::close(image);
      return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      if (kind == Kind::Ext4WithoutBirth)
        ::execl(mkfs.c_str(), "mkfs.ext4", "-q", "-F", "-I", "128", image_.c_str(), nullptr);
      else if (kind == Kind::Ext4SmallBlocks)
        ::execl(mkfs.c_str(), "mkfs.ext4", "-q", "-F", "-b", "1024", image_.c_str(), nullptr);
      else
        ::execl(mkfs.c_str(), "mkfs.ext4", "-q", "-F", image_.c_str(), nullptr);
      ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      why_ = "mkfs.ext4 could not make the image";
      ::close(image);
      return;
    }
    std::string device;
    const int loop = AttachLoop(image, device);
    ::close(image);
    if (loop < 0) return;
    mounted_ = ::mount(device.c_str(), folder_.c_str(), "ext4", MS_NOSUID | MS_NODEV, nullptr) == 0;
    if (!mounted_) why_ = "cannot mount the ext4 image: " + std::string(std::strerror(errno));
    // The device is let go of once nothing holds it: from here, the mount.
    ::close(loop);
  }

  // A free loop device holding `image`, open, which lets go of the image by
  // itself once nothing holds it any more; -1 when none can be had.
  int AttachLoop(int image, std::string& device) {
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0) {
      why_ = "no loop device (/dev/loop-control)";
      return -1;
    }
    // Another process may take the free device first: a few turns.
    for (int turn = 0; turn < 16; ++turn) {
      const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
      if (number < 0) break;
      device = "/dev/loop" + std::to_string(number);
      const int loop = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
      if (loop < 0) {
        why_ = "no loop device node " + device;
        ::close(control);
        return -1;
      }
      loop_config config{};
      config.fd = static_cast<std::uint32_t>(image);
      config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
      if (::ioctl(loop, LOOP_CONFIGURE, &config) == 0) {
        ::close(control);
        return loop;
      }
      const int error = errno;
      ::close(loop);
      errno = error;
      if (errno != EBUSY) break;
    }
    why_ = "no loop device could take the image: " + std::string(std::strerror(errno));
    ::close(control);
    return -1;
  }

  void ThawNow() {
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::ioctl(folder, FITHAW, 0);
    ::close(folder);
  }

  std::string folder_;
  std::string image_;
  std::string why_;
  bool mounted_ = false;
  std::thread watch_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool release_ = false;
  bool thawedByTime_ = false;
};

}  // namespace testing_support
