// The text view's per-book marks file (ViwFlg%d.txt): loaded under a few
// keys and masks, onto empty lists and lists holding marks, saved and loaded
// again to the same marks.
#include "fuzzing.h"
#include "view/marksfile_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  marksfuzz::FuzzMarksFile(data, size);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string file = marksfuzz::SeedMarksFile();
  seeds.Add(file);
  seeds.Add(file.substr(0, 32));  // the header alone
}
