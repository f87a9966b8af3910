#pragma once
// A run of the program killed at a moment of its own: a child process runs
// the program and tells the test, one line at a time, what it has done (a
// line is written only once the deed is complete); the test waits for some
// lines, lets a random while pass, kills the child with SIGKILL and learns
// every line the child wrote. What the lines told of must then be on disk.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/freshprofile.h"
#include "view/kxview.h"
#include "view/kxvposid.h"

namespace pages::test {

// `run` is the child's: it gets the function that tells a line and must not
// return before it is killed (it ends the process if it does). Answers the
// lines told, the last one whole, after at least `wanted` of them; the kill
// comes up to `longestWait` microseconds after the last of those. A child
// that tells nothing for `silence` seconds is killed, and the test fails.
//
// The fork copies this process but only the thread that calls it: the
// program's profile is opened afresh first (testing_support::
// OpenAppProfileAfresh), and no window of the program may be open.
inline std::string KilledRun(std::mt19937& random, int wanted,
                             const std::function<void(const std::function<void(const std::string&)>& tell)>& run,
                             std::uint32_t longestWait = 20000, int silence = 120) {
  testing_support::OpenAppProfileAfresh();
  int ends[2];
  if (::pipe(ends) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    run([&](const std::string& line) {
      const std::string out = line + "\n";
      if (::write(ends[1], out.data(), out.size()) < 0) ::_exit(3);
    });
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string heard;
  char buffer[256];
  while (child > 0 && std::count(heard.begin(), heard.end(), '\n') < wanted) {
    pollfd ready{ends[0], POLLIN, 0};
    if (::poll(&ready, 1, silence * 1000) == 0) {
      ADD_FAILURE() << "the child told nothing for " << silence << " s after: " << heard;
      break;
    }
    const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    heard.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_GE(std::count(heard.begin(), heard.end(), '\n'), wanted) << "the child ended early";
  ::usleep(static_cast<useconds_t>(random() % longestWait));
  if (child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) heard.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);
  heard.erase(heard.rfind('\n') + 1);
  return heard;
}

// The newest of the marks book `book` shows in `view` as a line "book parag
// absChar" (the marks go further down the book, so the newest is the last).
inline std::string LastMarkLine(int book, KxView* view) {
  if (!view || view->Data().Marks().empty()) ::_exit(4);
  const KxVPosId& last = view->Data().Marks().back();
  return std::to_string(book) + " " + std::to_string(last.parag) + " " + std::to_string(last.absChar);
}

// Each line of `heard` of the form "book parag absChar" names a mark that
// the book's marks file (read by `filed`) must hold; answers how many.
inline int ExpectMarksHeld(const std::string& heard, const std::function<KxVDataManager(int book)>& filed) {
  std::istringstream lines(heard);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int book = 0, parag = 0, absChar = 0;
    if (!(words >> book >> parag >> absChar)) continue;
    const KxVDataManager marks = filed(book);
    const bool there = std::any_of(marks.Marks().begin(), marks.Marks().end(),
                                   [&](const KxVPosId& m) { return m.parag == parag && m.absChar == absChar; });
    EXPECT_TRUE(there) << "mark " << count << " of book " << book << " at " << parag << "/" << absChar << " was lost";
    ++count;
  }
  return count;
}

}  // namespace pages::test
