#pragma once
// Extended attributes and access lists for the tests of what a replaced
// file keeps. A file is given them, and what it has is judged, with the
// tools a user has for them (setfattr, getfattr, setfacl, getfacl: attr
// and acl, tools/install-deps.sh); the bytes the kernel keeps an access
// list as are built here for the reader of them.
#include <linux/posix_acl.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "support/commandoutput.h"

namespace testing_support {

// Why a test of attributes skips, when the tools are not installed.
inline constexpr const char* kNeedsAttributeTools =
    "needs setfattr, getfattr, setfacl and getfacl (attr and acl, tools/install-deps.sh)";

inline bool AttributeToolsInstalled() {
  return OnPath("setfattr") && OnPath("getfattr") && OnPath("setfacl") && OnPath("getfacl");
}

// `path` for the shell, in single quotes.
inline std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// setfattr -n `name` -v `value` (a plain text value); whether it took.
inline bool SetAttribute(const std::string& path, const std::string& name, const std::string& value) {
  int status = 0;
  CommandOutput("setfattr -h -n " + Quoted(name) + " -v " + Quoted(value) + " -- " + Quoted(path) + " 2>/dev/null",
                &status);
  return status == 0;
}

// setfacl with `options` ("-m u:54322:rw,g::r"); whether it took.
inline bool SetAccessList(const std::string& path, const std::string& options) {
  int status = 0;
  CommandOutput("setfacl " + options + " -- " + Quoted(path) + " 2>/dev/null", &status);
  return status == 0;
}

// The access list as getfacl gives it, ids as numbers, one entry a line,
// without its heading: the file's mode as three entries when it has none.
inline std::string AccessListText(const std::string& path) {
  std::string text = CommandOutput("getfacl -cnp -- " + Quoted(path) + " 2>/dev/null");
  while (text.ends_with("\n\n")) text.pop_back();
  return text;
}

// The file's attributes in the user, security and trusted namespaces as
// getfattr dumps them, "name=\"value\"" each, but the system's own
// security label; the access list is AccessListText's.
inline std::vector<std::string> AttributesDumped(const std::string& path) {
  std::istringstream dump(CommandOutput("getfattr -h -d -m '^(user|security|trusted)\\.' --absolute-names -- " +
                                        Quoted(path) + " 2>/dev/null"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);)
    if (!line.empty() && !line.starts_with("#") && !line.starts_with("security.selinux=")) lines.push_back(line);
  return lines;
}

// An entry of an access list as the kernel keeps it: ACL_USER_OBJ and the
// like, the rights (4 read, 2 write, 1 execute), the user or group a named
// entry is for.
struct ListEntry {
  std::uint16_t tag;
  std::uint16_t rights;
  std::uint32_t id = static_cast<std::uint32_t>(-1);
};

// The bytes of the attribute system.posix_acl_access: a version, then each
// entry, little-endian.
inline std::string AccessList(std::initializer_list<ListEntry> entries) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  put(2, 4);
  for (const ListEntry& e : entries) {
    put(e.tag, 2);
    put(e.rights, 2);
    put(e.id, 4);
  }
  return bytes;
}

}  // namespace testing_support
