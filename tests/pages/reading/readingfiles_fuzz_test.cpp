// The reading files' fuzz entry over generated inputs, so that every
// build, the sanitizer build too, reads hostile writers' lists and briefs.
#include <gtest/gtest.h>

#include <random>

#include "readingfiles_fuzz_entry.h"
#include "support/mutate.h"

namespace {

void Feed(const std::string& input) {
  readingfuzz::FuzzReadingFiles(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Sound files in the input's form: two writers over three books; two
// briefs.
std::string WritersSeed() {
  std::string index = {0, 0, 2, 2, 0, 1};
  std::string titles;
  for (int b = 0; b < 3; ++b) titles += std::string(33, static_cast<char>(0xC0 + b)) + static_cast<char>(b);
  return std::string{0, 2} + index + titles;
}
std::string BriefSeed() {
  std::string index = {0, 0, 0, 0, 5, 0, 5, 0, 0, 0, 4, 0};
  return std::string{1, 2} + index + "abcde" + "fghi";
}

}  // namespace

TEST(ReadingFilesFuzz, RandomAndMutatedFiles) {
  std::mt19937 rng(24);
  Feed("");
  for (const std::string& seed : {WritersSeed(), BriefSeed()}) {
    Feed(seed);
    for (int i = 0; i < 300; ++i) {
      std::string random(rng() % 200, '\0');
      for (char& c : random) c = static_cast<char>(rng() % 3 ? rng() % 8 : rng());
      if (random.size() > 1) random[0] = seed[0];
      Feed(random);
      Feed(testing_support::Mutated(seed, rng, 2, 80));
    }
  }
}
