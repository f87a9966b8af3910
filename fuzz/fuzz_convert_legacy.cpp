// The Zarnegar and MLS importers and the file drivers over arbitrary bytes:
// the bytes as a file of each import code, as the body of a Zarnegar
// document, and as glyph text saved with each export code.
#include "convert/legacy/legacy_fuzz_entry.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  conv::FuzzLegacyConverters(data, size);
  return 0;
}

// Documents as the converters write them: a Zarnegar document's records and
// trailer, an MLS file's body.
void WriteSeeds(fuzzing::Seeds& seeds) {
  for (int which = 0; which < 2; ++which) seeds.Add(conv::LegacyFuzzSeed(which));
}
