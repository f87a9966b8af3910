#pragma once
// A file of the user's that the program read damaged (records it could not
// take, a piece cut off, far too large to be one of its files) is kept as
// it was, beside itself under a name of its own, before the mended content
// may replace it: nothing the user had is lost, and the user can be told
// where it went. The first copy of "<name>" is "<name>.bad"; a file damaged
// again in a later run keeps that copy and gets "<name>.2.bad", then
// "<name>.3.bad" and so on. A copy is only ever made under a free name:
// nothing is replaced, and a link under the name counts as taken.
#include <functional>
#include <string>
#include <string_view>

#include "platform/atomicfile.h"

namespace platform {

// How many copies of one file are kept at most; when all are taken, no
// copy can be made, and a store leaves the damaged file as it is.
inline constexpr int kMaxDamagedCopies = 99;

// The name of the n-th copy (1 .. kMaxDamagedCopies) of `file`.
std::string DamagedCopyName(std::string_view file, int n);
// The name of the file a copy's name stands for ("x" for "x.bad" or
// "x.7.bad"); empty for a name that is no copy's.
std::string_view FileOfDamagedCopy(std::string_view name);

// Copies `file` whole to its first free copy name through the atomic
// replace; the copy's name, empty when none could be made.
std::string KeepBadCopy(LinuxPath file);
// Writes `bytes` (what was read from `file`) to its first free copy name;
// the copy's name, empty when none could be made.
std::string KeepBadBytes(LinuxPath file, std::string_view bytes);

// For a store's file far too large to be read (a program-style name): the
// file itself is moved aside to its first free copy name, once a run for
// each name. Nothing is read or written, so a sparse file of terabytes
// costs no time and no disk; a link under the name moves as it is, and the
// file it names stays where it is. The copy's name (Linux path), empty when
// the file could not be moved. The first time a name is kept, the listener
// hears of it.
std::string KeepDamagedFile(std::string_view name);
// Who tells the user (the application's main window); null: nobody.
void SetDamagedFileListener(std::function<void(const std::string& badCopy)> listener);

// KeepDamagedFile for a file whose content is in hand: `bytes`, what was
// read from it, go to the copy, and the file is not read again.
std::string KeepDamagedBytes(std::string_view name, std::string_view bytes);

// A store's file that exists but gave nothing to read (a pipe, a device or
// a folder under its name, a file the user may not read): the store leaves
// it alone and takes no marks from it or into it. Told once a run for each
// name to the listener below (a Linux path).
void TellRefusedFile(std::string_view name);
void SetRefusedFileListener(std::function<void(const std::string& path)> listener);

// Forgets the copies made and the files told of so far: the next damaged
// read of a file keeps it again (a new run of the same process, as each
// fuzz input is).
void ForgetKeptDamagedFiles();

}  // namespace platform
