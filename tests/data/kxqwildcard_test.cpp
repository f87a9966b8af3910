// Wildcard lists: expansion in steps, book filter and check marks.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

#include "data/kxqwildcard.h"
#include "latinwordindex.h"

namespace {

// Gives each word a unit of its own, so word i is found in unit i. Book 0 starts at unit 0 and
// book 1 at unit 2.
std::unique_ptr<SearchFixture> Words(const std::vector<std::string>& words) {
  std::vector<std::vector<std::string>> texts;
  for (const auto& w : words) texts.push_back({w});
  return std::make_unique<SearchFixture>(std::move(texts), std::vector<int32_t>{0, 2});
}

}  // namespace

// Start scans as far as the first match and says whether there was one. Step goes on from there
// and returns 0 when nothing is left to scan, which is why the other tests loop on it before they
// count.
TEST(KxQWildCard, StartFindsTheFirstMatchAndStepsFinish) {
  auto lib = Words({"apple", "banana", "cherry", "date"});  // sorted records 0..3
  KxQWildCard wild(lib->Words());
  EXPECT_TRUE(wild.Start("da*", false));  // only the last word
  EXPECT_EQ(wild.GetCount(), 1);
  EXPECT_TRUE(wild.IsReady());
  // The match is record 2, so record 3 is still to be scanned and the list is not ready, although
  // its count will not change.
  EXPECT_TRUE(wild.Start("*rry", false));  // only the word before the last
  EXPECT_EQ(wild.GetCount(), 1);
  EXPECT_FALSE(wild.IsReady());
  EXPECT_EQ(wild.Step({}), 0);
  EXPECT_EQ(wild.GetCount(), 1);
  EXPECT_TRUE(wild.IsReady());
  // A literal head limits the scan to the words that begin with it.
  EXPECT_TRUE(wild.Start("ch*", false));
  EXPECT_TRUE(wild.IsReady());
  // Here the 0x1d byte takes the place of one letter: b, "a" for the star, n, "a" for 0x1d, then
  // "na".
  EXPECT_TRUE(
      wild.Start("b*n\x1d"
                 "na",
                 false));
  EXPECT_STREQ(wild.GetKey(0), "banana");
  // A failed Start also drops the matches of the search before it.
  EXPECT_FALSE(wild.Start("zz*", false));
  EXPECT_EQ(wild.GetCount(), 0);
  EXPECT_TRUE(wild.IsReady());
}

TEST(KxQWildCard, PatternsFoldOnceUnderATableOfRanks) {
  // Ranks like the glyph encoding's: a folded byte is not its own fold.
  static const std::array<uint8_t, 256> ranks = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = uint8_t(b);
    // Both cases of a letter get one rank: 'c' and 'C' become 130 + 2 = 132.
    for (int c = 'a'; c <= 'z'; ++c) t[size_t(c)] = t[size_t(c - 'a' + 'A')] = uint8_t(130 + c - 'a');
    return t;
  }();
  std::vector<std::vector<std::string>> texts = {{"apple"}, {"Banana"}, {"cherry"}, {"date"}};
  SearchFixture lib(std::move(texts), {0}, ranks.data());
  KxQWildCard wild(lib.Words());
  ASSERT_TRUE(wild.Start("CH*", false));
  EXPECT_STREQ(wild.GetKey(0), "cherry");
  ASSERT_TRUE(
      wild.Start("b\x1d"
                 "nana",
                 false));
  EXPECT_STREQ(wild.GetKey(0), "Banana");
  // With the second argument true the case has to match, so the pattern that found "cherry" above
  // now finds nothing.
  EXPECT_FALSE(wild.Start("CH*", true));
  EXPECT_TRUE(wild.Start("ch*", true));
}

TEST(KxQWildCard, SelectionAndBookFilter) {
  auto lib = Words({"aa", "ab", "ac", "ad"});  // units 0,1 book 0; 2,3 book 1
  KxQWildCard wild(lib->Words());
  ASSERT_TRUE(wild.Start("a*", false));
  while (wild.Step({})) {}
  ASSERT_EQ(wild.GetCount(), 4);
  EXPECT_EQ(wild.GetSelCount(), 4);
  // Every match starts checked. Clearing leaves none, the toggle checks only 1, and the inversion
  // leaves 0, 2 and 3.
  wild.ClearSelection();
  wild.ToggleSelection(1);
  wild.InvertSelection();
  EXPECT_EQ(wild.GetSelCount(), 3);
  EXPECT_FALSE(wild.IsChecked(1));
  EXPECT_STREQ(wild.GetKey(2), "ac");
  uint8_t mask[10] = {2};  // book 1
  lib->Words().SetMask(mask);
  // The mask takes effect in steps too, so the filter is run to its end before a list is expanded
  // over it.
  while (lib->Words().FilterStep({})) {}
  KxQWildCard filtered(lib->Words());
  ASSERT_TRUE(filtered.Start("a*", false));
  while (filtered.Step({})) {}
  ASSERT_EQ(filtered.GetCount(), 2);
  // A match index is the word's record in the whole word list, not its place among the filtered
  // words: "ac" is still record 2.
  EXPECT_EQ(filtered.GetMatchIndex(0), 2);
  EXPECT_EQ(filtered.GetMatchIndex(1), 3);
}

