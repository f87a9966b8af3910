// An X server of a test's own. Xvfb names its display once it takes
// clients (-displayfd), so no number is guessed: two tests running at once
// never pick one number, where the second server would fail to start and
// its test would talk to the first test's display until that ends. It
// keeps running as it is when its last client leaves (-noreset), instead
// of starting over, which refuses clients for a moment: a test that kills
// the program and starts it again would meet that moment.
#pragma once

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/spawn.h"
#include "support/deadline.h"

namespace testing_support {

class XvfbServer {
 public:
  explicit XvfbServer(const std::string& size = "640x480") {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = platform::SpawnProgram({"Xvfb", "-displayfd", std::to_string(ends[1]), "-nolisten", "tcp", "-noreset",
                                   "-screen", "0", size + "x24"},
                                  {{}, "/dev/null"})
               .value_or(-1);
    ::close(ends[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + kHangLimit;
    while (pid_ > 0 && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd wait{ends[0], POLLIN, 0};
      char c;
      if (::poll(&wait, 1, 100) == 1 && ::read(ends[0], &c, 1) == 1)
        number += c;
      else if (platform::WaitForProgram(pid_, 0))
        pid_ = -1;
    }
    ::close(ends[0]);
    if (!number.empty() && number.back() == '\n') name_ = ":" + number.substr(0, number.size() - 1);
  }
  ~XvfbServer() {
    if (pid_ > 0 && ::kill(pid_, SIGTERM) == 0) platform::WaitForProgram(pid_, 10000);
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  // Empty when no server could be started.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace testing_support
