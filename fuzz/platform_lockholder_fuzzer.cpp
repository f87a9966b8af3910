// libFuzzer target: the process id a lock file names (the file sits in
// the user's runtime folder, where anything may have been written).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/instancelock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pid = platform::InstanceLock::HolderOf({reinterpret_cast<const char*>(data), size});
  if (pid && *pid <= 1) __builtin_trap();
  return 0;
}
