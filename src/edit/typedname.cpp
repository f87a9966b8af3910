/*
 * Turns the text typed for a file into a path in two steps. SplitTypedName works on the text alone
 * and cuts it into drive, climbs, parts and pattern. TypedNative then applies the climbs and parts
 * to the drive's root or the current folder, and leaves the pattern to its caller.
 */
#include "edit/typedname.h"

#include <unistd.h>

#include <climits>

#include "platform/filename.h"
#include "platform/shellnamespace.h"

namespace edit {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

bool StartsWithDrive(std::string_view name) { return name.size() >= 2 && IsLetter(name[0]) && name[1] == ':'; }

bool IsTypedFileName(std::string_view leaf) {
  return !leaf.empty() && leaf != "." && leaf != ".." &&
         leaf.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool FileNameFits(const std::string& folder, std::string_view leaf) {
  // pathconf gives -1 on failure or where there is no limit; both fall back to NAME_MAX.
  const long longest = ::pathconf(folder.empty() ? "/" : folder.c_str(), _PC_NAME_MAX);
  return leaf.size() <= static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX);
}

TypedName SplitTypedName(std::string_view text) {
  TypedName typed;
  if (StartsWithDrive(text)) {
    // Clearing bit 0x20 makes the letter upper case: 'c' (0x63) becomes 'C' (0x43).
    typed.drive = static_cast<char>(text[0] & ~0x20);
    text.remove_prefix(2);
    // "C:\" is how the program writes a drive's root.
    while (text.starts_with('\\')) text.remove_prefix(1);
  } else if (text.starts_with('/')) {
    typed.drive = 'C';
  }
  if (const auto star = text.find('*'); star != std::string_view::npos) {
    const auto slash = text.rfind('/');
    typed.pattern = std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
    text = slash == std::string_view::npos ? std::string_view() : text.substr(0, slash);
  }
  bool atStart = true;
  while (!text.empty()) {
    const auto slash = text.find('/');
    const std::string_view part = text.substr(0, slash);
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    // A ".." after a real name stays a part: "../a/../b" gives up 1 and the parts "a", "..", "b".
    if (part == ".." && atStart) {
      ++typed.up;
      continue;
    }
    atStart = false;
    typed.parts.emplace_back(part);
  }
  return typed;
}

std::string TypedNative(const TypedName& typed, const std::string& current) {
  std::string folder = typed.drive ? platform::DriveRoot(typed.drive) : WithSlash(current);
  if (folder.empty()) return {};
  std::string root;
  if (!platform::DriveHolding(folder, &root)) root = "/";
  // The search starts before the final slash, so "/home/u/docs/" shrinks to "/home/u/".
  for (int i = 0; i < typed.up && folder.size() > root.size(); ++i)
    folder.resize(folder.rfind('/', folder.size() - 2) + 1);
  for (const auto& part : typed.parts) folder += part + "/";
  if (!typed.parts.empty()) folder.pop_back();
  return folder;
}

}  // namespace edit
