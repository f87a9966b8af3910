// A stand-in of another run of the program, killed as a crash would end
// it: `run` runs in a child process, which ends without cleaning anything
// up when it returns or at the latest when the test lets it go (Stop).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "support/freshprofile.h"

namespace testing_support {

class LiveChild {
 public:
  // `run` gets the end of a pipe to tell the test a byte.
  explicit LiveChild(const std::function<void(int tell)>& run) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    // The child inherits no background writer of the program's profile
    // (with one on disk, no window of the program is open here then).
    OpenAppProfileAfresh();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      run(ends[1]);
      ::_exit(0);
    }
    ::close(ends[1]);
    told_ = ends[0];
  }
  LiveChild(const LiveChild&) = delete;
  LiveChild& operator=(const LiveChild&) = delete;
  ~LiveChild() { Stop(); }
  // Waits until the child said a byte (the answer) or ended (0).
  char Heard() {
    char byte = 0;
    while (::read(told_, &byte, 1) < 0 && errno == EINTR) {}
    return byte;
  }
  // Kills the child (SIGKILL) and waits for it.
  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (told_ >= 0) ::close(told_);
    told_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int told_ = -1;
};

}  // namespace testing_support
