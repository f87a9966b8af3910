// Starting another program with an argument vector, never through a shell,
// so that no argument can change what runs.
#pragma once

#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace platform {

// What the child gets besides the program's own environment and streams.
struct SpawnOptions {
  std::vector<std::string> environment;  // "NAME=value" entries, before the inherited ones
  std::string output;                    // a file for its standard output and error (empty: the program's)
};

// Starts argv[0] (looked up in PATH when it has no '/') with `argv`; the
// child's id, or nullopt when it could not be started.
std::optional<pid_t> SpawnProgram(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// The exit status of a started child (128 + the signal when one ended it),
// or nullopt when it has not ended within `timeoutMs`. `use`, when given,
// receives what the ended child used (its page faults, its time).
std::optional<int> WaitForProgram(pid_t child, int timeoutMs, rusage* use = nullptr);

// Starts as SpawnProgram does and collects the child's exit in the
// background, so that no finished child is left behind.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace platform
