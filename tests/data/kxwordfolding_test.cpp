// Words of the glyph encoding in the index, the word list and the query
// compare as their folded letter sequences: a ligature is its letters, and
// what a typist adds (zero-width non-joiner, kashida) does not count.

#include <gtest/gtest.h>

#include "data/alphabet.h"
#include "data/kxqwildcard.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "latinwordindex.h"

namespace {

std::string G(const char* utf8) { return glyph::Utf8ToGlyphs(utf8).glyphs; }

// One word a unit, written as the sources spell it.
const char* const kWords[] = {"اختلف", "اختلاف", "لأن", "الأول", "کلید", "کلاس", "می‌گوید", "سخن", "لا"};

std::unique_ptr<SearchFixture> Library() {
  std::vector<std::vector<std::string>> units;
  for (const char* w : kWords) units.push_back({G(w)});
  auto lib = std::make_unique<SearchFixture>(std::move(units), std::vector<int32_t>{0}, glyph::CollationTable().data());
  data::Alphabet::SetGlyphLetters(nullptr, 0);  // the encoding's own letters
  return lib;
}

}  // namespace

TEST(WordFolding, QueryWordsFindTheWordsOfTheirLetters) {
  auto lib = Library();
  const struct {
    const char* query;
    std::vector<int32_t> hits;
  } cases[] = {
      {"اختلف", {0}},            // not اختلاف: lam-alef is lam and alef
      {"اختلاف", {1}},           //
      {"لان", {2}},              // alef with hamza folds to alef
      {"الاول", {3}},            //
      {"لا", {8}},               // the ligature alone is two letters, not lam
      {"می‌گوید", {6}},  // typed with the zero-width non-joiner
      {"میگوید", {6}},           // and without it
      {"سـخن", {7}},             // with a kashida
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(lib->Search(G(c.query)), c.hits);
  }
  // A word of nothing but what a typist adds is no word of the index.
  EXPECT_EQ(lib->Search(G("ـ")), std::vector<int32_t>{-1});
}

TEST(WordFolding, WildcardsMatchFoldedLetters) {
  auto lib = Library();
  KxQWildCard wild(lib->Words());
  ASSERT_TRUE(wild.Start(G("کلا*").c_str(), false));
  while (wild.Step({})) {}
  ASSERT_EQ(wild.GetCount(), 1);  // کلاس, not کلید
  EXPECT_EQ(std::string(wild.GetKey(0)), G("کلاس"));
  // One character is one letter: the ligature takes two.
  ASSERT_TRUE(wild.Start((G("ل") + "\x1d").c_str(), false));
  while (wild.Step({})) {}
  ASSERT_EQ(wild.GetCount(), 1);
  EXPECT_EQ(std::string(wild.GetKey(0)), G("لا"));
}

TEST(WordFolding, TheOrderOfTheListIsTheOrderOfFoldKeys) {
  std::vector<std::string> words;
  for (const char* w : kWords) words.push_back(G(w));
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return glyph::CollateCompare(a, b) < 0; });
  for (size_t i = 1; i < words.size(); ++i) EXPECT_LE(glyph::FoldKey(words[i - 1]), glyph::FoldKey(words[i])) << i;
  EXPECT_NE(glyph::CollateCompare(G("اختلف"), G("اختلاف")), 0);
  EXPECT_LT(glyph::CollateCompare(G("اختلاف"), G("اختلف")), 0);  // alef ranks before feh
}

// Storage keeps a number's digits reversed; the list orders numbers by value
// all the same, before the words, and every search over it still finds them.
TEST(WordFolding, NumbersComeFirstInTheOrderOfTheirValues) {
  const char* const numbers[] = {"1000", "10", "20", "120", "620", "40", "4", "007"};
  const char* const words[] = {"سخن", "کلید"};
  std::vector<std::vector<std::string>> units;
  for (const char* n : numbers) units.push_back({G(n)});
  for (const char* w : words) units.push_back({G(w)});
  SearchFixture lib(units, std::vector<int32_t>{0}, glyph::CollationTable().data());
  data::Alphabet::SetGlyphLetters(nullptr, 0);
  ASSERT_TRUE(lib.Words().IsOk());
  const std::vector<std::string> order = {G("4"),   G("007"), G("10"),   G("20"),  G("40"),
                                          G("120"), G("620"), G("1000"), G("سخن"), G("کلید")};
  ASSERT_EQ(lib.Words().GetCount(), int32_t(order.size()));
  for (int32_t i = 0; i < lib.Words().GetCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(lib.Words().GetKey(i)), order[size_t(i)]);
    EXPECT_EQ(lib.Words().FindWord(order[size_t(i)]), i) << "the binary search finds the word";
    int32_t position = -1;
    EXPECT_TRUE(lib.Words().Find(order[size_t(i)], position));
    EXPECT_EQ(position, i);
  }
  for (size_t u = 0; u < std::size(numbers); ++u)
    EXPECT_EQ(lib.Search(G(numbers[u])), std::vector<int32_t>{int32_t(u)});
  // The same order as the collation's, which the builder sorts by.
  std::vector<std::string> sorted = order;
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string& a, const std::string& b) { return glyph::CollateCompare(a, b) < 0; });
  EXPECT_EQ(sorted, order);
  // Numbers that begin alike in storage lie apart: 20, 120 and 620 all
  // begin with "02", with 40 between them.
  KxQWildCard wild(lib.Words());
  ASSERT_TRUE(wild.Start("02*", false));
  while (wild.Step({})) {}
  ASSERT_EQ(wild.GetCount(), 3);
  EXPECT_EQ(std::string(wild.GetKey(0)), G("20"));
  EXPECT_EQ(std::string(wild.GetKey(1)), G("120"));
  EXPECT_EQ(std::string(wild.GetKey(2)), G("620"));
}

// A head and one "*" takes the head's block of the sorted list whole
// without folding each word again: it must expand to the words that the
// folded match finds ("head**", matched word by word, matches the same).
TEST(WordFolding, AHeadAndOneStarExpandsToWhatTheFoldedMatchFinds) {
  const char* const words[] = {"ل",   "لا",    "لان",    "لأن",  "لـان", "لاله", "الأول",
                               "الا", "اختلف", "اختلاف", "کلید", "کلاس", "کـلا", "می‌گوید",
                               "میز", "۱۲",    "12",     "1الف", "سخن",  "ـ"};
  std::vector<std::vector<std::string>> units;
  for (const char* w : words) units.push_back({G(w)});
  SearchFixture lib(std::move(units), std::vector<int32_t>{0}, glyph::CollationTable().data());
  data::Alphabet::SetGlyphLetters(nullptr, 0);
  auto expand = [&](const std::string& pattern) {
    KxQWildCard wild(lib.Words());
    std::vector<std::string> found;
    if (!wild.Start(pattern.c_str(), false)) return found;
    while (wild.Step({})) {}
    for (int32_t i = 0; i < wild.GetCount(); ++i) found.emplace_back(wild.GetKey(i));
    return found;
  };
  for (const char* head : {"ل", "لا", "لأ", "لـا", "ال", "اخت", "کل", "کـل", "می", "میگ", "س", "ز"}) {
    SCOPED_TRACE(head);
    const std::vector<std::string> block = expand(G(head) + "*"), matched = expand(G(head) + "**");
    EXPECT_EQ(block, matched);
  }
  EXPECT_FALSE(expand(G("ل") + "*").empty());
}
