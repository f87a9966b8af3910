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

// A version field, then entries of a tag, the rights and an id, each
// little-endian.
constexpr std::size_t kListHead = sizeof(posix_acl_xattr_header), kListEntry = sizeof(posix_acl_xattr_entry);

bool IsAccessList(std::string_view list) {
  return list.size() >= kListHead && (list.size() - kListHead) % kListEntry == 0 &&
         GetLE(list, 0, 4) == POSIX_ACL_XATTR_VERSION;
}

// Narrows the rights of the entry at `at` to `allowed`.
void NarrowEntry(std::string& list, std::size_t at, unsigned allowed) {
  const unsigned rights = GetLE(list, at + 2, 2) & allowed;
  list[at + 2] = static_cast<char>(rights);
  list[at + 3] = 0;
}

// Sets one attribute on `fd` as `from` holds it, unless it holds it so
// already; false when the file system or the process's rights refuse it.
bool GiveAttribute(int fd, const std::string& name, const std::string& value) {
  // One the file took on creation as `from` has it (a security label) is
  // left alone: setting it may need a right that keeping it does not.
  if (AttributeOn(fd, name) == value) return true;
  return ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0;
}

}  // namespace

std::vector<std::string> CopyAttributes(const std::string& from, int fd, ListRights rights) {
  std::vector<std::string> refused;
  const std::vector<std::string> names = AttributeNamesOf(from);
  const std::string list(kAccessListAttribute);
  const bool hasList = std::find(names.begin(), names.end(), list) != names.end();
  // The list first: a list the folder's default gave the new file would let
  // in users and groups the old file did not, and the room it takes may be
  // what another attribute needs.
  bool listRefused = false;
  if (!hasList) {
    listRefused = AttributeOn(fd, list) && ::fremovexattr(fd, list.c_str()) != 0 && errno != ENODATA;
  } else if (const std::optional<std::string> value = AttributeAt(from, list)) {
    listRefused = !GiveAttribute(fd, list, rights == ListRights::OwnerAlone ? ListForOwnerAlone(*value) : *value);
  } else {
    listRefused = errno != ENODATA;
  }
  for (const std::string& name : names) {
    if (name == list) {
      if (listRefused) refused.push_back(name);
      continue;
    }
    const std::optional<std::string> value = AttributeAt(from, name);
    if (!value) {
      // Removed since it was listed: nothing to keep.
      if (errno != ENODATA) refused.push_back(name);
      continue;
    }
    if (!GiveAttribute(fd, name, *value)) refused.push_back(name);
  }
  if (!hasList && listRefused) refused.push_back(list);
  return refused;
}

std::string ListForOwnerAlone(std::string_view list) {
  std::string narrowed(list);
  if (!IsAccessList(list)) return narrowed;
  for (std::size_t at = kListHead; at < narrowed.size(); at += kListEntry)
    if (GetLE(narrowed, at, 2) != ACL_USER_OBJ) NarrowEntry(narrowed, at, 0);
  return narrowed;
}

std::string AccessListForNewFile(std::string_view defaults, mode_t mode) {
  if (!IsAccessList(defaults)) return {};
  std::string list(defaults);
  bool hasMask = false;
  for (std::size_t at = kListHead; at < list.size(); at += kListEntry)
    hasMask = hasMask || GetLE(list, at, 2) == ACL_MASK;
  for (std::size_t at = kListHead; at < list.size(); at += kListEntry) {
    switch (GetLE(list, at, 2)) {
      case ACL_USER_OBJ:
        NarrowEntry(list, at, (mode >> 6) & 07);
        break;
      case ACL_OTHER:
        NarrowEntry(list, at, mode & 07);
        break;
      case ACL_MASK:
        NarrowEntry(list, at, (mode >> 3) & 07);
        break;
      case ACL_GROUP_OBJ:
        if (!hasMask) NarrowEntry(list, at, (mode >> 3) & 07);
        break;
      default:
        break;
    }
  }
  return list;
}

std::string DefaultAccessListOf(const std::string& path) {
  return AttributeAt(path, std::string(kDefaultListAttribute)).value_or(std::string());
}

std::string AccessListOf(const std::string& path) {
  return AttributeAt(path, std::string(kAccessListAttribute)).value_or(std::string());
}

mode_t ModeWithoutAccessList(mode_t mode, std::string_view list) {
  const mode_t others = mode & ~mode_t{S_IRWXG};
  if (!IsAccessList(list)) return others;
  std::optional<std::uint32_t> group, mask;
  for (std::size_t at = kListHead; at < list.size(); at += kListEntry) {
    const std::uint32_t tag = GetLE(list, at, 2), rights = GetLE(list, at + 2, 2) & 07;
    if (tag == ACL_GROUP_OBJ) group = rights;
    if (tag == ACL_MASK) mask = rights;
  }
  if (!group) return others;
  // Never more than the group bits stood for either.
  return others | (static_cast<mode_t>((*group & mask.value_or(07)) << 3) & mode & S_IRWXG);
}

}  // namespace platform
