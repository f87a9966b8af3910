// libFuzzer entry: what reaches an edit from outside (a stored text, the
// clipboard, history entries, keys) over arbitrary bytes. Built with clang
// as convert_legacy_fuzzer.cpp says:
//   cmake --build build/fuzz --target fuzz_edit_typing
//   build/fuzz/fuzz/fuzz_edit_typing -max_total_time=60

#include <cstddef>
#include <cstdint>

#include "edit/editfuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  editfuzz::FuzzEdit(data, size);
  return 0;
}
