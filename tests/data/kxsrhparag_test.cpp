// The search source: stepping, ranges, marks and the states of a search.

#include <gtest/gtest.h>

#include "data/kxbriefparag.h"
#include "data/kxsrhparag.h"
#include "latinwordindex.h"

namespace {

// Builds a library from (word, unit, position) triples. Positions not named are filled with "z"
// and units not named stay empty, so {"a", 7, 0} and {"a", 7, 3} make unit 7 read a z z a. The
// second of the two books starts at units / 2. Unit numbers must be below units, as they index
// texts directly.
std::unique_ptr<SearchFixture> Library(int units, const std::vector<std::tuple<std::string, int, int>>& words) {
  std::vector<std::vector<std::string>> texts(static_cast<size_t>(units));
  for (auto& [w, u, p] : words) {
    auto& t = texts[size_t(u)];
    // Only ever grows the unit, so triples may come in any order without cutting off words already
    // placed.
    if (t.size() <= size_t(p)) t.resize(size_t(p) + 1, "z");
    t[size_t(p)] = w;
  }
  return std::make_unique<SearchFixture>(std::move(texts), std::vector<int32_t>{0, units / 2});
}

// Copies the hits found so far; the list is complete only once SearchNext has returned false.
std::vector<int32_t> Hits(KxSrhParag& s) {
  std::vector<int32_t> hits;
  for (int32_t i = 0; i < s.GetHitCount(); ++i) hits.push_back(s.GetHitUnit(i));
  return hits;
}

}  // namespace

// A query over whole units takes its hits as a set and hands them out a
// slice at a time: every hit comes once and in order, from a range that
// starts and ends inside a 64-bit word, across slices of a few thousand.
TEST(KxSrhParag, HandsOutAWholeSetOfHitsAcrossItsSlices) {
  const int units = 10000;
  std::vector<std::tuple<std::string, int, int>> words;
  // Every seventh unit stays empty, which leaves holes in the hit set.
  for (int u = 0; u < units; ++u)
    if (u % 7 != 0) words.emplace_back("a", u, 0);
  auto lib = Library(units, words);
  // Unit 70 is bit 6 of its 64-bit word and 9931 is bit 11 of its own. The pair 63 and 64
  // straddles a word boundary, and only 64 is a hit because 63 is a multiple of 7. The last range
  // is a single unit.
  for (const auto& [first, last] : {std::pair{0, units - 1}, {70, 9931}, {63, 64}, {5000, 5000}}) {
    SCOPED_TRACE(std::to_string(first) + "-" + std::to_string(last));
    KxSrhParag search(&lib->Info(), &lib->Words(), first, last, 2);
    ASSERT_TRUE(search.SetQuery("a"));
    while (search.SearchNext()) {}
    std::vector<int32_t> expected;
    for (int u = first; u <= last; ++u)
      if (u % 7 != 0) expected.push_back(u);
    EXPECT_EQ(Hits(search), expected);
  }
}

TEST(KxSrhParag, ListsEachUnitOnceWithinTheRange) {
  // Unit 7 holds the word three times yet must be listed once; 50 and 250 lie on either side of
  // the narrower range below.
  auto lib = Library(300, {{"a", 7, 0}, {"a", 7, 3}, {"a", 7, 5}, {"a", 50, 0}, {"a", 150, 0}, {"a", 250, 0}});
  KxSrhParag whole(&lib->Info(), &lib->Words(), 0, 299, 2);
  ASSERT_TRUE(whole.SetQuery("a"));
  while (whole.SearchNext()) {}
  EXPECT_EQ(Hits(whole), (std::vector<int32_t>{7, 50, 150, 250}));
  KxSrhParag range(&lib->Info(), &lib->Words(), 100, 200, 2);
  ASSERT_TRUE(range.SetQuery("a"));
  while (range.SearchNext()) {}
  EXPECT_EQ(Hits(range), std::vector<int32_t>{150});
}

TEST(KxSrhParag, EmptyQueryEndsThePreviousSearchAndFails) {
  auto lib = Library(300, {{"a", 1, 0}, {"a", 2, 0}, {"a", 3, 0}});
  KxSrhParag s(&lib->Info(), &lib->Words(), 0, 299, 2);
  ASSERT_TRUE(s.SetQuery("a"));
  // One step leaves a search under way with hits still to come, so the empty query has something
  // to end.
  ASSERT_TRUE(s.SearchNext());
  EXPECT_FALSE(s.SetQuery(""));
  EXPECT_FALSE(s.SearchNext());
  EXPECT_TRUE(s.IsFinished());
  // Starts at -1 so that the 0 expected below can only have been written by GetErrorText.
  int32_t offset = -1;
  EXPECT_NE(s.GetErrorText(offset, 20, false), nullptr);
  EXPECT_EQ(offset, 0);
}

