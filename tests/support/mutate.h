#pragma once
// One round of the fuzz tests' edits on a sound input: a few bytes changed
// to small numbers (which make offsets and counts that point somewhere),
// the input cut short, bytes set to 0xFF or inserted. Bytes before `keep`
// (a header the entry reads its choices from) stay as they are; an input
// cut to `keep` bytes or fewer becomes `seed` again.
#include <cstddef>
#include <random>
#include <string>

namespace testing_support {

inline std::string Mutated(const std::string& seed, std::mt19937& rng, std::size_t keep, int smallBound) {
  std::string mutated = seed;
  for (int e = 1 + static_cast<int>(rng() % 6); e > 0; --e) {
    const std::size_t at = keep + rng() % (mutated.size() - keep);
    switch (rng() % 4) {
      case 0:
        mutated[at] = static_cast<char>(rng() % static_cast<unsigned>(smallBound));
        break;
      case 1:
        mutated.resize(at);
        break;
      case 2:
        mutated[at] = static_cast<char>(0xFF);
        break;
      default:
        mutated.insert(mutated.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(rng()));
    }
    if (mutated.size() <= keep) mutated = seed;
  }
  return mutated;
}

}  // namespace testing_support
