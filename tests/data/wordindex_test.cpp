// Word index files, posting cursors, merged cursors and terms.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/kxqwildcard.h"
#include "data/kxwordcursor.h"
#include "data/wordindex.h"
#include "latinwordindex.h"

namespace {

// Units 0..299 with the given words placed at {unit, position}.
std::unique_ptr<SearchFixture> Placed(const std::vector<std::tuple<std::string, int, int>>& words, int units = 300) {
  std::vector<std::vector<std::string>> texts(static_cast<size_t>(units));
  for (auto& [w, u, p] : words) {
    auto& t = texts[size_t(u)];
    if (t.size() <= size_t(p)) t.resize(size_t(p) + 1, "filler");
    t[size_t(p)] = w;
  }
  return std::make_unique<SearchFixture>(std::move(texts), std::vector<int32_t>{0, 100, 200});
}

std::vector<std::pair<int, int>> Drain(KxWordPostings& p) {
  std::vector<std::pair<int, int>> out;
  KxOccurrence o;
  while (p.Next(o)) out.emplace_back(o.unit, o.region.first);
  return out;
}

int32_t ItemOf(KxWordsList& list, const char* word) {
  int32_t pos = -1;
  EXPECT_TRUE(list.Find(word, pos));
  return pos;
}

}  // namespace

TEST(KxWordPostings, SkipsUnitsOutsideTheDomain) {
  auto lib = Placed({{"x", 100, 0}, {"x", 100, 1}, {"x", 100, 2}, {"x", 250, 0}, {"y", 10, 0}, {"y", 180, 0}});
  lib->Domain().ClearAll();
  for (int u = 100; u <= 150; ++u) lib->Domain().Set(u, true);
  lib->Domain().Set(250, true);
  auto x = lib->Words().GetPostings(ItemOf(lib->Words(), "x"));
  EXPECT_EQ(Drain(*x), (std::vector<std::pair<int, int>>{{100, 0}, {100, 1}, {100, 2}, {250, 0}}));
  auto y = lib->Words().GetPostings(ItemOf(lib->Words(), "y"));
  EXPECT_TRUE(Drain(*y).empty());
  EXPECT_EQ(lib->Search("y"), std::vector<int32_t>{});
}

TEST(KxWordCursor, MergesWordsInUnitThenPositionOrder) {
  auto lib = Placed({{"p", 2, 4}, {"p", 5, 3}, {"p", 9, 1}, {"q", 5, 1}, {"q", 7, 2}});
  KxWordCursor cursor(2, data::CacheMode::Cached);
  cursor.SetWord(0, lib->Words().GetPostings(ItemOf(lib->Words(), "p")));
  cursor.SetWord(1, lib->Words().GetPostings(ItemOf(lib->Words(), "q")));
  std::vector<std::pair<int, int>> got;
  KxOccurrence o;
  while (cursor.Next(o, true)) got.emplace_back(o.unit, o.region.first);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{2, 4}, {5, 1}, {5, 3}, {7, 2}, {9, 1}}));
  // The mark cursor replays what the hit cursor delivered, unit by unit.
  KxWordCursor mark(cursor);
  mark.Seek(5);
  int32_t pos = -1;
  EXPECT_TRUE(mark.NextInUnit(5, pos));
  EXPECT_EQ(pos, 1);
  EXPECT_TRUE(mark.NextInUnit(5, pos));
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(mark.NextInUnit(5, pos));
}

