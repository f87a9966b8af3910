#pragma once
// What a name typed into the file dialog asks for, before anything is
// looked up. Only '/' separates folders: a '\' is a letter of a Linux name
// like any other. A path that starts with '/' starts at the root folder of
// C:; only a letter and a colon at the start are a drive ("x 10:30.txt" is
// a name); ".." at the start climbs from the folder shown; a star makes the
// last part a filter pattern. Nothing here touches the disk but
// FileNameFits, which asks it how long a name may be.
#include <string>
#include <string_view>
#include <vector>

namespace edit {

struct TypedName {
  char drive = 0;                  // the drive the name starts on; 0: the folder shown
  int up = 0;                      // ".." parts at the start
  std::vector<std::string> parts;  // the names below, each exactly as typed
  std::string pattern;             // a filter pattern, when the name held a star
};

TypedName SplitTypedName(std::string_view text);

// The Linux path a typed name names, from the Linux folder shown
// (`current`, empty at the desktop and Computer). Climbing stops at the
// folder of the drive that holds the folder. Empty when the name names
// nothing (a relative name with no folder shown, a drive that stands for
// nothing).
std::string TypedNative(const TypedName& typed, const std::string& current);

// True for "X:" at the start.
bool StartsWithDrive(std::string_view name);

// Whether the last part of a typed name can name a new file: any bytes a
// Linux name may hold (all but '/' and NUL: a colon, a question mark, a
// blank, a backslash are letters of a name), but not "." or "..". The
// dialog's own meanings (a drive at the start, a star's pattern) were taken
// out by SplitTypedName before.
bool IsTypedFileName(std::string_view leaf);
// Whether the folder `folder` (a Linux path) takes a file named `leaf`
// for its length: as many bytes as its file system takes in a name (255
// on the usual ones). The disk is asked; a folder it cannot tell of takes
// 255.
bool FileNameFits(const std::string& folder, std::string_view leaf);

}  // namespace edit
