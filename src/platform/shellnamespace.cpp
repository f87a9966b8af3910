/*
 * Presents the Linux file system as a tree of folders addressed by item-ID lists, and translates
 * between those lists, program-style paths with drive letters and native paths. Parsing walks a
 * name component by component, checks each one on disk and joins one-item lists into a longer one;
 * binding walks a list the other way, from items to a native folder. ShellFolder objects hold only
 * a kind and a native path, so disk state is read again on each call and an item can be stale by
 * the time it is used. Paths built for the program are read back before they are handed out, and
 * replaced by an exact name when they would lead elsewhere.
 */
#include "platform/shellnamespace.h"

#include <dirent.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/filename.h"
#include "platform/littleendian.h"
#include "platform/userfolders.h"
#include "platform/volumes.h"

namespace platform {

namespace {

// Reads two bytes, so p must stand at the start of an item or at the terminator; 0 means the
// terminator.
std::uint16_t CountAt(LPCITEMIDLIST p) { return GetU16(p); }

// Uses stat, which follows symbolic links: a link to a folder counts as a folder and a dangling
// link does not.
bool IsFolderPath(const std::string& native) {
  struct stat st {};
  return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Adds a slash only when there is none, so applying it twice changes nothing. An empty path
// becomes "/".
std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// A name an item of a folder may have on disk: any bytes but '/' and the
// zero byte, other than "." and "..".
bool IsChildName(std::string_view name) {
  // The view is given its length of 2 because the literal holds a zero byte, at which a plain C
  // string would end.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Leaves a lone "/" alone, so the root never turns into an empty path.
std::string WithoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// `program` when NativePath takes it back to exactly `native`, else the
// exact name of `native`: a '\\' inside a name, or a name that case
// matching would take for another one, never reaches another file.
std::string ProgramOrExact(std::string program, const std::string& native) {
  // Trailing slashes are dropped on both sides, since a drive's root and a plain folder path may
  // differ in nothing else.
  if (WithoutSlash(NativePath(program)) == WithoutSlash(native)) return program;
  return ExactName(WithoutSlash(native));
}

// "/mnt/usb/" gives "usb", and "/" gives an empty string.
std::string LastComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Exactly a letter and a colon, in either case. "C:x" is not a drive name.
bool IsDriveName(std::string_view name) {
  return name.size() == 2 && name[1] == ':' && UpperAscii(name[0]) >= 'A' && UpperAscii(name[0]) <= 'Z';
}

// The components of a name, at either separator, empty ones left out.
std::vector<std::string_view> Components(std::string_view name) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    // The loop runs one step past the last character so that the final component is closed like
    // the others. "C:\a\\b" gives "C:", "a" and "b": at the second backslash i equals start, so
    // nothing is added. The views point into the caller's name, which must outlive them.
    if (i == name.size() || IsPathSeparator(name[i])) {
      if (i > start) out.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// A file-system item of `folder` named `name`, as it is on disk now.
IdList FileItem(const std::string& folder, std::string_view name) {
  // The folder must already end with '/', as nothing is put between it and the name.
  const std::string path = folder + std::string(name);
  struct stat st {};
  // Uses lstat, so a dangling link still exists as an item. It becomes a File with the link bit,
  // while a link to a folder becomes a Folder with that bit.
  if (::lstat(path.c_str(), &st) != 0) return nullptr;
  const bool link = S_ISLNK(st.st_mode);
  const bool isFolder = IsFolderPath(path);
  return MakeItem(isFolder ? ItemKind::Folder : ItemKind::File, name, link);
}

// `list` (items down to the Linux folder `folder`) with the items of the
// names below it, each exactly as it is on disk, into `out`.
HRESULT AppendNames(std::string folder, const std::vector<std::string_view>& names, IdList list, IdList& out) {
  // Each pass checks one name on disk and then steps into it. `out` is set only after the last
  // name, so a failure halfway leaves it as it was; with no names the list goes out unchanged.
  for (const std::string_view name : names) {
    if (!list) return E_OUTOFMEMORY;
    if (folder.empty()) return E_NOTFOUND;  // a file has no components below it
    if (name == "." || name == "..") return E_INVALIDARG;
    IdList item = FileItem(folder, name);
    if (!item) return E_NOTFOUND;
    // After a file the folder becomes empty, which makes any further name fail with E_NOTFOUND at
    // the top of the loop.
    folder = KindOf(item.get()) == ItemKind::Folder ? folder + std::string(name) + "/" : std::string();
    list = JoinLists(list.get(), item.get());
  }
  if (!list) return E_OUTOFMEMORY;
  out = std::move(list);
  return S_OK;
}

// Folds only ASCII letters and compares the other bytes as unsigned, so bytes from 0x80 up sort
// after ASCII whatever the sign of char. Folding goes to upper case: '_' (0x5F) therefore sorts
// after all letters. When one name starts with the other, the shorter comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(UpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(UpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The order of kinds in a listing. A kind byte that matches no enumerator ranks last.
int Rank(ItemKind kind) {
  switch (kind) {
    case ItemKind::Computer:
      return 0;
    case ItemKind::Home:
      return 1;
    case ItemKind::Place:
      return 2;
    case ItemKind::Drive:
      return 3;
    case ItemKind::Folder:
      return 4;
    case ItemKind::File:
      return 5;
  }
  return 6;
}

// The volume's label is used only when the volume is mounted exactly at the drive's folder,
// because a letter can also stand for some other folder. Otherwise the folder's last component
// serves, and the root folder gives no label.
std::string DriveLabel(char letter) {
  const std::string root = DriveRoot(letter);
  if (auto volume = FindVolumeByDrive(letter);
      volume && WithSlash(volume->mountFolder) == root && !volume->label.empty())
    return volume->label;
  return root == "/" ? std::string() : LastComponent(root);
}

// Decodes each sequence and checks the result, so overlong forms, surrogates and values above
// 0x10FFFF are refused along with broken bytes. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is
// 0xE9, which passes the two-byte minimum of 0x80. C0 80 decodes to 0 and fails it.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte is at i + extra and must lie inside the text, or the loop below
    // would read past its end.
    if (i + std::size_t(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest value that needs 0, 1, 2 or 3 continuation bytes, indexed by extra.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x80 && cp <= 0x9F) return false;  // C1 control characters
    i += std::size_t(extra) + 1;
  }
  return true;
}

}  // namespace

// Asks for at least one byte, so that a null result always means that memory ran out. Memory comes
// from malloc and must go back through ShellFree.
LPITEMIDLIST ShellAlloc(std::size_t size) { return static_cast<LPITEMIDLIST>(std::malloc(size ? size : 1)); }
void ShellFree(void* p) { std::free(p); }

// Lays out the count, the kind byte, the name and a zero terminator. Drive "C" has the count 2 + 1
// + 1 = 4 and takes 6 bytes: 04 00 02 43 00 00.
IdList MakeItem(ItemKind kind, std::string_view name, bool link) {
  const std::size_t count = 2 + 1 + name.size();
  // The count has to fit 16 bits, which limits a name to 65532 bytes. A longer one gives null, the
  // same result as running out of memory.
  if (count > 0xFFFF) return nullptr;
  IdList list(ShellAlloc(count + 2));
  if (!list) return nullptr;
  PutU16(list.get(), static_cast<std::uint16_t>(count));
  list.get()[2] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind) | (link ? kLinkBit : 0));
  if (!name.empty()) std::memcpy(list.get() + 3, name.data(), name.size());
  PutU16(list.get() + count, 0);
  return list;
}

// Follows the counts from item to item until it meets the zero, so the list must be terminated. An
// empty list has size 2, a null one 0.
std::size_t ListSize(LPCITEMIDLIST list) {
  if (!list) return 0;
  std::size_t size = 0;
  for (std::uint16_t cb; (cb = CountAt(list + size)) != 0;) size += cb;
  return size + 2;
}

int ListCount(LPCITEMIDLIST list) {
  if (!list) return 0;
  int n = 0;
  for (std::size_t at = 0; std::uint16_t cb = CountAt(list + at); at += cb) ++n;
  return n;
}

IdList CopyList(LPCITEMIDLIST list) {
  if (!list) return nullptr;
  const std::size_t size = ListSize(list);
  IdList copy(ShellAlloc(size));
  if (copy) std::memcpy(copy.get(), list, size);
  return copy;
}

IdList JoinLists(LPCITEMIDLIST first, LPCITEMIDLIST second) {
  if (!first || !second) return nullptr;
  // The first list loses its terminator and the second keeps its own. "Computer" (13 bytes as a
  // list) joined with drive "C" (6 bytes) takes 11 + 6 = 17 bytes.
  const std::size_t a = ListSize(first) - 2, b = ListSize(second);
  IdList joined(ShellAlloc(a + b));
  if (!joined) return nullptr;
  std::memcpy(joined.get(), first, a);
  std::memcpy(joined.get() + a, second, b);
  return joined;
}

// Reads the kind byte without looking at the count, so the item must not be a terminator. The link
// bit is masked off, and a link compares equal in kind to what it stands for.
ItemKind KindOf(LPCITEMIDLIST item) { return static_cast<ItemKind>(item[2] & ~kLinkBit); }
bool IsLink(LPCITEMIDLIST item) { return (item[2] & kLinkBit) != 0; }
// The view points into the list and is valid only as long as the list lives.
std::string_view NameOf(LPCITEMIDLIST item) {
  const std::uint16_t cb = CountAt(item);
  if (cb < 3) return {};
  return {reinterpret_cast<const char*>(item + 3), std::size_t(cb - 3)};
}

std::string RefusedName(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.find_first_not_of(" \t") == std::string_view::npos) return "the name is blank";
  if (name == "." || name == "..") return "the name names a folder of the path";
  for (char ch : name) {
    // Made unsigned first: where char is signed, the bytes of non-ASCII text would be negative and
    // pass for control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return "the name holds a control character";
    if (ch == '/' || ch == '\\') return "the name holds a separator";
    if (ch == ':' || ch == '*' || ch == '?') return "the name holds ':', '*' or '?'";
  }
  if (!ValidUtf8(name)) return "the name is not UTF-8 text";
  return {};
}

