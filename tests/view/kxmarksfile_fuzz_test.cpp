// The marks-file fuzz entry over generated inputs, so that every build, the
// sanitizer build too, reads hostile marks files.
#include <gtest/gtest.h>

#include <random>

#include "view/marksfile_fuzz_entry.h"

namespace {

void Feed(const std::string& input) {
  marksfuzz::FuzzMarksFile(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

TEST(MarksFileFuzz, RandomAndMutatedFiles) {
  std::mt19937 rng(19);
  const std::string seed = marksfuzz::SeedMarksFile();
  Feed("");
  Feed(seed);
  for (int i = 0; i < 300; ++i) {
    std::string random(rng() % 200, '\0');
    for (char& c : random) c = static_cast<char>(rng());
    Feed(random);
    std::string mutated = seed;
    for (int e = 1 + static_cast<int>(rng() % 6); e > 0; --e) {
      switch (rng() % 4) {
        case 0:
          mutated[rng() % mutated.size()] = static_cast<char>(rng());
          break;
        case 1:
          mutated.resize(rng() % mutated.size());
          break;
        case 2:  // extreme values where counts and positions live
          mutated[rng() % mutated.size()] = static_cast<char>(rng() % 2 ? 0xFF : 0x80);
          break;
        default:
          mutated.insert(mutated.begin() + static_cast<std::ptrdiff_t>(rng() % mutated.size()),
                         static_cast<char>(rng()));
      }
      if (mutated.empty()) mutated = seed;
    }
    Feed(mutated);
  }
}
