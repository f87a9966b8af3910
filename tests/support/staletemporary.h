// Temporaries as a writer killed mid-write leaves them in its target's
// folder (platform/atomicfile.h): the name AtomicFile gives them, the number
// of a process that has ended, and a last write long enough ago.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>

namespace testing_support {

// The number of a process that has just ended.
inline pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Writes `path` and dates its last write `ageSeconds` back.
inline void WriteAged(const std::string& path, std::time_t ageSeconds) {
  std::ofstream(path, std::ios::binary) << "half a record";
  const std::time_t then = std::time(nullptr) - ageSeconds;
  const timespec times[2] = {{then, 0}, {then, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The name AtomicFile gives a temporary of process `pid` in `folder`.
inline std::string TemporaryOf(const std::string& folder, pid_t pid, int counter = 0) {
  return folder + "/.tv" + std::to_string(pid) + "-4711-" + std::to_string(counter) + ".tmp";
}

// A temporary that a killed writer left in `folder`, two minutes old.
inline std::string StaleTemporary(const std::string& folder) {
  const std::string path = TemporaryOf(folder, EndedProcess());
  WriteAged(path, 120);
  return path;
}

}  // namespace testing_support
