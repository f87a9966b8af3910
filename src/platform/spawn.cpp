/*
 * Starts child processes with posix_spawnp and collects their exit statuses by process id.
 * SpawnProgram returns once the child has been started, so someone still has to wait for it:
 * WaitForProgram polls until the child ends or the time runs out, while SpawnDetached hands that
 * duty to a thread of its own.
 */
#include "platform/spawn.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

std::optional<pid_t> SpawnProgram(const std::vector<std::string>& argv, const SpawnOptions& options) {
  if (argv.empty() || argv[0].empty()) return std::nullopt;
  std::vector<char*> args;
  // These pointers borrow from argv and options, which must stay unchanged until posix_spawnp
  // returns.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (const auto& entry : options.environment) env.push_back(const_cast<char*>(entry.c_str()));
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (!options.output.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, 1, options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  const int failed = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;
  return pid;
}

std::optional<int> WaitForProgram(pid_t child, int timeoutMs, rusage* use) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  for (;;) {
    const pid_t done = ::wait4(child, &status, WNOHANG, use);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return std::nullopt;
    // Checked after the poll, so a timeout of 0 still looks once. A child that outlasts the time
    // is neither killed nor reaped, and can be waited for again.
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A child ended by signal 9 gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  auto pid = SpawnProgram(argv);
  if (!pid) return false;
  std::thread([child = *pid] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
  return true;
}

}  // namespace platform
