#pragma once
// The folders the program's own file dialog browses, over the Linux file
// system. The root is the Desktop; under it "Computer" (the drives: C: is
// the root folder, the other letters the mounted volumes or the folders
// SetDriveRoot gives them), the home folder and the desktop's user folders
// that exist (user-dirs.dirs). Symbolic links stand in for shortcuts.
//
// Items are named by item-ID lists in the shell's byte layout: a run of
// items, each a 16-bit little-endian count (its own two bytes included)
// and a payload, ended by a 16-bit zero. Our payload is a kind byte and the
// item's exact name bytes, so a name that is not valid UTF-8 still names
// its file. Names never go through a shell: nothing typed runs anything.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
// The file or folder named does not exist.
inline constexpr HRESULT E_NOTFOUND = static_cast<HRESULT>(0x80070002u);
// A name refused before anything reached the file system.
inline constexpr HRESULT E_BADNAME = static_cast<HRESULT>(0x8007007Bu);
// The name is taken.
inline constexpr HRESULT E_EXISTS = static_cast<HRESULT>(0x800700B7u);
inline constexpr bool Failed(HRESULT hr) { return hr < 0; }

// Attribute bits of an item.
inline constexpr std::uint32_t SFGAO_CANRENAME = 0x10;
inline constexpr std::uint32_t SFGAO_LINK = 0x10000;
inline constexpr std::uint32_t SFGAO_BROWSABLE = 0x8000000;
inline constexpr std::uint32_t SFGAO_FILESYSANCESTOR = 0x10000000;
inline constexpr std::uint32_t SFGAO_FOLDER = 0x20000000;
inline constexpr std::uint32_t SFGAO_FILESYSTEM = 0x40000000;

// What an enumeration lists.
inline constexpr unsigned SHCONTF_FOLDERS = 0x20;
inline constexpr unsigned SHCONTF_NONFOLDERS = 0x40;
inline constexpr unsigned SHCONTF_INCLUDEHIDDEN = 0x80;  // names starting with a dot too

// Display-name forms.
inline constexpr unsigned SHGDN_NORMAL = 0;
inline constexpr unsigned SHGDN_INFOLDER = 1;
inline constexpr unsigned SHGDN_FORPARSING = 0x8000;

using ITEMIDLIST = std::uint8_t;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

// The kinds of item.
enum class ItemKind : std::uint8_t {
  Computer = 1,
  Drive = 2,   // name: the drive letter
  Home = 3,    // name: the Linux path of the home folder
  Place = 4,   // one of the desktop's user folders; name: its Linux path
  Folder = 5,  // in a folder: a folder, or a link to one
  File = 6,    // in a folder: anything else
};
inline constexpr std::uint8_t kLinkBit = 0x80;  // on Folder and File: a symbolic link

// Memory of item-ID lists: every list handed out is the caller's to free
// with ShellFree.
LPITEMIDLIST ShellAlloc(std::size_t size);
void ShellFree(void* p);

// An item-ID list that frees itself.
struct ShellFreer {
  void operator()(ITEMIDLIST* p) const { ShellFree(p); }
};
using IdList = std::unique_ptr<ITEMIDLIST, ShellFreer>;

// A one-item list (item and terminator) of a kind and name.
IdList MakeItem(ItemKind kind, std::string_view name, bool link = false);
// The whole size of a list in bytes with its terminator (0 for null), the
// number of items, a copy, and two lists joined.
std::size_t ListSize(LPCITEMIDLIST list);
int ListCount(LPCITEMIDLIST list);
IdList CopyList(LPCITEMIDLIST list);
IdList JoinLists(LPCITEMIDLIST first, LPCITEMIDLIST second);
// The payload of a list's first item.
ItemKind KindOf(LPCITEMIDLIST item);
bool IsLink(LPCITEMIDLIST item);
std::string_view NameOf(LPCITEMIDLIST item);

// Why a name is refused for a new file or folder, or a rename; empty when
// it is acceptable: not empty or blank, not "." or "..", no separator, no
// control character, none of ':' '*' '?' (the dialog reads those as a
// drive and a filter), no byte sequence that is not UTF-8.
std::string RefusedName(std::string_view name);

// A folder of the namespace.
class ShellFolder {
 public:
  enum class Kind { Desktop, Computer, FileSystem };

