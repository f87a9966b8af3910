#include "edit/typedname.h"

namespace edit {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The folder above `folder` ("C:\a\b\" gives "C:\a\"); a drive's root and
// the empty folder stay as they are.
std::string ParentOf(std::string folder) {
  if (folder.empty()) return folder;
  if (folder.back() != '\\') folder += '\\';
  if (folder.size() <= 3) return folder;
  const auto slash = folder.rfind('\\', folder.size() - 2);
  return slash == std::string::npos ? folder : folder.substr(0, slash + 1);
}

}  // namespace

bool StartsWithDrive(std::string_view name) { return name.size() >= 2 && IsLetter(name[0]) && name[1] == ':'; }

TypedName SplitTypedName(std::string_view text, std::string_view currentFolder) {
  TypedName typed;
  typed.base = std::string(currentFolder);
  if (!typed.base.empty() && typed.base.back() != '\\') typed.base += '\\';
  std::string name(text);
  for (char& c : name)
    if (c == '/') c = '\\';
  if (!text.empty() && text[0] == '/') name = "C:" + name;
  if (name.compare(0, 2, "..") == 0) {
    const std::string parent = ParentOf(typed.base);
    name = parent + name.substr(name.compare(0, 3, "..\\") == 0 ? 3 : 2);
    typed.base.clear();
  }
  if (name.find('*') != std::string::npos) {
    const auto slash = name.rfind('\\');
    if (slash == std::string::npos) {
      typed.pattern = name;
      name.clear();
    } else {
      typed.pattern = name.substr(slash + 1);
      name = name.substr(0, slash);
    }
  }
  // "C:" and "C:name" are on the drive's root folder.
  if (StartsWithDrive(name) && (name.size() == 2 || name[2] != '\\')) name.insert(2, "\\");
  typed.name = name;
  return typed;
}

std::string FullPath(const TypedName& typed) {
  if (typed.name.empty() || StartsWithDrive(typed.name)) return typed.name;
  std::string_view name = typed.name;
  while (!name.empty() && name.front() == '\\') name.remove_prefix(1);
  return typed.base + std::string(name);
}

}  // namespace edit
