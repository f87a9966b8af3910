#pragma once
// The environment variables the program reads (its library folder, the
// user's home and configuration folders, the display, the language), kept
// as they were when a test started so that they can be put back after it:
// a test that points HOME somewhere else must not move the profile of every
// test after it in the same process.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ground {

inline constexpr std::array<const char*, 11> kProgramVariables = {
    "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_STATE_HOME",  "XDG_RUNTIME_DIR", "TMPDIR",
    "LANG", "DISPLAY",         "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "TAVELON_LIBRARY"};

class KeptEnvironment {
 public:
  KeptEnvironment() {
    for (const char* name : kProgramVariables) {
      const char* value = std::getenv(name);
      kept_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~KeptEnvironment() { Restore(); }
  KeptEnvironment(const KeptEnvironment&) = delete;
  KeptEnvironment& operator=(const KeptEnvironment&) = delete;

  // The names whose values differ from the kept ones.
  std::vector<std::string> Changed() const {
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < kProgramVariables.size(); ++i) {
      const char* value = std::getenv(kProgramVariables[i]);
      const std::optional<std::string> now = value ? std::optional<std::string>(value) : std::nullopt;
      if (now != kept_[i]) changed.emplace_back(kProgramVariables[i]);
    }
    return changed;
  }

  void Restore() const {
    for (std::size_t i = 0; i < kProgramVariables.size(); ++i) {
      if (kept_[i])
        ::setenv(kProgramVariables[i], kept_[i]->c_str(), 1);
      else
        ::unsetenv(kProgramVariables[i]);
    }
  }

 private:
  std::vector<std::optional<std::string>> kept_;
};

}  // namespace ground