TEST(KxSrhParag, StopKeepsHitsAndResetForgetsThem) {
  auto lib = Library(300, {{"a", 1, 0}, {"a", 2, 0}, {"a", 3, 0}});
  KxSrhParag s(&lib->Info(), &lib->Words(), 0, 299, 2);
  ASSERT_TRUE(s.SetQuery("a"));
  ASSERT_TRUE(s.SearchNext());
  s.Stop();
  EXPECT_FALSE(s.SearchNext());
  // One step was taken before Stop, so one of the three hits is held.
  EXPECT_EQ(s.GetHitCount(), 1);
  s.Reset();
  EXPECT_EQ(s.GetHitCount(), 0);
  // Word numbers run from 0 to GetCount() - 1; the numbers just outside each end are refused.
  EXPECT_FALSE(s.SetWord(-1, true));
  EXPECT_FALSE(s.SetWord(lib->Words().GetCount(), false));
  ASSERT_TRUE(s.SetWord(0, false));  // "a"
  while (s.SearchNext()) {}
  EXPECT_EQ(Hits(s), (std::vector<int32_t>{1, 2, 3}));
}

TEST(KxSrhParag, KeepsTwoThousandHits) {
  std::vector<std::tuple<std::string, int, int>> words;
  for (int u = 0; u < 2000; ++u) words.emplace_back("a", u, 0);
  auto lib = Library(2000, words);
  KxSrhParag s(&lib->Info(), &lib->Words(), 0, 1999, 2);
  ASSERT_TRUE(s.SetQuery("a"));
  while (s.SearchNext()) {}
  ASSERT_EQ(s.GetHitCount(), 2000);
  // Hit i is unit i here, so a lost or shifted hit shows at once. Reading 1300 after 1999 also
  // checks that hits can be fetched in any order.
  EXPECT_EQ(s.GetHitUnit(0), 0);
  EXPECT_EQ(s.GetHitUnit(1999), 1999);
  EXPECT_EQ(s.GetHitUnit(1300), 1300);
}