// Looks at the disk on each call, so a letter drops out as soon as its folder is gone.
std::string DriveLetters() {
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (IsFolderPath(DriveRoot(c))) letters += c;
  return letters;
}

// Reads lines such as XDG_MUSIC_DIR="$HOME/Music", which gives the home folder followed by
// "/Music". Other lines, relative values and folders that do not exist are skipped; a file that
// cannot be opened gives an empty result.
std::vector<std::string> UserFolders() {
  std::vector<std::string> out;
  const std::string home = HomeFolder();
  const std::string config = ConfigHome();
  if (home.empty() || config.empty()) return out;
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos || line.compare(0, 4, "XDG_") != 0) continue;
    std::string value = line.substr(eq + 1);
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.compare(0, 5, "$HOME") == 0)
      value = home + value.substr(5);
    else if (value.empty() || value[0] != '/')
      continue;
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    // An entry that points at the home folder itself is left out, since the desktop lists home as
    // an item of its own.
    if (value == home || value == WithSlash(home).substr(0, home.size())) continue;
    if (!IsFolderPath(value) || std::find(out.begin(), out.end(), value) != out.end()) continue;
    out.push_back(value);
  }
  return out;
}

char DriveHolding(const std::string& native, std::string* root) {
  // With the slash added, the comparison ends at whole components: "/mnt/usb2/" does not begin
  // with "/mnt/usb/", and the drive's own folder matches even when given without a slash.
  const std::string path = WithSlash(native);
  char best = 0;
  std::size_t bestLength = 0;
  for (char letter : DriveLetters()) {
    const std::string folder = DriveRoot(letter);
    // The longest matching folder wins. When two letters stand for the same folder, the strict
    // comparison keeps the earlier one.
    if (path.compare(0, folder.size(), folder) == 0 && folder.size() > bestLength)
      best = letter, bestLength = folder.size();
  }
  if (best && root) *root = DriveRoot(best);
  return best;
}

