#pragma once
// A second process beside the test: a child that does `work` and tells the
// test when what it holds is in place (a lock, a kept file, a write under
// way), then goes on with `work` or waits, until the test kills it. A run
// of the program that shares a folder with the test's, or one killed at a
// moment of the test's choosing.
//
//   SecondProcess other([&](const auto& ready) {
//     auto claim = Claim(...);
//     ready();
//     SecondProcess::Hold();  // what `work` holds stays held
//   });
//   ASSERT_TRUE(other.Ready());
//   ...                 // the other process holds the claim
//   other.Kill();       // SIGKILL: whatever it held goes as a kill leaves it
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "support/freshprofile.h"

namespace testing_support {

class SecondProcess {
 public:
  using Tell = std::function<void()>;

  explicit SecondProcess(const std::function<void(const Tell& ready)>& work) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    // The child inherits no background writer of the program's profile
    // (with one on disk, no window of the program is open here then).
    OpenAppProfileAfresh();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      // The child never returns into the test runner, whatever happens.
      try {
        work([&] {
          const char told = 'r';
          if (::write(ends[1], &told, 1) != 1) ::_exit(3);
        });
      } catch (...) {
        ::_exit(3);
      }
      Hold();
    }
    ::close(ends[1]);
    char heard = 0;
    ready_ = pid_ > 0 && ::read(ends[0], &heard, 1) == 1;
    ::close(ends[0]);
  }
  ~SecondProcess() { Kill(); }
  SecondProcess(const SecondProcess&) = delete;
  SecondProcess& operator=(const SecondProcess&) = delete;

  // For the child: waits, holding what it holds, until it is killed.
  [[noreturn]] static void Hold() {
    for (;;) ::pause();
  }

  // Whether the child told that it was ready (it did not end first).
  bool Ready() const { return ready_; }
  pid_t Pid() const { return pid_; }
  void Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }
  // Ends the child as a kill does, and waits until it is gone.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace testing_support
