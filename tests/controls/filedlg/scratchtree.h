#pragma once
// A scratch file system for the file dialog's tests: drive C: and D: are
// folders of it (SetDriveRoot), the home folder lies on C: with its
// user-dirs.dirs naming a Documents folder that exists and a Music folder
// that does not, and the desktop's trash lives in the home folder. The
// folder is one per test process (the trash's owner reads where it is
// once), emptied and built again for every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/filename.h"
#include "support/scratchfolder.h"

namespace filedlgtest {

class ScratchTree {
 public:
  ScratchTree() {
    namespace fs = std::filesystem;
    root = (fs::temp_directory_path() / ("tvfiledlg-" + std::to_string(::getpid()))).string();
    std::error_code ec;
    fs::remove_all(root, ec);
    c = root + "/c";
    d = root + "/d";
    home = c + "/home/user";
    for (const auto& folder :
         {c + "/a/b/c", d + "/data", home + "/Documents", home + "/.config", home + "/.local/share", home + "/sub"})
      fs::create_directories(folder);
    Write(home + "/.config/user-dirs.dirs",
          "# written by the tests\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n");
    for (auto& saved : saved_)
      if (const char* value = std::getenv(saved.name)) saved.value = value, saved.set = true;
    SetEnv("HOME", home);
    SetEnv("XDG_CONFIG_HOME", home + "/.config");
    SetEnv("XDG_DATA_HOME", home + "/.local/share");
    platform::ClearDriveRoots();
    platform::SetDriveRoot('C', c);
    platform::SetDriveRoot('D', d);
  }
  ~ScratchTree() {
    platform::ClearDriveRoots();
    for (const auto& saved : saved_) {
      if (saved.set)
        ::setenv(saved.name, saved.value.c_str(), 1);
      else
        ::unsetenv(saved.name);
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;

  static void Write(const std::string& path, const std::string& text = "x") {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  static std::string Read(const std::string& path) { return testing_support::ScratchFolder::Read(path); }
  static bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
  }
  // The files in the home folder's trash.
  std::size_t Trashed() const {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(home + "/.local/share/Trash/files", ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
      ++n;
    return n;
  }

  std::string root, c, d, home;

 private:
  static void SetEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
  struct Saved {
    const char* name;
    std::string value;
    bool set = false;
  };
  Saved saved_[3] = {{"HOME", {}, false}, {"XDG_CONFIG_HOME", {}, false}, {"XDG_DATA_HOME", {}, false}};
};

}  // namespace filedlgtest
