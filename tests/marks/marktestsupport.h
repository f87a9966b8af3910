// Fixtures shared by the mark store and notes document tests.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "marks/fakelibrary.h"
#include "support/scratchfolder.h"

namespace marktest {

using Bytes = std::vector<std::uint8_t>;

using TempDir = testing_support::ScratchFolder;

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Records packed back to back, after a sort-flag byte when one is given.
template <class Rec>
Bytes Packed(const std::vector<Rec>& recs, int flag = -1) {
  Bytes b;
  if (flag >= 0) b.push_back(static_cast<std::uint8_t>(flag));
  for (const Rec& r : recs) {
    std::uint8_t p[Rec::Size];
    r.Pack(p);
    b.insert(b.end(), p, p + Rec::Size);
  }
  return b;
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Runs `write` over and over in a child process and kills it at a random
// moment; `check` then reads what the write left on disk. Repeated `rounds`
// times with a fixed seed.
inline void KillDuringWrites(int rounds, const std::function<void(int)>& write,
                             const std::function<void(int round)>& check, unsigned seed = 7) {
  std::mt19937 rng(seed);
  for (int round = 0; round < rounds; ++round) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      // The child must never return into the test runner, whatever happens.
      try {
        for (int k = 0; k < 1000000; ++k) write(k);
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    ::usleep(200 + rng() % 8000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    check(round);
  }
}

}  // namespace marktest
