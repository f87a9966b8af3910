// The program's temporary files: unique names with a fixed prefix in the
// system's temporary folder, each file created empty when named, and every
// file named deleted when the manager goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KxTempFile {
 public:
  explicit KxTempFile(std::string_view prefix);
  ~KxTempFile();
  KxTempFile(const KxTempFile&) = delete;
  KxTempFile& operator=(const KxTempFile&) = delete;

  // A new file's full name; nullopt when the system could make none.
  std::optional<std::string> NewFileName();

  const std::string& GetFolder() const { return folder_; }
  const std::vector<std::string>& GetNames() const { return names_; }

 private:
  std::string prefix_;
  std::string folder_;
  std::vector<std::string> names_;
};
