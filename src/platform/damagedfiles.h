#pragma once
// A file of the user's that the program read damaged (records it could not
// take, a piece cut off, far too large to be one of its files) is kept as
// it was, beside itself under "<name>.bad", before the mended content may
// replace it: nothing the user had is lost, and the user can be told where
// it went.
#include <functional>
#include <string>
#include <string_view>

#include "platform/atomicfile.h"

namespace platform {

// Copies `file` whole to "<file>.bad" (replacing an older copy) through the
// atomic replace; false when the copy could not be made.
bool KeepBadCopy(LinuxPath file);

// The same for a store's file (a program-style name), made once a run for
// each name: the name of the copy (Linux path), empty when none could be
// made. The first time a name is kept, the listener hears of it.
std::string KeepDamagedFile(std::string_view name);
// Who tells the user (the application's main window); null: nobody.
void SetDamagedFileListener(std::function<void(const std::string& badCopy)> listener);

// KeepDamagedFile for a file whose content is in hand: `bytes`, what was
// read from it, go to the copy, and the file is not read again.
std::string KeepDamagedBytes(std::string_view name, std::string_view bytes);
// Writes `bytes` to "<file>.bad" (replacing an older copy) through the
// atomic replace; false when the copy could not be made.
bool KeepBadBytes(LinuxPath file, std::string_view bytes);

// Forgets the copies made so far: the next damaged read of a file keeps it
// again (a new run of the same process, as each fuzz input is).
void ForgetKeptDamagedFiles();

}  // namespace platform
