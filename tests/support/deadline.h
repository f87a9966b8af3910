// Runs a piece of a test that may hang (a reader opening a pipe, a loop
// reading a device) in a child process with a time limit, so that a hang
// fails the test instead of blocking the suite. The child inherits the
// test's state (its files, its windows in memory), does `work`, and hands
// back what it answers; a child that is still running at the limit is
// killed.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// Long enough for the sanitizer tree on a loaded machine; a hang is forever.
inline constexpr std::chrono::seconds kHangLimit{30};

// What `work` answered, or nothing when it did not finish in `limit` (or
// the child ended without answering: a crash).
inline std::optional<std::string> WithinTimeLimit(const std::function<std::string()>& work,
                                                  std::chrono::milliseconds limit = kHangLimit) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string answer;
    int status = 0;
    // The child never returns into the test runner, whatever happens.
    try {
      answer = "=" + work();
    } catch (...) {
      status = 3;
    }
    for (std::size_t at = 0; status == 0 && at < answer.size();) {
      const ssize_t n = ::write(channel[1], answer.data() + at, answer.size() - at);
      if (n <= 0) status = 4;
      at += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    ::_exit(status);
  }
  ::close(channel[1]);
  if (child < 0) {
    ::close(channel[0]);
    return std::nullopt;
  }
  std::string answer;
  const auto end = std::chrono::steady_clock::now() + limit;
  bool finished = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wait{channel[0], POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
    if (n > 0) {
      answer.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    finished = n == 0;  // the child closed its end: it has ended
    break;
  }
  ::close(channel[0]);
  if (!finished) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty()) return std::nullopt;
  return answer.substr(1);
}

}  // namespace testing_support
