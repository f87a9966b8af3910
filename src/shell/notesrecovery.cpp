#include "shell/notesrecovery.h"

#include <sys/stat.h>

#include <algorithm>

namespace shell {
namespace {

constexpr std::string_view kStem = "TvNotes";
constexpr std::string_view kTail = ".rcv";
constexpr int kLastNumber = 99;

// "TvNotes.rcv" is number 1; "TvNotes<n>.rcv" number n from 2 to 99; 0 for
// any other name.
int NumberOf(std::string_view name) {
  if (name.size() < kStem.size() + kTail.size() || !name.starts_with(kStem) || !name.ends_with(kTail)) return 0;
  const std::string_view digits = name.substr(kStem.size(), name.size() - kStem.size() - kTail.size());
  if (digits.empty()) return 1;
  if (digits.size() > 2 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 2 ? n : 0;
}

std::string NameOf(int number) {
  return std::string(kStem) + (number == 1 ? std::string() : std::to_string(number)) + std::string(kTail);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + name;
}

}  // namespace

bool IsRecoveryFileName(std::string_view name) { return NumberOf(name) > 0; }

std::string NewRecoveryFile(const std::string& folder) {
  for (int n = 1; n <= kLastNumber; ++n) {
    const std::string path = Join(folder, NameOf(n));
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return path;
  }
  return {};
}

std::string RecoveryFileAgain(const std::string& folder, const std::string& name) {
  if (!IsRecoveryFileName(name)) return NewRecoveryFile(folder);
  const std::string path = Join(folder, name);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return path;
  return NewRecoveryFile(folder);
}

std::vector<std::string> RecoveryFiles(const std::string& folder) {
  std::vector<std::string> found;
  for (int n = 1; n <= kLastNumber; ++n) {
    const std::string path = Join(folder, NameOf(n));
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(path);
  }
  return found;
}

}  // namespace shell
