// A file in a folder of this process, removed at exit, for the fuzz
// entries that hand a reader files: a fuzzer in fork mode starts many
// processes, and none may leave its folder behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

inline std::string ProcessScratchFile(const char* name) {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tavelon-entryfiles-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return (folder.path / name).string();
}

}  // namespace testing_support
