#pragma once
// What a name typed into the file dialog asks for, before anything is
// looked up: the name itself, the folder it is relative to, and a filter
// pattern when it holds a star. A path that starts with '/' names a folder
// on C: (the Linux root); '/' separates folders as '\' does; "..\" climbs
// from the current folder; only a letter and a colon at the start are a
// drive ("x 10:30.txt" is a name). Nothing here touches the disk.
#include <string>
#include <string_view>

namespace edit {

struct TypedName {
  std::string name;     // program-style; absolute when `base` is empty
  std::string base;     // the folder `name` is relative to, ending in '\'
  std::string pattern;  // a filter pattern, when the name held a star
};

TypedName SplitTypedName(std::string_view text, std::string_view currentFolder);

// The full program-style path of a split name: absolute names as they
// stand, relative ones (also with folders in them) below `base`.
std::string FullPath(const TypedName& typed);

// True for "X:" and "X:\..." at the start.
bool StartsWithDrive(std::string_view name);

}  // namespace edit