  static std::shared_ptr<ShellFolder> Desktop();
  // The folder an absolute list names (the desktop for the empty list).
  static std::shared_ptr<ShellFolder> FromList(LPCITEMIDLIST absolute, HRESULT* hr = nullptr);

  Kind kind() const { return kind_; }
  // The Linux folder of a file-system folder, with a trailing '/'.
  const std::string& native() const { return native_; }

  // The items of the folder, one-item lists each; hidden names (a leading
  // dot) are left out unless SHCONTF_INCLUDEHIDDEN asks for them.
  // E_NOTFOUND when the folder cannot be read.
  HRESULT EnumObjects(unsigned flags, std::vector<IdList>& out) const;
  // False for a folder whose items cannot be read (the user may not).
  bool CanList() const;
  std::uint32_t GetAttributesOf(LPCITEMIDLIST item) const;
  // The name of an item in one of the SHGDN forms: in-folder forms give its
  // name bytes (a drive "Label (C:)" in normal form); the parsing form its
  // program-style path ("C:\home\notes.txt"). Desktop, Computer and Home
  // give their words in English; screens put their own words in.
  std::string GetDisplayNameOf(LPCITEMIDLIST item, unsigned flags) const;
  // The item (possibly several, "C:\" at the desktop) a name gives; the
  // name must exist. A trailing separator is ignored. The desktop and
  // Computer take exact names too (filename.h), cut at '/' only.
  HRESULT ParseDisplayName(std::string_view name, IdList& out) const;
  // The item of a file-system folder with exactly this name (any bytes but
  // '/' and the zero byte, not "." or ".."), which must exist.
  HRESULT ParseChild(std::string_view name, IdList& out) const;
  std::shared_ptr<ShellFolder> BindToObject(LPCITEMIDLIST item, HRESULT* hr = nullptr) const;
  // Folders before files, hidden names after the others, then names without
  // regard to ASCII case, then exact bytes: negative, 0 or positive.
  int CompareIDs(LPCITEMIDLIST a, LPCITEMIDLIST b) const;
  // Renames an item of a file-system folder; never over an existing name.
  HRESULT SetNameOf(LPCITEMIDLIST item, std::string_view name, IdList& out) const;
  HRESULT CreateFolder(std::string_view name, IdList& out) const;
  // The item's Linux path (empty for items that are no file).
  std::string NativePathOf(LPCITEMIDLIST item) const;

 private:
  ShellFolder(Kind kind, std::string native) : kind_(kind), native_(std::move(native)) {}
  HRESULT ParseExactName(std::string_view name, IdList& out) const;
  Kind kind_;
  std::string native_;
};

// The program-style path of an absolute Linux path: on the drive whose
// folder holds it most closely ("C:\..." when none but the root does). Where
// NativePath would not take that back to the same path (a name holding a
// backslash, a spelling that case matching takes for another name, no
// drive holding it), the path's exact name (filename.h). Empty for a
// relative path.
std::string ProgramPathOf(const std::string& native);
// The drive whose folder holds a Linux path most closely, and that folder;
// 0 when none does.
char DriveHolding(const std::string& native, std::string* root = nullptr);
// An exact name (filename.h) in steps: the drive whose folder holds its
// path most closely (0 when none does, or when it names no path), that
// folder, and the names below it, cut at '/' only.
struct ExactNameSteps {
  char drive = 0;
  std::string root;
  std::vector<std::string> names;
};
ExactNameSteps StepsOfExactName(std::string_view name);
// The absolute list of a folder path ("C:\a\b", or an exact name), or
// null when a component does not exist.
IdList ListOfPath(std::string_view path);
// The program-style path of an absolute list (its exact name where the
// names joined with '\\' would read as another folder); empty for the
// desktop and Computer.
std::string PathOfList(LPCITEMIDLIST absolute);
// The drive letters that stand for a folder, in order.
std::string DriveLetters();
// The desktop's user folders that exist (user-dirs.dirs), as Linux paths.
std::vector<std::string> UserFolders();

// Moves a file or folder to the desktop's trash. False, with why, when no
// trash can take it (the item is then untouched).
bool MoveToTrash(const std::string& native, std::string* why = nullptr);

}  // namespace platform
