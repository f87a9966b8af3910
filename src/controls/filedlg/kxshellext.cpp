/*
 * Treats an item-ID list as a run of variable-sized items ended by a zero count, and measures,
 * copies, cuts and compares such lists. Most of the work rests on finding an item by stepping over
 * counts; writing a zero count over an item then shortens the list in place to its parent. Binding
 * to a parent and choosing an icon both use that cut, one on the caller's list and the other on a
 * private copy. Link reading and path checks go through the platform layer instead, and the class
 * holds no state between calls.
 */
#include "controls/filedlg/kxshellext.h"

#include <unistd.h>

#include <cstring>

#include "platform/filename.h"
#include "platform/littleendian.h"

using platform::LPCITEMIDLIST;
using platform::LPITEMIDLIST;

namespace {

// An item's leading 16-bit count covers the whole item, count included, so adding it to the item's
// address gives the next one.
std::uint16_t CountAt(LPCITEMIDLIST p) { return platform::GetU16(p); }

}  // namespace

unsigned KxShellExt::GetSize(LPCITEMIDLIST list) { return static_cast<unsigned>(platform::ListSize(list)); }

int KxShellExt::GetItemIDSize(LPCITEMIDLIST list) const {
  return list ? static_cast<int>(platform::ListSize(list)) - 2 : 0;
}

int KxShellExt::GetItemIDCount(LPCITEMIDLIST list) const { return platform::ListCount(list); }

// With items of 20 and 30 bytes, n = 1 gives offset 20, n = 2 the terminator at offset 50, and n =
// 3 null.
LPITEMIDLIST KxShellExt::GetItemIDPos(LPITEMIDLIST list, int n) const {
  if (!list || n < 0) return nullptr;
  LPITEMIDLIST at = list;
  for (int i = 0; i < n; ++i) {
    if (CountAt(at) == 0) return nullptr;
    at += CountAt(at);
  }
  return at;
}

// Unlike GetItemIDPos, this gives null after the last item, never the terminator.
LPITEMIDLIST KxShellExt::GetNextItemID(LPITEMIDLIST item) {
  if (!item || CountAt(item) == 0) return nullptr;
  LPITEMIDLIST next = item + CountAt(item);
  return CountAt(next) == 0 ? nullptr : next;
}

LPITEMIDLIST KxShellExt::CopyItemID(LPCITEMIDLIST list, int size) const {
  if (size < 0) size = GetItemIDSize(list);
  // The two extra bytes hold the zero count that ends the copy; a size of 0 therefore still gives
  // a valid empty list.
  auto* copy = platform::ShellAlloc(std::size_t(size) + 2);
  if (!copy) return nullptr;
  if (size > 0) std::memcpy(copy, list, std::size_t(size));
  platform::PutU16(copy + size, 0);
  return copy;
}

LPITEMIDLIST KxShellExt::MakeCopy(LPCITEMIDLIST list) const {
  return list ? platform::CopyList(list).release() : nullptr;
}

// Keeps the last item alone, as its parent folder would name it; an empty list gives a new empty
// one.
LPITEMIDLIST KxShellExt::MakeRelativeCopy(LPCITEMIDLIST list) const {
  if (!list) return nullptr;
  const int count = GetItemIDCount(list);
  if (count == 0) return CopyItemID(list, 0);
  LPCITEMIDLIST last = GetItemIDPos(const_cast<LPITEMIDLIST>(list), count - 1);
  return CopyItemID(last, CountAt(last));
}

// The result may be `first` itself, so a caller must compare the pointers before freeing both.
LPITEMIDLIST KxShellExt::Append(LPITEMIDLIST first, LPCITEMIDLIST second) const {
  if (!first) return nullptr;
  if (!second) return first;
  return platform::JoinLists(first, second).release();
}

// Zero means byte-for-byte equal. Lists of different sizes give -1 either way round, so the result
// is no sort order.
int KxShellExt::CompareItemID(LPCITEMIDLIST a, LPCITEMIDLIST b) const {
  if (a == b) return 0;
  if (!a || !b) return -1;
  const int size = GetItemIDSize(a);
  if (size != GetItemIDSize(b)) return -1;
  return std::memcmp(a, b, std::size_t(size));
}

int KxShellExt::GetParentID(LPITEMIDLIST list) const {
  const int count = GetItemIDCount(list);
  if (count == 0) return 0;
  // Only the count is overwritten, so the allocation keeps its size; a list of one item becomes
  // the empty list, the desktop.
  platform::PutU16(GetItemIDPos(list, count - 1), 0);
  return 1;
}

