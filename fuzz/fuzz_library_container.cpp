// The library's container (data file 81: the book, volume, page and
// paragraph tables and the common words) damaged, the other files the
// sample library's: the provider opens it and the pages read every table.
#include "fuzzing.h"
#include "providerwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::LibraryCopy library;
  library.Put(data::kFileContainer, std::string_view(reinterpret_cast<const char*>(data), size));
  KxTavlInfo info(library.Folder());
  // A few paragraphs spread over the whole index, wherever it ends: the
  // tables are the point here, rendering costs most of the time.
  std::vector<std::int32_t> extra;
  for (std::int32_t p = 0; p < info.GetParagCount(); p += 1 + info.GetParagCount() / 8) extra.push_back(p);
  fuzzing::WalkLibrary(info, extra, 16);
  // The hit captions' columns measured over every volume record: a damaged
  // one moves them no further than their bounds.
  info.FitCaptionColumns([](std::string_view text, foundation::Language) { return 6 * static_cast<int>(text.size()); });
  const int column = info.GetContentsColumn();
  FUZZ_CHECK(column >= KxTavlInfo::kAddressColumn + KxTavlInfo::kAddressWidth &&
             column <= KxTavlInfo::kAddressColumn + 3 * KxTavlInfo::kAddressWidth);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) { seeds.AddLibraryFile(data::kFileContainer); }
