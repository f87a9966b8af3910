// The fuzz entry over many generated inputs: random bytes, and mutations
// of real documents (a written Zarnegar document, an MLS file), so that the
// sanitizer build runs what the fuzzer runs.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "convert/legacy/legacy_fuzz_entry.h"

namespace conv {

namespace {

void Feed(const std::string& input) {
  FuzzLegacyConverters(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

std::string Seed(int which) { return LegacyFuzzSeed(which); }

TEST(LegacyFuzz, RandomBytes) {
  std::mt19937 rng(20261214);
  for (int i = 0; i < 400; ++i) {
    std::string input(rng() % 300, '\0');
    for (char& c : input) c = static_cast<char>(rng());
    Feed(input);
  }
}

TEST(LegacyFuzz, MutatedDocuments) {
  std::mt19937 rng(9);
  // Bytes that start records, references and skips.
  const unsigned char interesting[] = {0x00, 0x01, 0x02, 0x0E, 0x13, 0x19, 0x1A, 0x1C, 0x7D, 0x7E, 0x7F, 0x0F,
                                       0xD8, 0xDA, 0xE2, 0xE5, 0xF7, 0xF8, 0xFF, 0x80, 0x81, 0xBF, 0xC0, 0xE4};
  for (int which = 0; which < 2; ++which) {
    const std::string seed = Seed(which);
    for (int i = 0; i < 300; ++i) {
      std::string input = seed;
      const int edits = 1 + static_cast<int>(rng() % 8);
      for (int e = 0; e < edits && !input.empty(); ++e) {
        const std::size_t at = rng() % input.size();
        switch (rng() % 4) {
          case 0:
            input[at] = static_cast<char>(interesting[rng() % sizeof interesting]);
            break;
          case 1:
            input.insert(at, 1, static_cast<char>(interesting[rng() % sizeof interesting]));
            break;
          case 2:
            input.erase(at, 1 + rng() % 4);
            break;
          default:
            input.resize(at);
            break;
        }
      }
      Feed(input);
    }
  }
}

}  // namespace

}  // namespace conv
