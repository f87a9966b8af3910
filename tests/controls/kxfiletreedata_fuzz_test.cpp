// The tree-files fuzz entry over generated inputs, so that every build, the
// sanitizer build too, reads hostile contents trees.
#include <gtest/gtest.h>

#include <random>

#include "controls/treefiles_fuzz_entry.h"
#include "support/mutate.h"
#include "treefiles.h"

namespace {

void Feed(const std::string& input) {
  treefuzz::FuzzTreeFiles(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// A sound pair of files in the fuzz input's form.
std::string Seed() {
  std::vector<treefiles::Node> nodes;
  for (int i = 0; i < 12; ++i) nodes.push_back({i % 4, i % 2 ? "ب" : "پ"});
  const treefiles::Files f = treefiles::Write(nodes);
  return std::string(1, static_cast<char>(f.nodes.size() / 12)) + f.nodes + f.texts;
}

}  // namespace

TEST(TreeFilesFuzz, RandomAndMutatedFiles) {
  std::mt19937 rng(20);
  const std::string seed = Seed();
  Feed("");
  Feed(seed);
  for (int i = 0; i < 400; ++i) {
    std::string random(rng() % 300, '\0');
    for (char& c : random) c = static_cast<char>(rng() % 4 ? rng() % 16 : rng());
    Feed(random);
    // Small numbers make links that point somewhere.
    Feed(testing_support::Mutated(seed, rng, 1, 24));
  }
}