platform::HRESULT KxShellExt::SHBindToParent(LPITEMIDLIST list, std::shared_ptr<platform::ShellFolder>& out,
                                             LPITEMIDLIST* last) const {
  const int count = GetItemIDCount(list);
  if (count == 0) return platform::E_POINTER;
  LPITEMIDLIST lastItem = GetItemIDPos(list, count - 1);
  // The zero written next destroys the item's count, which is needed both to restore the list and
  // to copy the item.
  const std::uint16_t saved = CountAt(lastItem);
  platform::PutU16(lastItem, 0);  // the list now names the parent
  platform::HRESULT hr = platform::S_OK;
  auto parent = platform::ShellFolder::FromList(list, &hr);
  // Restored before any check, so a failed bind or copy leaves the caller's list whole; the
  // lasting cut comes only on success.
  platform::PutU16(lastItem, saved);
  if (!parent) return platform::Failed(hr) ? hr : platform::E_FAIL;
  if (last) {
    *last = CopyItemID(lastItem, saved);
    if (!*last) return platform::E_OUTOFMEMORY;
  }
  out = std::move(parent);
  platform::PutU16(lastItem, 0);
  return platform::S_OK;
}

int KxShellExt::GetIconIndex(LPCITEMIDLIST list, unsigned /*attributes*/, std::string* name, KxIconTypes type) const {
  if (name) name->clear();
  if (!list) return 0;
  const int count = GetItemIDCount(list);
  if (count == 0) {
    if (name) *name = "Desktop";
    return kIconDesktop;
  }
  platform::IdList copy = platform::CopyList(list);
  if (!copy) return 0;
  LPITEMIDLIST lastItem = GetItemIDPos(copy.get(), count - 1);
  // The item is copied out before its count is zeroed, since afterwards its size could not be
  // read.
  platform::IdList item(CopyItemID(lastItem, CountAt(lastItem)));
  platform::PutU16(lastItem, 0);
  auto parent = platform::ShellFolder::FromList(copy.get());
  if (!parent || !item) return 0;
  if (name) *name = parent->GetDisplayNameOf(item.get(), platform::SHGDN_NORMAL);
  switch (platform::KindOf(item.get())) {
    case platform::ItemKind::Computer:
      return kIconComputer;
    case platform::ItemKind::Drive:
      return kIconDrive;
    case platform::ItemKind::Home:
      return kIconHome;
    case platform::ItemKind::Place:
    case platform::ItemKind::Folder:
      return type == OpenIcon ? kIconOpenFolder : kIconFolder;
    case platform::ItemKind::File:
      return kIconDocument;
  }
  return 0;
}

int KxShellExt::GetIconIndex(std::string /*path*/) const { return kIconFolder; }

platform::HRESULT KxShellExt::GetLinkInfo(std::string_view linkFile, std::string& target,
                                          std::string& description) const {
  target.clear();
  description.clear();
  const std::string native = platform::NativePath(linkFile);
  if (native.empty()) return platform::E_INVALIDARG;
  std::string buffer(4096, '\0');
  const auto n = ::readlink(native.c_str(), buffer.data(), buffer.size());
  // readlink cuts a long target silently, so a completely filled buffer is taken as a failure.
  if (n < 0 || std::size_t(n) >= buffer.size()) return platform::E_FAIL;
  buffer.resize(std::size_t(n));
  // A relative target is resolved against the link's own folder: "c" read from "/a/b/link" becomes
  // "/a/b/c".
  if (buffer.empty() || buffer[0] != '/') {
    const auto slash = native.rfind('/');
    buffer = native.substr(0, slash + 1) + buffer;
  }
  target = platform::ProgramPathOf(buffer);
  return target.empty() ? platform::E_FAIL : platform::S_OK;
}

int KxShellExt::IsRoot(std::string_view path) {
  if (path.size() == 2 && path[1] == ':') return 1;
  if (path.size() == 3 && path[1] == ':' && path[2] == '\\') return 1;
  return 0;
}

int KxShellExt::IsCorrectPath(std::string_view path) const {
  platform::IdList list;
  auto desktop = platform::ShellFolder::Desktop();
  if (platform::Failed(desktop->ParseDisplayName(path, list))) return -1;
  auto folder = desktop->BindToObject(list.get());
  if (!folder) return 0;
  std::vector<platform::IdList> items;
  // Binding alone is not enough for 1: a folder whose contents cannot be listed gives 0 too.
  return platform::Failed(folder->EnumObjects(platform::SHCONTF_FOLDERS | platform::SHCONTF_NONFOLDERS, items)) ? 0 : 1;
}
