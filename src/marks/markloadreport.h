// What a store found wrong in a file it read. The stores mend what they can
// (skip, cut, sort) and keep the findings here for the caller to report.
#pragma once

#include <string>
#include <string_view>

namespace marks {

struct MarkLoadReport {
  int kept = 0;             // records taken into the store
  int skipped = 0;          // records dropped: book or id out of range
  int trailingBytes = 0;    // bytes after the last whole record: a piece the next write drops
  int unterminated = 0;     // names that filled their field without a NUL
  bool resorted = false;    // records were out of order and have been sorted
  bool tooLarge = false;    // far larger than any such file: nothing was taken
  bool unreadable = false;  // the file exists but could not be read; left alone
  // The damaged file as it was, kept beside it under a name of its own
  // (platform/damagedfiles.h) before the store may replace it; empty when it
  // was not damaged or no copy could be made (then the file counts as
  // unreadable).
  std::string keptAs;

  // Something of the file is lost to a rewrite: records the store cannot
  // take, a name cut to its field, bytes after the last whole record, a
  // file too large.
  bool Damaged() const { return skipped > 0 || unterminated > 0 || trailingBytes > 0 || tooLarge; }
  bool Clean() const { return !Damaged() && !resorted && !unreadable; }
};

// A damaged file is kept as it was before anything replaces it
// (platform/damagedfiles.h): `report` learns the copy's name, or that the
// file must be left alone as unreadable when no copy could be made. The
// copy holds `bytes`, what was read and parsed; a file refused as too
// large, read in no part, is copied from the disk.
void KeepDamaged(MarkLoadReport& report, std::string_view path, std::string_view bytes);

// Sends a development report naming the file and what was mended; nothing
// for a clean report. A file left alone as unreadable is told to the user
// (platform::TellRefusedFile).
void ReportMarkLoad(const MarkLoadReport& report, std::string_view path);

}  // namespace marks
