/*
 * Watches and drives another process from outside: the measuring functions read its files under
 * /proc through ReadAll and pick out numbers, and the window functions run xdotool. A file that
 * cannot be read comes back as an empty string, so these measures give 0 for a process that has
 * gone, which a caller cannot tell from a true 0.
 */
#include "benchprocess.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/spawn.h"

namespace bench {

// Sorts its own copy. An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<std::string> UserUnder(const std::filesystem::path& home) {
  return {"XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_DATA_HOME=" + (home / "data").string(),
          "XDG_RUNTIME_DIR=" + home.string()};
}

void KillAndReap(pid_t child) {
  ::kill(child, SIGKILL);
  // A killed child stays a zombie until its parent waits for it.
  platform::WaitForProgram(child, 5000);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string LoadAverage() {
  const std::string load = ReadAll("/proc/loadavg");
  // Cuts at the third blank: "0.10 0.20 0.30 1/200 999" gives "0.10 0.20 0.30".
  return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

double CpuNs(pid_t pid) {
  double ns = 0;
  std::error_code error;
  // Lists only threads still alive, so the sum can fall between two readings when a thread ends.
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::istringstream stat(ReadAll(task.path().string() + "/schedstat"));
    double onCpu = 0;
    if (stat >> onCpu) ns += onCpu;
  }
  return ns;
}

// Field 10 of its stat line; the command name, field 2, has no blanks here.
long MinorFaults(pid_t pid) {
  std::istringstream stat(ReadAll("/proc/" + std::to_string(pid) + "/stat"));
  std::string field;
  for (int i = 1; i <= 10 && stat >> field; ++i)
    if (i == 10) return std::atol(field.c_str());
  return 0;
}

// The name must include the colon, as the number is read straight after it; atol skips the blanks
// and stops before "kB".
long StatusKb(pid_t pid, const char* name) {
  std::istringstream status(ReadAll("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + std::strlen(name));
  return 0;
}

bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

bool HasDisplay(const char* bench) {
  if (std::getenv("DISPLAY")) return true;
  std::fprintf(stderr, "%s: needs an X display (run it under xvfb-run -a)\n", bench);
  return false;
}

bool XDoTool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const auto pid = platform::SpawnProgram(argv, {{}, "/dev/null"});
  return pid && platform::WaitForProgram(*pid, 10000) == 0;
}

bool FocusProgram() {
  // The window may not be up yet, so there are twenty tries with a pause of 100 ms after each.
  for (int i = 0; i < 20; ++i) {
    if (XDoTool({"search", "--name", "^Tavelon$", "windowfocus", "--sync"})) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace bench
