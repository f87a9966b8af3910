// Starting another program with an argument vector, never through a shell,
// so that no argument can change what runs.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// Starts argv[0] (looked up in PATH when it has no '/') with `argv`; the
// child's id, or nullopt when it could not be started.
std::optional<pid_t> SpawnProgram(const std::vector<std::string>& argv);

// Starts as SpawnProgram does and collects the child's exit in the
// background, so that no finished child is left behind.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace platform