ExactNameSteps StepsOfExactName(std::string_view name) {
  ExactNameSteps steps;
  const std::string native = NativePath(name);
  if (native.empty()) return steps;
  steps.drive = DriveHolding(native, &steps.root);
  if (!steps.drive) return steps;
  // The path may be the drive's folder without its slash, one character shorter than the root; the
  // min keeps substr from throwing and leaves no names.
  std::string_view rest = std::string_view(native).substr(std::min(native.size(), steps.root.size()));
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    // A slash at the front means an empty component, which is skipped. With no slash left, npos
    // takes the whole rest as the last name.
    if (slash != 0) steps.names.emplace_back(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return steps;
}

// With E: at "/mnt/usb/", "/mnt/usb/a/b" leaves "a/b/" after the root, which becomes "E:\a\b\" and
// then loses its last backslash.
std::string ProgramPathOf(const std::string& native) {
  if (native.empty() || native[0] != '/') return {};
  std::string root;
  const char drive = DriveHolding(native, &root);
  if (!drive) return ExactName(WithoutSlash(native));
  std::string out{drive, ':', '\\'};
  for (char c : WithSlash(native).substr(root.size())) out += c == '/' ? '\\' : c;
  // "E:\" is three characters long and keeps its backslash, as it names the root of the drive.
  if (out.size() > 3 && out.back() == '\\') out.pop_back();
  return ProgramOrExact(out, native);
}

std::shared_ptr<ShellFolder> ShellFolder::Desktop() {
  return std::shared_ptr<ShellFolder>(new ShellFolder(Kind::Desktop, {}));
}

std::shared_ptr<ShellFolder> ShellFolder::FromList(LPCITEMIDLIST absolute, HRESULT* hr) {
  if (hr) *hr = S_OK;
  auto desktop = Desktop();
  // BindToObject refuses an empty list, so the desktop itself has to be answered here.
  if (!absolute || CountAt(absolute) == 0) return desktop;
  return desktop->BindToObject(absolute, hr);
}

// Items come in the order they are found; nothing here sorts them, and CompareIDs gives the order
// for display. The desktop and Computer hold only folders, so they give nothing unless folders are
// asked for.
HRESULT ShellFolder::EnumObjects(unsigned flags, std::vector<IdList>& out) const {
  out.clear();
  const bool folders = flags & SHCONTF_FOLDERS, files = flags & SHCONTF_NONFOLDERS;
  if (kind_ == Kind::Desktop) {
    if (!folders) return S_OK;
    out.push_back(MakeItem(ItemKind::Computer, "Computer"));
    const std::string home = HomeFolder();
    if (IsFolderPath(home)) out.push_back(MakeItem(ItemKind::Home, home));
    for (const auto& place : UserFolders()) out.push_back(MakeItem(ItemKind::Place, place));
    return S_OK;
  }
  if (kind_ == Kind::Computer) {
    if (!folders) return S_OK;
    for (char letter : DriveLetters()) out.push_back(MakeItem(ItemKind::Drive, std::string(1, letter)));
    return S_OK;
  }
  DIR* dir = ::opendir(native_.c_str());
  if (!dir) return E_NOTFOUND;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.empty() || name == "." || name == ".." || (name[0] == '.' && !(flags & SHCONTF_INCLUDEHIDDEN))) continue;
    bool isFolder = entry->d_type == DT_DIR, link = entry->d_type == DT_LNK;
    // The entry's type settles most cases without another system call. A link needs stat to learn
    // what it leads to, and some file systems report no type at all, in which case lstat also
    // finds out whether it is a link.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      const std::string path = native_ + std::string(name);
      struct stat st {};
      if (entry->d_type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0) link = S_ISLNK(st.st_mode);
      isFolder = IsFolderPath(path);
    }
    if (isFolder ? !folders : !files) continue;
    if (auto item = MakeItem(isFolder ? ItemKind::Folder : ItemKind::File, name, link)) out.push_back(std::move(item));
  }
  ::closedir(dir);
  return S_OK;
}

