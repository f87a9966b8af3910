// Temporaries as a writer killed mid-write leaves them beside its target
// (platform/atomicfile.h): the name AtomicFile gives them, the number of a
// process that has ended, and a last write long enough ago.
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

// The temporary of `target` that a killed writer `pid` left, two minutes old.
inline std::string StaleTemporary(const std::string& target, pid_t pid = EndedProcess()) {
  const std::string path = target + ".tmp-" + std::to_string(pid) + "-4711-0";
  WriteAged(path, 120);
  return path;
}

}  // namespace testing_support