TEST(TermTable, FoldMatchTermTakesEverySameFormWord) {
  // "k" has a same-form variant (upper case), then "kz" of another form;
  // "mmmm" has twelve (of its sixteen spellings by letter case), more than
  // the ten a term used to hold.
  std::vector<std::tuple<std::string, int, int>> words = {{"k", 1, 0}, {"K", 2, 0}, {"kz", 3, 0}};
  std::vector<int32_t> mUnits;
  for (int i = 0; i < 12; ++i) {
    std::string w = "mmmm";
    for (int b = 0; b < 4; ++b)
      if (i >> b & 1) w[size_t(b)] = 'M';
    words.emplace_back(w, 10 + i, 0);
    mUnits.push_back(10 + i);
  }
  auto lib = Placed(words);
  EXPECT_EQ(lib->Search("k"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(lib->Search("MMMM"), mUnits);
  data::TermTable& terms = lib->Info().Terms();
  const int16_t t = lib->Info().OpenTerm(ItemOf(lib->Words(), "mmmm"));
  EXPECT_EQ(terms.GetTermWordCount(t), 12);
  lib->Info().CloseTerm(t);
  lib->Words().SetFoldMatch(foundation::FoldMatch::Raw);
  const int16_t one = lib->Info().OpenTerm(ItemOf(lib->Words(), "mmmm"));
  EXPECT_EQ(terms.GetTermWordCount(one), 1);
  lib->Info().CloseTerm(one);
}

TEST(TermTable, MoreSameFormWordsThanTenAreAllSearched) {
  std::vector<std::tuple<std::string, int, int>> words;
  for (int i = 0; i < 16; ++i) {
    std::string w = "wwww";
    for (int b = 0; b < 4; ++b)
      if (i >> b & 1) w[size_t(b)] = 'W';
    words.emplace_back(w, 20 + i, 1);
  }
  auto lib = Placed(words);
  std::vector<int32_t> expected;
  for (int i = 0; i < 16; ++i) expected.push_back(20 + i);
  EXPECT_EQ(lib->Search("wwww"), expected);
}

TEST(KxWordsList, FindsWildcardWordsAndFiltersByBook) {
  auto lib = Placed({{"alpha", 5, 0}, {"beta", 150, 0}, {"gamma", 120, 0}, {"delta", 250, 0}});
  int32_t pos = 0;
  EXPECT_TRUE(lib->Words().Find("2", pos));
  EXPECT_EQ(pos, -2);
  EXPECT_TRUE(lib->Words().Contains("1"));
  uint8_t mask[10] = {};
  mask[0] = 1 << 1;  // book 1 only: units 100 to 199
  lib->Words().SetMask(mask);
  while (lib->Words().FilterStep({})) {}
  ASSERT_EQ(lib->Words().GetCount(), 2);
  EXPECT_STREQ(lib->Words().GetKey(0), "beta");
  EXPECT_STREQ(lib->Words().GetKey(1), "gamma");
  EXPECT_EQ(lib->Words().GetProgress(), 100);
  lib->Words().ClearMask();
  EXPECT_EQ(lib->Words().GetCount(), 4);
}

TEST(KxWordsList, QueriesCheckTheirWordsAgainstTheBooksWithoutTheFilter) {
  auto lib = Placed({{"alpha", 5, 0}, {"beta", 150, 0}, {"gamma", 120, 0}, {"delta", 250, 0}});
  uint8_t mask[10] = {};
  mask[0] = 1 << 1;  // book 1 only: units 100 to 199
  lib->Words().SetMask(mask);
  lib->SelectBooks({1});
  // The list's items are not filtered yet; a query names its words anyway.
  EXPECT_EQ(lib->Words().GetCount(), 0);
  EXPECT_EQ(lib->Search("gamma"), std::vector<int32_t>{120});
  EXPECT_EQ(lib->Search("beta | gamma"), (std::vector<int32_t>{120, 150}));
  EXPECT_EQ(lib->Search("alpha"), std::vector<int32_t>{-1});  // not in the chosen books: error 5
  EXPECT_GE(lib->Words().FindWord("GAMMA"), 0);
  lib->Words().SetFoldMatch(foundation::FoldMatch::Raw);
  EXPECT_EQ(lib->Words().FindWord("GAMMA"), -1);
}

// Opening a list reads no record; a lookup whose binary search meets
// records out of order refuses, and the list is damaged from then on.
TEST(KxWordsList, RecordsOutOfOrderMakeADamagedList) {
  auto lib = Placed({{"a", 1, 0}, {"b", 2, 0}, {"c", 3, 0}});
  const auto dir = lib->Dir();
  std::fstream words((dir / "words").string(), std::ios::in | std::ios::out | std::ios::binary);
  const char c = char(data::wordindex::Shift('z'));
  words.seekp(0);  // record 0, "a", becomes "z": before "b", "c" and "filler"
  words.write(&c, 1);
  words.close();
  auto open = [&] {
    return std::make_unique<KxWordsList>((dir / "masks").string(), (dir / "words").string(),
                                         (dir / "postings").string(), nullptr, data::CompareMode::Forward,
                                         TestCollation(), (dir / "packed").string());
  };
  struct Lookup {
    const char* name;
    std::function<bool(KxWordsList&)> found;  // whether the lookup found its word
    bool damaged;                             // whether its search meets the disorder
  };
  const Lookup lookups[] = {
      {"query word b", [](KxWordsList& l) { return l.FindWord("b") >= 0; }, true},
      {"query word a", [](KxWordsList& l) { return l.FindWord("a") >= 0; }, true},
      {"list find b",
       [](KxWordsList& l) {
         int32_t at = -1;
         return l.Find("b", at);
       },
       true},
      {"list contains b", [](KxWordsList& l) { return l.Contains("b"); }, true},
      {"wildcard b*",
       [](KxWordsList& l) {
         KxQWildCard wild(l);
         wild.Start("b*", false);
         while (wild.Step({})) {}
         return wild.GetCount() > 0;
       },
       true},
      // The search for c reads records that are in order: it finds c.
      {"query word c", [](KxWordsList& l) { return l.FindWord("c") >= 0; }, false},
  };
  for (const Lookup& lookup : lookups) {
    SCOPED_TRACE(lookup.name);
    auto list = open();
    EXPECT_TRUE(list->IsOk());  // nothing read yet
    EXPECT_EQ(lookup.found(*list), !lookup.damaged);
    EXPECT_EQ(list->IsOk(), !lookup.damaged);
    if (lookup.damaged) {
      EXPECT_EQ(list->FindWord("c"), -1);  // every later lookup is refused
    }
  }
}

TEST(KxWordsList, DistrustsOffsetsAndCountsFromTheFiles) {
  auto lib = Placed({{"a", 1, 0}, {"b", 2, 0}, {"c", 3, 0}});
  const auto dir = lib->Dir();
  // Point word "c" (the last record) past the end of the postings file,
  // and give "a" a count larger than the file holds.
  std::fstream words((dir / "words").string(), std::ios::in | std::ios::out | std::ios::binary);
  uint8_t big[4] = {0xFF, 0xFF, 0xFF, 0x7F};
  words.seekp(2 * data::wordindex::kRecordSize + data::wordindex::kOffsetAt);  // record 2 is "c"
  words.write(reinterpret_cast<char*>(big), 4);
  uint8_t count[3] = {0xFF, 0xFF, 0xFF};
  words.seekp(0 * data::wordindex::kRecordSize + data::wordindex::kCountsAt);
  words.write(reinterpret_cast<char*>(count), 3);
  words.close();
  KxWordsList list((dir / "masks").string(), (dir / "words").string(), (dir / "postings").string(), nullptr,
                   data::CompareMode::Forward, TestCollation());
  ASSERT_TRUE(list.IsOk());
  EXPECT_EQ(list.GetPostings(2), nullptr);
  EXPECT_EQ(list.GetPostings(0), nullptr);
  EXPECT_NE(list.GetPostings(1), nullptr);
  // A term over a refused record yields nothing instead of reading wild.
  data::IndexInfo info(300);
  info.Terms().SetWordList(&list, 1);
  const int16_t t = info.OpenTerm(2);
  KxOccurrence o;
  EXPECT_FALSE(info.ReadTerm(t, o, foundation::HitOrder::ByUnit));
  info.CloseTerm(t);
  // A postings file cut short refuses the words whose postings it lost.
  std::filesystem::resize_file(dir / "postings", 3);
  KxWordsList cut((dir / "masks").string(), (dir / "words").string(), (dir / "postings").string(), nullptr,
                  data::CompareMode::Forward, TestCollation());
  EXPECT_EQ(cut.GetPostings(1), nullptr);
}

TEST(TermTable, WildcardTermRefusesMoreThanFiveThousandWords) {
  std::vector<std::tuple<std::string, int, int>> words;
  for (int i = 0; i < 5001; ++i) words.emplace_back("w" + std::to_string(i), i % 300, 1 + i / 300);
  auto lib = Placed(words);
  KxQWildCard wild(lib->Words());
  KxWildCard* lists[4] = {&wild, nullptr, nullptr, nullptr};
  lib->Info().Terms().SetWildCards(lists);
  ASSERT_TRUE(wild.Start("w*", false));
  while (wild.Step({})) {}
  ASSERT_EQ(wild.GetCount(), 5001);
  int16_t t = lib->Info().OpenTerm(-1);
  EXPECT_TRUE(lib->Info().Terms().IsTooMany());
  EXPECT_EQ(lib->Info().Terms().GetTermWordCount(t), 0);
  lib->Info().CloseTerm(t);
  lib->Info().Terms().ClearTooMany();
  wild.ToggleSelection(77);
  t = lib->Info().OpenTerm(-1);
  EXPECT_FALSE(lib->Info().Terms().IsTooMany());
  EXPECT_EQ(lib->Info().Terms().GetTermWordCount(t), 5000);
  lib->Info().CloseTerm(t);
}

// A search over chosen books reads each word's postings of those books
// alone, one block for each run of neighbouring chosen books. The domain is
// left whole for the set, so a block read from the wrong place shows as a
// hit outside the books; a phrase, read a unit at a time, keeps to the
// domain of the books.
TEST(KxWordsList, ReadsTheChosenBooksRunByRun) {
  std::vector<std::vector<std::string>> texts(200, {"filler"});
  for (size_t u = 0; u < texts.size(); u += 5) texts[u] = {"omni", "omnibus"};
  SearchFixture lib(texts, {0, 40, 80, 120, 160});
  for (const std::set<int>& books : {std::set<int>{1, 3}, {1, 2}, {0, 4}, {2}, {0, 1, 2, 3, 4}}) {
    std::string name;
    for (int b : books) name += std::to_string(b) + " ";
    SCOPED_TRACE("books " + name);
    uint8_t mask[10] = {};
    for (int b : books) mask[0] = uint8_t(mask[0] | (1 << b));
    lib.Words().SetMask(mask);
    std::vector<int32_t> expected;
    for (int32_t u = 0; u < 200; u += 5)
      if (books.count(u / 40)) expected.push_back(u);
    EXPECT_EQ(lib.Search("omni"), expected);
    lib.SelectBooks(books);
    EXPECT_EQ(lib.Search("omni omnibus"), expected);
    lib.Domain().SetAll();
    lib.Words().ClearMask();
  }
}