bool ShellFolder::CanList() const {
  if (kind_ != Kind::FileSystem) return true;
  // Opens the folder for real, because existing and being a folder do not mean that the user may
  // read it.
  DIR* dir = ::opendir(native_.c_str());
  if (dir) ::closedir(dir);
  return dir != nullptr;
}

// Computer lacks SFGAO_FILESYSTEM because it has no path of its own, and only items inside a
// file-system folder can be renamed.
std::uint32_t ShellFolder::GetAttributesOf(LPCITEMIDLIST item) const {
  if (!item || CountAt(item) == 0) return 0;
  constexpr std::uint32_t kBrowsableFolder = SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_BROWSABLE;
  const std::uint32_t link = IsLink(item) ? SFGAO_LINK : 0;
  switch (KindOf(item)) {
    case ItemKind::Computer:
      return kBrowsableFolder;
    case ItemKind::Drive:
    case ItemKind::Home:
    case ItemKind::Place:
      return kBrowsableFolder | SFGAO_FILESYSTEM;
    case ItemKind::Folder:
      return kBrowsableFolder | SFGAO_FILESYSTEM | SFGAO_CANRENAME | link;
    case ItemKind::File:
      return SFGAO_FILESYSTEM | SFGAO_CANRENAME | link;
  }
  return 0;
}