TEST(KxSrhParag, NotStaysInsideTheChosenBooks) {
  // Twenty units put the book boundary at 10. Units without any words count as hits of a NOT too.
  auto lib = Library(20, {{"a", 2, 0}, {"a", 3, 0}, {"a", 3, 1}, {"b", 12, 0}});
  EXPECT_EQ(lib->Search("!a"), (std::vector<int32_t>{0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  lib->SelectBooks({0});  // units 0 to 9
  EXPECT_EQ(lib->Search("!a"), (std::vector<int32_t>{0, 1, 4, 5, 6, 7, 8, 9}));
  lib->SelectBooks({1});
  // Units 0 to 9 lack "b" as well, but lie outside the chosen book and must not appear.
  EXPECT_EQ(lib->Search("!b"), (std::vector<int32_t>{10, 11, 13, 14, 15, 16, 17, 18, 19}));
}

// Empty positions mean that the query has no hit at all, not a hit without marks.
struct MarkCase {
  const char* query;
  std::vector<int> positions;
};

TEST(KxSrhParag, MarksTheHitWordsOfAUnit) {
  // unit 4: a b z a z b
  auto lib = Library(10, {{"a", 4, 0}, {"b", 4, 1}, {"a", 4, 3}, {"b", 4, 5}});
  // "a =1= b" skips the adjacent pair at 0 and 1 and takes 3 and 5, with one word between. In "b .
  // a" the "a" at 0 has no "b" before it and the "b" at 5 no "a" after it, so both stay unmarked.
  // "z" fills 2 and 4, so "a & !z" fails.
  const MarkCase cases[] = {
      {"a & b", {0, 1, 3, 5}}, {"a | b", {0, 1, 3, 5}}, {"a b", {0, 1}},
      {"a =1= b", {3, 5}},     {"b . a", {1, 3}},       {"#a", {0}},
      {"a & !z", {}},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.query);
    KxSrhParag s(&lib->Info(), &lib->Words(), 0, 9, 0);
    ASSERT_TRUE(s.SetQuery(c.query));
    while (s.SearchNext()) {}
    if (c.positions.empty()) {
      EXPECT_EQ(s.GetHitCount(), 0);
      continue;
    }
    ASSERT_EQ(Hits(s), std::vector<int32_t>{4});
    const KxBitSet& marks = s.MarkHit(0);
    std::vector<int> got;
    // Looks past the unit's six words, so a stray mark beyond its end fails too.
    for (int p = 0; p < 10; ++p)
      if (marks.IsSet(p)) got.push_back(p);
    EXPECT_EQ(got, c.positions);
  }
}

// Under a phrase, OR and AND give the regions their stream matched, and
// the marks are the words of those matches.
TEST(KxSrhParag, MarksWhatAPhraseOverAGroupMatched) {
  // unit 2: b c a; unit 5: z z z b z z z z c a b
  auto lib = Library(10, {{"b", 2, 0}, {"c", 2, 1}, {"a", 2, 2}, {"b", 5, 3}, {"c", 5, 8}, {"a", 5, 9}, {"b", 5, 10}});
  // In unit 5, "b & c" spans 3 to 8 and "a" follows at 9, so the "b" at 10 is left unmarked. For
  // "c )a & b(" the pair at 9 and 10 directly follows the "c" at 8; in unit 2 the pair spans 0 to
  // 2 and overlaps the "c".
  const struct {
    const char* query;
    std::vector<int32_t> hits;
    std::vector<int> unit2, unit5;
  } cases[] = {
      {")a | b( c", {2}, {0, 1}, {}},
      {"c )a & b(", {5}, {}, {8, 9, 10}},
      {"c )a | b(", {2, 5}, {1, 2}, {8, 9}},
      {")b & c( a", {2, 5}, {0, 1, 2}, {3, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    KxSrhParag s(&lib->Info(), &lib->Words(), 0, 9, 0);
    ASSERT_TRUE(s.SetQuery(c.query));
    while (s.SearchNext()) {}
    ASSERT_EQ(Hits(s), c.hits);
    for (int32_t i = 0; i < s.GetHitCount(); ++i) {
      const KxBitSet& marks = s.MarkHit(i);
      std::vector<int> got;
      for (int p = 0; p < 12; ++p)
        if (marks.IsSet(p)) got.push_back(p);
      EXPECT_EQ(got, s.GetHitUnit(i) == 2 ? c.unit2 : c.unit5) << "unit " << s.GetHitUnit(i);
    }
  }
}

TEST(KxSrhParag, ViewsSeeTheHitsAsParagraphsOfTheirUnits) {
  auto lib = Library(300, {{"a", 7, 0}, {"a", 150, 0}});
  KxSrhParag s(&lib->Info(), &lib->Words(), 0, 299, 2);
  ASSERT_TRUE(s.SetQuery("a"));
  while (s.SearchNext()) {}
  // Calls go through the base class, as a view makes them: paragraph numbers count hits, and
  // MapParagNo turns them into unit numbers.
  KxParagraph& source = s;
  ASSERT_EQ(source.GetParagCount(), 2);
  EXPECT_EQ(source.MapParagNo(0), 7);
  EXPECT_EQ(source.MapParagNo(1), 150);
  EXPECT_EQ(source.GetParagText(1), std::string(s.GetHitText(1)));
}

TEST(KxBriefParag, OneCaptionPerHit) {
  auto lib = Library(300, {{"a", 7, 0}, {"a", 7, 2}, {"a", 150, 0}});
  KxSrhParag s(&lib->Info(), &lib->Words(), 0, 299, 2);
  // Made before any query is set, so it has to read the search's current hits at each call. It is
  // given a pointer to s, which is declared first and so outlives it.
  KxBriefParag brief(&s);
  EXPECT_EQ(brief.GetParagCount(), 0);
  ASSERT_TRUE(s.SetQuery("a"));
  ASSERT_TRUE(s.SearchNext());
  EXPECT_EQ(brief.GetParagCount(), 1);  // follows the search as it runs
  while (s.SearchNext()) {}
  ASSERT_EQ(brief.GetParagCount(), 2);
  EXPECT_EQ(brief.GetParagText(1), "150");  // the provider's caption of the unit
  EXPECT_EQ(brief.MapParagNo(0), 7);
  // Index 2 is one past the last caption and yields an empty text.
  EXPECT_EQ(brief.GetParagText(2), "");
}
