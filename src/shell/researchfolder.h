// The research folder as the user types it, and the move of the program's
// own files into a new one. The folder holds the user's marks beside
// whatever else the user keeps there, so the move touches no file it does
// not own and never writes over a file: a file that cannot move stays where
// it was, and the caller learns its name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The Linux path a typed folder text stands for: both separators count, so
// "\" becomes "/". Empty for a text that is empty, relative or holds a zero
// byte: such a folder would depend on where the program was started.
std::string ResearchFolderPath(std::string_view text);

// Makes the folder of `text` and every missing folder above it (for the
// user alone) and proves that it takes a new file with a probe made under
// a name nobody else holds (a file of the user's, "AAA.dat" or any other,
// is never opened). True when the folder is usable; false, with nothing
// created below it, when a name along the way is a file.
bool PrepareResearchFolder(std::string_view text);

// The same folder on disk (device and inode), however the two are written:
// letter case on a folder-insensitive volume, trailing separators, links.
bool SameFolder(const std::string& a, const std::string& b);

// The files the program keeps in the research folder: the annotation,
// highlight and bookmark stores, the highlight address files and the book
// views' states.
bool IsResearchFileName(std::string_view name);

struct ResearchMove {
  bool sameFolder = false;              // nothing to move: the stores only take the new name
  bool copyFailed = false;              // a copy failed: no original was deleted
  std::vector<std::string> moved;       // now in the new folder only
  std::vector<std::string> leftBehind;  // still in the old folder
};

// Moves the program's files from `from` to `to` (Linux paths). Each file is
// copied under a temporary name, synced and given its name without
// replacing anything; a name the new folder already holds is left alone and
// its file stays in the old folder, with the files that belong with it (the
// annotation texts and addresses; the highlight categories and their
// address files). The originals are deleted only once
// every copy has arrived; when one copy fails, the copies just made are
// removed again and every original stays.
ResearchMove MoveResearchFiles(const std::string& from, const std::string& to);

}  // namespace shell
