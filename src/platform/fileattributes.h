// What a file holds beside its bytes, owner and mode, for a file that
// replaces it to carry over (AtomicFile): its extended attributes, in every
// namespace the process may see (user.*, security.*, trusted.* for root),
// its access list among them: the kernel keeps a file's access list as the
// attribute system.posix_acl_access, in a layout of its own, so that a
// copy of the attribute is a copy of the list.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// The attribute that holds a file's access list.
inline constexpr std::string_view kAccessListAttribute = "system.posix_acl_access";
// The attribute that holds the list a folder gives the files made in it.
inline constexpr std::string_view kDefaultListAttribute = "system.posix_acl_default";

// What the access list a copy gives lets anyone do.
enum class ListRights {
  AsTheyAre,
  // The same entries, so that the list takes the room it will take, but
  // with no right for anyone but the owner: for a file still being written,
  // which nobody else may open before it holds all of its text.
  OwnerAlone,
};

// Gives the file open as `fd` every extended attribute of the file `from`
// (taken as it stands: a link is not followed) that it does not hold as
// `from` does already. The access list goes first: one `from` lacks (which
// the new file took from its folder's default list on creation) is taken
// off, one it has is given, before any other attribute, so that what the
// file system then refuses for want of room is what the file as it will be
// has no room for. Returns the names of those the file system or the
// process's rights refused, each once, in the order `from` lists them.
std::vector<std::string> CopyAttributes(const std::string& from, int fd, ListRights rights = ListRights::AsTheyAre);

// `list` (the attribute's bytes) with every right taken from every entry
// but the owner's; a list that is not one the kernel writes as it stands.
std::string ListForOwnerAlone(std::string_view list);

// The access list a file created with `mode` in a folder whose default
// list is `defaults` is given, as the kernel gives it: the owner's, the
// others' and the mask's (or, without a mask, the owning group's) entries
// within the mode's. Empty for a default list that is not one the kernel
// writes.
std::string AccessListForNewFile(std::string_view defaults, mode_t mode);

// The default access list of the folder `path`; empty when it has none.
std::string DefaultAccessListOf(const std::string& path);

// The access list of the file `path` (not followed through a link) as the
// kernel stores it; empty when it has none.
std::string AccessListOf(const std::string& path);

// The mode of a file of mode `mode` whose access list `list` (the
// attribute's bytes) goes: while a file has a list, its group bits stand
// for the list's mask, the most any user or group the list names may do,
// so without the list they would give the owning group what only another
// user named in it had. They become what the list let the owning group
// do instead, its own entry within the mask; a list that cannot be read
// leaves the group nothing. The other bits stay.
mode_t ModeWithoutAccessList(mode_t mode, std::string_view list);

}  // namespace platform
