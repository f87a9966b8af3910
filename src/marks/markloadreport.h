// What a store found wrong in a file it read. The stores mend what they can
// (skip, cut, sort) and keep the findings here for the caller to report.
#pragma once

#include <string_view>

namespace marks {

struct MarkLoadReport {
  int kept = 0;             // records taken into the store
  int skipped = 0;          // records dropped: book or id out of range
  int trailingBytes = 0;    // bytes after the last whole record, ignored
  int unterminated = 0;     // names that filled their field without a NUL
  bool resorted = false;    // records were out of order and have been sorted
  bool unreadable = false;  // the file exists but could not be read; left alone

  bool Clean() const { return skipped == 0 && trailingBytes == 0 && unterminated == 0 && !resorted && !unreadable; }
};

// Sends a development report naming the file and what was mended; nothing
// for a clean report.
void ReportMarkLoad(const MarkLoadReport& report, std::string_view path);

}  // namespace marks
