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

// Gives the file open as `fd` every extended attribute of the file `from`
// (taken as it stands: a link is not followed) that it does not hold as
// `from` does already, and takes from it an access list `from` lacks (one
// it took from its folder's default list on creation). Returns the names
// of those the file system or the process's rights refused, each once, in
// the order `from` lists them.
std::vector<std::string> CopyAttributes(const std::string& from, int fd);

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
