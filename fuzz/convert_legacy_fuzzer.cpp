// libFuzzer entry: the Zarnegar and MLS importers and the file drivers
// over arbitrary bytes. Build with clang:
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
//         -DTAVELON_FUZZ=ON
//   cmake --build build/fuzz --target fuzz_convert_legacy
//   build/fuzz/fuzz/fuzz_convert_legacy -max_total_time=60

#include <cstddef>
#include <cstdint>

#include "convert/legacy/legacy_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  conv::FuzzLegacyConverters(data, size);
  return 0;
}
