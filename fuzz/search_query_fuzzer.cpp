// libFuzzer entry: what a user types into the search page's query edit,
// converted and searched over the sample library. Built with clang as
// convert_legacy_fuzzer.cpp says:
//   cmake --build build/fuzz --target fuzz_search_query
//   build/fuzz/fuzz/fuzz_search_query -max_total_time=60

#include <cstddef>
#include <cstdint>

#include "pages/search/searchquery_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  searchfuzz::FuzzTypedQuery(data, size);
  return 0;
}
