// The typed-query fuzz entry over generated inputs, so that every build,
// the sanitizer build too, feeds the page's conversion and the parser
// hostile queries: random bytes, and real words mutated with the page's
// own characters and the operator glyphs.
#include <gtest/gtest.h>

#include <random>

#include "foundation/fontsample.h"
#include "pages/search/searchquery_fuzz_entry.h"

namespace {

void Feed(const std::string& input) {
  searchfuzz::FuzzTypedQuery(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(SearchQueryFuzz, RandomAndMutatedQueries) {
  std::mt19937 rng(28);
  // The edit holds screen glyphs.
  const std::string word = foundation::ScreenGlyphsFromUtf8("خود"), other = foundation::ScreenGlyphsFromUtf8("است");
  const std::string seeds[] = {
      word,      word + "\xd1" + other, "\x03" + word + "\xd2" + other + "\x02", word + "?" + other, "\xd6" + word,
      "\x02\x03"};
  // Bytes the page gives a meaning of its own, and the operator glyphs.
  const char specials[] = {'\x02', '\x03', '?', '\xd1', '\xd2', '\xd3', '\xd4', '\xd5', '\xd6', '\xd7', ' '};
  Feed("");
  for (const std::string& s : seeds) Feed(s);
  // The seeds are real queries: the first finds hits.
  EXPECT_GT(searchfuzz::HitsOf(seeds[0]), 0);
  for (int i = 0; i < 300; ++i) {
    std::string random(rng() % 40, '\0');
    for (char& c : random) c = static_cast<char>(rng());
    Feed(random);
    std::string mutated = seeds[rng() % std::size(seeds)];
    for (int e = 1 + static_cast<int>(rng() % 4); e > 0; --e) {
      const std::size_t at = rng() % (mutated.size() + 1);
      mutated.insert(mutated.begin() + static_cast<std::ptrdiff_t>(at), specials[rng() % std::size(specials)]);
    }
    Feed(mutated);
  }
  searchfuzz::ReleaseLibrary();
}

}  // namespace