std::string ShellFolder::GetDisplayNameOf(LPCITEMIDLIST item, unsigned flags) const {
  if (!item || CountAt(item) == 0) return flags & SHGDN_FORPARSING ? std::string() : std::string("Desktop");
  const std::string name(NameOf(item));
  const bool parsing = flags & SHGDN_FORPARSING, inFolder = flags & SHGDN_INFOLDER;
  switch (KindOf(item)) {
    case ItemKind::Computer:
      return parsing ? std::string() : std::string("Computer");
    case ItemKind::Drive:
      if (name.size() != 1) return {};
      // For drive D this gives "D:" within its folder and "D:\" as a full path.
      if (parsing) return inFolder ? name + ":" : name + ":\\";
      {
        // A label "Data" on D gives "Data (D:)"; without a label the result is "(D:)".
        const std::string label = DriveLabel(name[0]);
        return label.empty() ? "(" + name + ":)" : label + " (" + name + ":)";
      }
    case ItemKind::Home:
      // Home and Place items store a whole Linux path as their name, so it is converted directly
      // and not put after this folder's path.
      if (parsing && !inFolder) return ProgramPathOf(name);
      return parsing ? LastComponent(name) : std::string("Home");
    case ItemKind::Place:
      if (parsing && !inFolder) return ProgramPathOf(name);
      return LastComponent(name);
    case ItemKind::Folder:
    case ItemKind::File:
      if (parsing && !inFolder) return ProgramPathOf(native_ + name);
      return name;
  }
  return {};
}

HRESULT ShellFolder::ParseDisplayName(std::string_view name, IdList& out) const {
  out.reset();
  // Exact names must be caught before the split, since Components would also cut them at
  // backslashes.
  if (IsExactName(name)) return ParseExactName(name, out);
  auto parts = Components(name);
  if (parts.empty()) return E_INVALIDARG;
  // Starts from an empty list, just a terminator, so that each step can be a join.
  IdList list(ShellAlloc(2));
  if (!list) return E_OUTOFMEMORY;
  PutU16(list.get(), 0);
  std::string folder;  // the Linux folder reached, with a trailing '/'
  std::size_t next = 0;
  // From the desktop, "C:\home" gives the items Computer, Drive "C" and Folder "home"; from
  // Computer the first is left out. A failed allocation makes the joins return null, which
  // AppendNames reports as E_OUTOFMEMORY.
  if (kind_ != Kind::FileSystem) {
    if (!IsDriveName(parts[0])) return E_NOTFOUND;
    const char letter = UpperAscii(parts[0][0]);
    folder = DriveRoot(letter);
    if (!IsFolderPath(folder)) return E_NOTFOUND;
    if (kind_ == Kind::Desktop) list = JoinLists(list.get(), MakeItem(ItemKind::Computer, "Computer").get());
    list = JoinLists(list.get(), MakeItem(ItemKind::Drive, std::string(1, letter)).get());
    next = 1;
  } else {
    // Inside a file-system folder the name is relative, and a leading "C:" is looked up like any
    // other name.
    folder = native_;
  }
  parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(next));
  return AppendNames(std::move(folder), parts, std::move(list), out);
}

