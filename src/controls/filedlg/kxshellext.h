#pragma once
// Item-ID list utilities for the file dialog's folder combo and file list,
// over the program's own namespace (platform/shellnamespace.h): measuring,
// copying, joining, comparing and cutting lists, binding to a list's parent
// folder, icons and display names, following a symbolic link, and telling
// whether a typed path names a folder.
//
// Lists handed out as new are the caller's, freed with platform::ShellFree
// (or held in a platform::IdList); lists passed in stay the caller's.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/shellnamespace.h"

// The built-in icons, in both image lists.
enum KxIconIndex : int {
  kIconFolder = 0,
  kIconOpenFolder = 1,
  kIconFile = 2,
  kIconDocument = 3,
  kIconDrive = 4,
  kIconHome = 5,
  kIconDesktop = 6,
  kIconComputer = 7,
  kIconCount = 8,
};

class KxShellExt {
 public:
  enum KxIconTypes { SmallIcon = 0, LargeIcon = 1, OpenIcon = 2 };

  KxShellExt() = default;
  virtual ~KxShellExt() = default;

  static unsigned GetSize(platform::LPCITEMIDLIST list);
  int GetItemIDSize(platform::LPCITEMIDLIST list) const;
  int GetItemIDCount(platform::LPCITEMIDLIST list) const;
  // The n-th item; n equal to the count gives the terminator; else null.
  platform::LPITEMIDLIST GetItemIDPos(platform::LPITEMIDLIST list, int n) const;
  static platform::LPITEMIDLIST GetNextItemID(platform::LPITEMIDLIST item);

  // size -1: the whole list without its terminator.
  platform::LPITEMIDLIST CopyItemID(platform::LPCITEMIDLIST list, int size = -1) const;
  platform::LPITEMIDLIST MakeCopy(platform::LPCITEMIDLIST list) const;
  platform::LPITEMIDLIST MakeRelativeCopy(platform::LPCITEMIDLIST list) const;
  // Null first: null. Null second: `first` itself. Else a new list.
  platform::LPITEMIDLIST Append(platform::LPITEMIDLIST first, platform::LPCITEMIDLIST second) const;
  int CompareItemID(platform::LPCITEMIDLIST a, platform::LPCITEMIDLIST b) const;
  // Cuts the list to its parent in place: 1, or 0 for a null or empty list.
  int GetParentID(platform::LPITEMIDLIST list) const;

  // Binds the parent folder of an absolute list and cuts the list to it;
  // `last` (when given) receives a copy of the item cut off. E_POINTER for
  // a null or empty list (the desktop has no parent).
  platform::HRESULT SHBindToParent(platform::LPITEMIDLIST list, std::shared_ptr<platform::ShellFolder>& out,
                                   platform::LPITEMIDLIST* last = nullptr) const;

  // The built-in icon of an absolute list, and its display name into `name`.
  int GetIconIndex(platform::LPCITEMIDLIST list, unsigned attributes, std::string* name, KxIconTypes type) const;
  // The small icon of a folder of that path.
  int GetIconIndex(std::string path) const;

  // Where a symbolic link points (`target`, a path as ProgramPathOf gives it), read
  // without following it further; `description` stays empty.
  platform::HRESULT GetLinkInfo(std::string_view linkFile, std::string& target, std::string& description) const;

  // A drive letter with a colon, with or without a backslash.
  static int IsRoot(std::string_view path);
  // 1 an existing folder, 0 an existing item that is no folder, -1 nothing.
  int IsCorrectPath(std::string_view path) const;
};
