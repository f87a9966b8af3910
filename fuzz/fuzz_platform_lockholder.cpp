// The process number the single-instance lock file names: the file sits in
// the user's runtime folder, where anything may have been written.
#include <string_view>

#include "fuzzing.h"
#include "platform/instancelock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pid = platform::InstanceLock::HolderOf({reinterpret_cast<const char*>(data), size});
  FUZZ_CHECK(!pid || *pid > 1);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (const char* text : {"1234\n", "99", "2\r\n", "4194304", "2147483647", "1", ""}) seeds.Add(text);
}
