// libFuzzer entry: the contents-tree files (node file and text file) read
// by the tree model, over arbitrary bytes. Built with clang as
// convert_legacy_fuzzer.cpp says:
//   cmake --build build/fuzz --target fuzz_controls_treefiles
//   build/fuzz/fuzz/fuzz_controls_treefiles -max_total_time=60

#include <cstddef>
#include <cstdint>

#include "controls/treefiles_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  treefuzz::FuzzTreeFiles(data, size);
  return 0;
}
