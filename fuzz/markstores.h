// The mark store targets' library: the sample library's provider and fonts,
// seen through the adapter the program gives the stores; and seed files of
// records as the stores write them.
#pragma once

#include <vector>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "foundation/libraryfontmanager.h"
#include "fuzzing.h"
#include "marks/tavlmarklibrary.h"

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