HRESULT ShellFolder::ParseExactName(std::string_view name, IdList& out) const {
  // An exact name holds an absolute path, so it has no meaning relative to a file-system folder.
  if (kind_ == Kind::FileSystem) return E_INVALIDARG;
  const ExactNameSteps steps = StepsOfExactName(name);
  if (!steps.drive) return E_NOTFOUND;
  IdList list(ShellAlloc(2));
  if (!list) return E_OUTOFMEMORY;
  PutU16(list.get(), 0);
  if (kind_ == Kind::Desktop) list = JoinLists(list.get(), MakeItem(ItemKind::Computer, "Computer").get());
  if (list) list = JoinLists(list.get(), MakeItem(ItemKind::Drive, std::string(1, steps.drive)).get());
  // The views refer to the strings in `steps`, which stays alive until AppendNames has returned.
  return AppendNames(steps.root, std::vector<std::string_view>(steps.names.begin(), steps.names.end()), std::move(list),
                     out);
}

// Unlike ParseDisplayName it does not split the name, so a file whose name holds a backslash can
// be reached.
HRESULT ShellFolder::ParseChild(std::string_view name, IdList& out) const {
  out.reset();
  if (kind_ != Kind::FileSystem) return E_INVALIDARG;
  if (!IsChildName(name)) return E_INVALIDARG;
  out = FileItem(native_, name);
  return out ? S_OK : E_NOTFOUND;
}

std::shared_ptr<ShellFolder> ShellFolder::BindToObject(LPCITEMIDLIST item, HRESULT* hr) const {
  // Set in advance, so that the returns for an item that does not fit its place report
  // E_INVALIDARG without setting it again.
  if (hr) *hr = E_INVALIDARG;
  if (!item || CountAt(item) == 0) return nullptr;
  Kind kind = kind_;
  std::string native = native_;
  // Tracks the kind of folder reached and accepts only items that belong there. Computer, Drive
  // "C", Folder "home" goes from Desktop to Computer, then to the drive's folder, then to "home/"
  // below it.
  for (LPCITEMIDLIST at = item; CountAt(at) != 0; at += CountAt(at)) {
    const std::string name(NameOf(at));
    const ItemKind itemKind = KindOf(at);
    if (kind == Kind::Desktop && itemKind == ItemKind::Computer) {
      kind = Kind::Computer;
      continue;
    }
    if (kind == Kind::Desktop && (itemKind == ItemKind::Home || itemKind == ItemKind::Place)) {
      native = WithSlash(name);
    } else if (kind == Kind::Computer && itemKind == ItemKind::Drive && name.size() == 1) {
      // File items are let through as well, since the check on disk below decides whether the path
      // is a folder now. IsChildName keeps a name such as ".." or one with a slash from leading
      // out of the folder.
      native = DriveRoot(name[0]);
    } else if (kind == Kind::FileSystem && (itemKind == ItemKind::Folder || itemKind == ItemKind::File) &&
               IsChildName(name)) {
      native += name + "/";
    } else {
      return nullptr;
    }
    if (!IsFolderPath(native)) {
      if (hr) *hr = E_NOTFOUND;
      return nullptr;
    }
    kind = Kind::FileSystem;
  }
  if (hr) *hr = S_OK;
  return std::shared_ptr<ShellFolder>(new ShellFolder(kind, native));
}

// Both items must be real ones, not terminators, because their kind bytes are read at once.
int ShellFolder::CompareIDs(LPCITEMIDLIST a, LPCITEMIDLIST b) const {
  const int ra = Rank(KindOf(a)), rb = Rank(KindOf(b));
  if (ra != rb) return ra < rb ? -1 : 1;
  const auto na = NameOf(a), nb = NameOf(b);
  // Hidden names, where they are listed, come after the others.
  const bool ha = na.starts_with('.'), hb = nb.starts_with('.');
  if (ha != hb) return ha ? 1 : -1;
  // Names that differ only in ASCII case fall through to the byte comparison, so items of one rank
  // compare as 0 only when their names are identical.
  if (int c = CompareNoCase(na, nb)) return c;
  return na.compare(nb) < 0 ? -1 : (na == nb ? 0 : 1);
}

