// libFuzzer entry: the per-book marks file of the text view (ViwFlg%d.txt)
// over arbitrary bytes. Built with clang as convert_legacy_fuzzer.cpp says:
//   cmake --build build/fuzz --target fuzz_view_marksfile
//   build/fuzz/fuzz/fuzz_view_marksfile -max_total_time=60

#include <cstddef>
#include <cstdint>

#include "view/marksfile_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  marksfuzz::FuzzMarksFile(data, size);
  return 0;
}
