// libFuzzer entry: a notes file of any type read into the editor, its rows,
// and an editor item's profile values (tests/edit/notes_fuzz_entry.h).
// Built with clang as convert_legacy_fuzzer.cpp says:
//   cmake --build build/fuzz --target fuzz_edit_notes
//   build/fuzz/fuzz/fuzz_edit_notes -max_total_time=60

#include <cstddef>
#include <cstdint>

#include "edit/notes_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  editfuzz::Prepare();
  editfuzz::FuzzNotes(data, size);
  return 0;
}
