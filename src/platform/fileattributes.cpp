#include "platform/fileattributes.h"

#include "platform/littleendian.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace platform {
namespace {

// What one of the calls below answers into `buffer`: a list of names or a
// value, asked again with room for what it reported (an attribute may
// grow in between); nothing, with errno, when it fails.
template <typename Call>
std::optional<std::string> FetchAttributeBytes(Call call) {
  std::string buffer;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    buffer.resize(static_cast<std::size_t>(size));
    if (size == 0) return buffer;
    const ssize_t got = call(buffer.data(), buffer.size());
    if (got >= 0) {
      buffer.resize(static_cast<std::size_t>(got));
      return buffer;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  errno = ERANGE;
  return std::nullopt;
}

// The attributes of `path` the process may see, by name; none where the
// file system keeps none.
std::vector<std::string> AttributeNamesOf(const std::string& path) {
  const std::optional<std::string> list =
      FetchAttributeBytes([&](char* into, std::size_t room) { return ::llistxattr(path.c_str(), into, room); });
  std::vector<std::string> names;
  if (!list) return names;
  for (std::size_t at = 0; at < list->size();) {
    const std::size_t end = std::min(list->find('\0', at), list->size());
    if (end > at) names.push_back(list->substr(at, end - at));
    at = end + 1;
  }
  return names;
}

std::optional<std::string> AttributeAt(const std::string& path, const std::string& name) {
  return FetchAttributeBytes(
      [&](char* into, std::size_t room) { return ::lgetxattr(path.c_str(), name.c_str(), into, room); });
}

std::optional<std::string> AttributeOn(int fd, const std::string& name) {
  return FetchAttributeBytes([&](char* into, std::size_t room) { return ::fgetxattr(fd, name.c_str(), into, room); });
}

}  // namespace

std::vector<std::string> CopyAttributes(const std::string& from, int fd) {
  std::vector<std::string> refused;
  bool hasList = false;
  for (const std::string& name : AttributeNamesOf(from)) {
    hasList = hasList || name == kAccessListAttribute;
    const std::optional<std::string> value = AttributeAt(from, name);
    if (!value) {
      // Removed since it was listed: nothing to keep.
      if (errno != ENODATA) refused.push_back(name);
      continue;
    }
    // One the file took on creation as `from` has it (a security label)
    // is left alone: setting it may need a right that keeping it does not.
    if (AttributeOn(fd, name) == value) continue;
    if (::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0) refused.push_back(name);
  }
  // A list the folder's default gave the new file would let in users and
  // groups the old file did not.
  const std::string list(kAccessListAttribute);
  if (!hasList && AttributeOn(fd, list) && ::fremovexattr(fd, list.c_str()) != 0 && errno != ENODATA)
    refused.push_back(list);
  return refused;
}

std::string AccessListOf(const std::string& path) {
  return AttributeAt(path, std::string(kAccessListAttribute)).value_or(std::string());
}

mode_t ModeWithoutAccessList(mode_t mode, std::string_view list) {
  const mode_t others = mode & ~mode_t{S_IRWXG};
  // A version field, then entries of a tag, the rights and an id, each
  // little-endian.
  constexpr std::size_t kHead = sizeof(posix_acl_xattr_header), kEntry = sizeof(posix_acl_xattr_entry);
  if (list.size() < kHead || (list.size() - kHead) % kEntry != 0 || GetLE(list, 0, 4) != POSIX_ACL_XATTR_VERSION)
    return others;
  std::optional<std::uint32_t> group, mask;
  for (std::size_t at = kHead; at < list.size(); at += kEntry) {
    const std::uint32_t tag = GetLE(list, at, 2), rights = GetLE(list, at + 2, 2) & 07;
    if (tag == ACL_GROUP_OBJ) group = rights;
    if (tag == ACL_MASK) mask = rights;
  }
  if (!group) return others;
  // Never more than the group bits stood for either.
  return others | (static_cast<mode_t>((*group & mask.value_or(07)) << 3) & mode & S_IRWXG);
}

}  // namespace platform
