// A file-size limit (ulimit -f) met during a write: by default the system
// ends the process with SIGXFSZ in the middle of a save. The program ignores
// the signal instead, so that the write fails with EFBIG and the save is
// refused and reported like any other failed save (AtomicFile removes its
// temporary and keeps the old file).
#pragma once

namespace platform {

// Once, at the start of the program.
void IgnoreFileSizeLimitSignal();

}  // namespace platform
