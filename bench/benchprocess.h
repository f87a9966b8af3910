#pragma once
// The program as the desktop benchmarks see it from outside: a process
// whose processor time and memory are read from /proc, a window driven
// with xdotool as a user's keys.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

double Median(std::vector<double> v);
// The environment of a user of the benchmark's own under `home`: the runs
// neither read nor change the real user's profile and research folder,
// and hold their own lock.
std::vector<std::string> UserUnder(const std::filesystem::path& home);
// Ends a child that is still running (SIGKILL) and reaps it.
void KillAndReap(pid_t child);

std::string ReadAll(const std::string& path);
// The three load averages, as /proc/loadavg gives them.
std::string LoadAverage();
// Processor time a process has used so far, in nanoseconds: the sum over
// its threads of their time on a processor.
double CpuNs(pid_t pid);
// Minor page faults of a running process.
long MinorFaults(pid_t pid);
// A line of a process's status in kB ("VmRSS:").
long StatusKb(pid_t pid, const char* name);
bool OnPath(const std::string& tool);
// Whether there is an X display to run on; where there is none, says so
// for `bench` on standard error.
bool HasDisplay(const char* bench);
// Runs xdotool to its end; whether it succeeded.
bool XDoTool(const std::vector<std::string>& args);
// Gives the program's window the keyboard (without a window manager
// nobody else does); false when it could not.
bool FocusProgram();

}  // namespace bench
