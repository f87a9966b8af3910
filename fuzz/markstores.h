// The mark store targets' library: the sample library's provider and fonts,
// seen through the adapter the program gives the stores; and seed files of
// records as the stores write them.
#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "foundation/libraryfontmanager.h"
#include "fuzzing.h"
#include "marks/markloadreport.h"
#include "marks/tavlmarklibrary.h"
#include "platform/damagedfiles.h"

namespace fuzzing {

inline KxTavlInfo& Provider() {
  static KxTavlInfo info(SampleLibrary());
  return info;
}

inline const marks::MarkLibrary* MarkLibrary() {
  static foundation::LibraryFontManager fonts(SampleLibrary());
  static const marks::TavlMarkLibrary library(Provider(), fonts, KxConverter::Program());
  return &library;
}

// Each input is a run of its own: a damaged file is kept aside anew, under
// the first copy's name (the last input's copies go with it).
inline void NewRun() {
  platform::ForgetKeptDamagedFiles();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Scratch(), error))
    if (!platform::FileOfDamagedCopy(entry.path().filename().string()).empty())
      std::filesystem::remove(entry.path(), error);
}

// A damaged file read is kept aside (as `read`, the bytes the store read,
// when given) or, when no copy could be made, left alone as unreadable.
inline void CheckKeptAside(const marks::MarkLoadReport& report, const std::string* read = nullptr) {
  if (!report.Damaged()) return;
  FUZZ_CHECK(report.unreadable || !report.keptAs.empty());
  if (read && !report.keptAs.empty()) FUZZ_CHECK(ReadFile(report.keptAs) == *read);
}

// Records packed back to back, after the sort-flag byte when there is one.
template <class Rec>
std::string PackedRecords(const std::vector<Rec>& records, int flag = -1) {
  std::string out;
  if (flag >= 0) out.push_back(static_cast<char>(flag));
  for (const Rec& r : records) {
    char p[Rec::Size];
    r.Pack(reinterpret_cast<std::uint8_t*>(p));
    out.append(p, Rec::Size);
  }
  return out;
}

}  // namespace fuzzing