TEST(KxQWildCard, QueryWordsStandForTheCheckedWords) {
  auto lib = Words({"aa", "ab", "ac", "b"});
  KxQWildCard one(lib->Words()), two(lib->Words());
  // The number in a query picks the slot: "1" is lists[0] and "2" is lists[1].
  KxWildCard* lists[4] = {&one, &two, nullptr, nullptr};
  lib->Info().Terms().SetWildCards(lists);
  ASSERT_TRUE(one.Start("a*", false));
  while (one.Step({})) {}
  one.ToggleSelection(1);  // "ab" unchecked
  ASSERT_TRUE(two.Start("b", false));
  // "aa" is in unit 0 and "ac" in unit 2; unit 1 holds only the unchecked "ab". The second list
  // then adds "b" from unit 3.
  EXPECT_EQ(lib->Search("1"), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(lib->Search("1 | 2"), (std::vector<int32_t>{0, 2, 3}));
}

TEST(KxQWildCard, PackedWordsFileCutShortExpandsTheWordsItHolds) {
  auto lib = Words({"apple", "banana", "cherry", "date"});
  // 6 bytes for "apple" and 7 for "banana", each with its terminator, leave 4 of the 17 for
  // "cher".
  const auto dir = lib->Dir();
  // "apple\0banana\0cher": the third word has lost its terminator.
  std::filesystem::resize_file(dir / "packed", 17);
  KxWordsList list((dir / "masks").string(), (dir / "words").string(), (dir / "postings").string(), nullptr,
                   data::CompareMode::Forward, TestCollation(), (dir / "packed").string());
  ASSERT_TRUE(list.IsOk());
  // Only words with their terminator get an offset, so the cut third word has none.
  EXPECT_EQ(list.GetPackedOffsets(), (std::vector<uint32_t>{0, 6}));
  // Two lists over one word list expand alike.
  KxQWildCard first(list), second(list);
  for (KxQWildCard* wild : {&first, &second}) {
    ASSERT_TRUE(wild->Start("*a*", false));
    while (wild->Step({})) {}
    ASSERT_EQ(wild->GetCount(), 2);
    EXPECT_STREQ(wild->GetKey(0), "apple");
    EXPECT_STREQ(wild->GetKey(1), "banana");
    // "date" lay behind the cut and is gone from the expansion.
    EXPECT_FALSE(wild->Start("d*", false));
  }
}

// A wildcard over chosen books reads only their postings (the per-book
// counts of each word say where they lie): its hits are those of its words
// in the chosen books, inside the search range, under any choice.
TEST(KxQWildCard, ChosenBooksGiveTheHitsOfTheirWordsInsideTheRange) {
  const char* const vocabulary[] = {"ab", "ac", "abc", "b", "ca", "ad"};
  std::vector<std::vector<std::string>> texts(300);
  // The fixed seed makes the same texts on each run, so a failure can be repeated.
  uint32_t seed = 5;
  for (auto& t : texts) {
    seed = seed * 1103515245u + 12345u;
    // From 0 to 3 words, so some units are empty and can never be a hit.
    const int n = int(seed >> 28) % 4;
    for (int i = 0; i < n; ++i) t.push_back(vocabulary[(seed >> (4 * i + 8)) % 6]);
  }
  SearchFixture lib(texts, {0, 100, 200});
  struct Choice {
    std::set<int> books;
    int32_t from, to;  // the search range inside them (units)
  };
  const Choice choices[] = {
      {{0, 1, 2}, 0, 300}, {{1}, 0, 300}, {{0, 2}, 0, 300}, {{2}, 0, 300}, {{1}, 120, 160}, {{0, 2}, 50, 250},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(std::to_string(c.books.size()) + " books, units " + std::to_string(c.from) + "-" +
                 std::to_string(c.to));
    uint8_t mask[10] = {};
    // One bit for each book: books 0 and 2 give 1 | 4 = 5 in the first byte.
    for (int b : c.books) mask[b / 8] = uint8_t(mask[b / 8] | (1 << (b % 8)));
    lib.Words().SetMask(mask);
    while (lib.Words().FilterStep({})) {}
    lib.SelectBooks(c.books);
    // Narrows the chosen books to the range, whose upper end is exclusive: book 1 with 120 to 160
    // keeps units 120 to 159. It has to follow SelectBooks, which sets up the domain being cut.
    for (int32_t u = 0; u < 300; ++u)
      if (u < c.from || u >= c.to) lib.Domain().Set(uint32_t(u), false);
    KxQWildCard wild(lib.Words());
    KxWildCard* lists[4] = {&wild, nullptr, nullptr, nullptr};
    lib.Info().Terms().SetWildCards(lists);
    ASSERT_TRUE(wild.Start("a*", false));
    while (wild.Step({})) {}
    // Worked out from the texts themselves, without postings or word list, so that it can check
    // the search independently.
    std::vector<int32_t> expected;
    for (int32_t u = 0; u < 300; ++u)
      if (lib.Domain().IsSet(uint32_t(u)) && std::any_of(texts[size_t(u)].begin(), texts[size_t(u)].end(),
                                                         [](const std::string& w) { return w[0] == 'a'; }))
        expected.push_back(u);
    // Keeps the comparison from passing on two empty lists.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(lib.Search("1"), expected);
    // The list lives for one pass of the loop but lib for all of them, so its pointer is taken out
    // before it is destroyed.
    lib.Info().Terms().SetWildCards(nullptr);
  }
}
