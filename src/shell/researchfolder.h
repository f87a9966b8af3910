// The research folder as the user types it, and the move of the program's
// own files into a new one. The folder holds the user's marks beside
// whatever else the user keeps there, so the move touches no file it does
// not own and never writes over a file: a file that cannot move stays where
// it was, and the caller learns its name.
#pragma once

#include <functional>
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

// The files the program writes in the research folder: the annotation,
// highlight and bookmark stores, the highlight address files, the book
// views' states, the copies of damaged ones ("<name>.bad", "<name>.2.bad"
// ...), the notes kept when a run had to end and the printouts
// (Tavelon-<date>-<time>[-<n>].pdf).
bool IsResearchFileName(std::string_view name);
// The marks files alone: the stores' files and the book views' states.
bool IsMarksFileName(std::string_view name);

// The note a move leaves in the folder it emptied, naming where the files
// went: a start that finds its folder without marks but with the note can
// say so (and take that folder).
inline constexpr const char* kMovedNote = "TvMovedTo.txt";
// The folder a note's bytes name: its first line when that is a full path
// (ResearchFolderPath), empty otherwise.
std::string MovedNoteFolder(std::string_view note);
// Whether `folder` holds any of the program's files.
bool HoldsResearchFiles(const std::string& folder);
// The folder the note in `folder` names, when `folder` holds none of the
// program's files and the named one (another folder) does; empty otherwise.
std::string FolderFilesWentTo(const std::string& folder);

struct ResearchMove {
  bool sameFolder = false;              // nothing to move: the stores only take the new name
  bool copyFailed = false;              // a copy failed: nothing left the old folder
  std::vector<std::string> moved;       // now in the new folder only
  std::vector<std::string> leftBehind;  // still in the old folder
};

// Moves the program's files from `from` to `to` (Linux paths). Each file is
// copied under a temporary name (written down in the journal before a file
// has it), synced and given its name without replacing anything; a name
// the new folder already holds is left alone and its file stays in the old
// folder, with the files that belong with it (the annotation texts and
// addresses; the highlight categories and their address files; a damaged
// file's copy with it). A file the new folder holds with the old file's
// bytes is no other mark (a move cut short left it there unproven, or the
// user copied it): it stands for its copy, the rest of its group comes,
// and the old file goes as a copied one does. The old files are deleted
// only once every copy has arrived, and after `arrived` ran (the caller
// writes down the new folder there, so that a crash leaves the files in a
// folder the settings name); when one copy fails, the copies just made are
// removed again and every file stays in `from`. A move that took files
// leaves the note (kMovedNote) in `from`; a note in `to` goes, as that
// folder is in use.
// The move keeps a journal in `to` (movejournal.h) from before the first
// copy until the old files are gone. A journal a dead move left there is
// settled first (below, as for a folder not in use); one of a live run, or
// a journal that cannot be had, stops the move as a failed copy does.
// Whatever a journal says, a source is deleted only when its copy is the
// move's own (still all that its copy line holds: device, inode, size,
// last write and the digest of its bytes; made by this run, or for a dead
// run's journal born since that journal) and holds the same bytes in
// another folder (folders told apart by device and inode, never by name).
ResearchMove MoveResearchFiles(const std::string& from, const std::string& to,
                               const std::function<void()>& arrived = {});

// Settles what a move cut short (a kill, a power cut) left in `folder`, the
// folder it went to: a move that had copied everything and reached the
// settings (or, for the folder the settings name, had copied everything)
// is finished, the old folder's files that are still as copied deleted;
// any other is undone, its copies removed. The temporaries of copies under
// way that the journal names go either way (a file the user gave a name of
// their shape stays). Only a move's own files go: a copy still exactly as its journal wrote it down
// (device, inode, size, last write and bytes), and born no earlier than
// the journal began, as a temporary must be. So a journal planted,
// restored from a backup or copied in beside older files removes none of
// them, nor does one whose copy another run (another profile sharing the
// folder) replaced or wrote to since; and where the file system keeps no
// birth times (ramfs, ext4 with 128-byte inodes) nothing is proven the
// move's and nothing goes. A folder without a journal is left as it is, and
// a journal of a live run is left alone.
enum class MoveSettling {
  FolderInUse,     // the settings name `folder`: only a journal found there counts
  MoveRemembered,  // the settings remember a move to `folder` that never ended
};
// What a settling left that the user should know of.
struct SettledMove {
  // Files of `folder` that the dead move may have made but that cannot be
  // proven its own, as they were made: left as they are.
  std::vector<std::string> leftHere;
  // The move was taken back (else it was finished, or there was none).
  bool undone = false;
  // The files of a move that was finished that stayed in its old folder
  // (changed since they were copied, or their copies not the move's).
  std::vector<std::string> leftBehind;
};
SettledMove SettleMoveInto(const std::string& folder, MoveSettling settling);

}  // namespace shell