HRESULT ShellFolder::SetNameOf(LPCITEMIDLIST item, std::string_view name, IdList& out) const {
  out.reset();
  if (kind_ != Kind::FileSystem || !item || CountAt(item) == 0) return E_INVALIDARG;
  if (!RefusedName(name).empty()) return E_BADNAME;
  const std::string from = native_ + std::string(NameOf(item));
  const std::string to = native_ + std::string(name);
  // The kernel checks for the new name and renames in one step, so a file created in the meantime
  // is not overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST || errno == ENOTEMPTY) return E_EXISTS;
    // EINVAL and ENOSYS mean that the flag is not supported here, and only these go on to the
    // fallback.
    if (errno != EINVAL && errno != ENOSYS) return errno == ENOENT ? E_NOTFOUND : E_FAIL;
    // A file system that cannot promise not to replace: look, then rename.
    struct stat st {};
    // Uses lstat so that a dangling link also counts as a taken name.
    if (::lstat(to.c_str(), &st) == 0) return E_EXISTS;
    if (::rename(from.c_str(), to.c_str()) != 0) return E_FAIL;
  }
  out = FileItem(native_, name);
  return out ? S_OK : E_FAIL;
}

HRESULT ShellFolder::CreateFolder(std::string_view name, IdList& out) const {
  out.reset();
  if (kind_ != Kind::FileSystem) return E_INVALIDARG;
  if (!RefusedName(name).empty()) return E_BADNAME;
  const std::string path = native_ + std::string(name);
  // The process's umask reduces the mode 0777. EEXIST comes back for an existing name of any type,
  // file or link included.
  if (::mkdir(path.c_str(), 0777) != 0) return errno == EEXIST ? E_EXISTS : E_FAIL;
  out = MakeItem(ItemKind::Folder, name);
  return out ? S_OK : E_OUTOFMEMORY;
}

std::string ShellFolder::NativePathOf(LPCITEMIDLIST item) const {
  // An empty list stands for the folder itself.
  if (!item || CountAt(item) == 0) return kind_ == Kind::FileSystem ? native_ : std::string();
  const std::string name(NameOf(item));
  switch (KindOf(item)) {
    case ItemKind::Computer:
      return {};
    case ItemKind::Drive:
      return name.size() == 1 ? DriveRoot(name[0]) : std::string();
    case ItemKind::Home:
    case ItemKind::Place:
      return name;
    case ItemKind::Folder:
    case ItemKind::File:
      return kind_ == Kind::FileSystem ? native_ + name : std::string();
  }
  return {};
}

IdList ListOfPath(std::string_view path) {
  IdList out;
  if (Failed(ShellFolder::Desktop()->ParseDisplayName(path, out))) return nullptr;
  return out;
}

// Builds the program path and the Linux path side by side, the second serving to check the first.
// Drive "D", Folder "a", File "b.txt" gives "D:\", then "D:\a", then "D:\a\b.txt".
std::string PathOfList(LPCITEMIDLIST absolute) {
  std::string path, native;
  if (!absolute) return path;
  for (LPCITEMIDLIST at = absolute; CountAt(at) != 0; at += CountAt(at)) {
    const std::string name(NameOf(at));
    switch (KindOf(at)) {
      case ItemKind::Computer:
        break;
      case ItemKind::Drive:
        path = name + ":\\";
        native = name.size() == 1 ? DriveRoot(name[0]) : std::string();
        break;
      case ItemKind::Home:
      case ItemKind::Place:
        // This can already be an exact name. Items after it are still appended with backslashes,
        // so in that case the result is made from `native` instead.
        path = ProgramPathOf(name);
        native = WithSlash(name);
        break;
      case ItemKind::Folder:
      case ItemKind::File:
        // A drive's path already ends with a backslash, and a second one is not added.
        if (!path.empty() && path.back() != '\\') path += '\\';
        path += name;
        native = WithSlash(native) + name;
        break;
    }
  }
  // The names of the items are joined with '\\' only where that reads
  // back as the same folder.
  if (IsExactName(path) || native.empty()) return native.empty() ? path : ExactName(WithoutSlash(native));
  // A file named "x\y" would read back as "y" inside a folder "x"; the comparison with `native`
  // notices this and gives the exact name.
  return ProgramOrExact(path, native);
}

bool MoveToTrash(const std::string& native, std::string* why) {
  GFile* file = g_file_new_for_path(native.c_str());
  GError* error = nullptr;
  const bool ok = g_file_trash(file, nullptr, &error);
  // The message belongs to the error object, so it is copied into `why` before that is freed.
  if (!ok && why) *why = error ? error->message : "no trash takes this item";
  if (error) g_error_free(error);
  g_object_unref(file);
  return ok;
}

}  // namespace platform
