// The edit script between two texts and a changed line written with what
// the writer did not touch kept as the file has it.
#include "edit/editor/keptline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "edit/editor/unitdiff.h"

namespace {

// The second text rebuilt from the first and the hunks, and the units the
// hunks hold.
struct Applied {
  std::u32string text;
  std::size_t cost = 0;
  bool ordered = true;  // in order, none touching the next, none empty
};

Applied Apply(std::u32string_view a, std::u32string_view b, const std::vector<edit::DiffHunk>& hunks) {
  Applied out;
  std::size_t at = 0, bAt = 0;
  for (const edit::DiffHunk& h : hunks) {
    if (h.aBegin < at || (at > 0 && h.aBegin == at && h.bBegin == bAt) || h.aEnd < h.aBegin || h.bEnd < h.bBegin ||
        (h.aBegin == h.aEnd && h.bBegin == h.bEnd) || h.bBegin - bAt != h.aBegin - at)
      out.ordered = false;
    out.text.append(a.substr(at, h.aBegin - at));
    out.text.append(b.substr(h.bBegin, h.bEnd - h.bBegin));
    out.cost += (h.aEnd - h.aBegin) + (h.bEnd - h.bBegin);
    at = h.aEnd;
    bAt = h.bEnd;
  }
  out.text.append(a.substr(std::min(at, a.size())));
  return out;
}

// The fewest units a script from `a` to `b` deletes and inserts.
std::size_t ShortestCost(std::u32string_view a, std::u32string_view b) {
  std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = b.size(); j-- > 0;)
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  return a.size() + b.size() - 2 * common[0][0];
}

}  // namespace

// Any two texts: the hunks turn the first into the second, in order, and
// delete and insert no more than the shortest script does.
TEST(UnitDiff, HunksAreAShortestScript) {
  const struct {
    std::u32string a, b;
  } rows[] = {
      {U"", U""},        {U"abc", U"abc"},  {U"", U"abc"},           {U"abc", U""},
      {U"abc", U"abxc"}, {U"abcd", U"acd"}, {U"abcabba", U"cbabac"}, {U"a?b", U"a?bc"},
      {U"xyz", U"zyx"},  {U"aaaa", U"aa"},  {U"ab", U"ba"},
  };
  for (const auto& r : rows) {
    const auto hunks = edit::DiffUnits(r.a, r.b);
    const Applied applied = Apply(r.a, r.b, hunks);
    EXPECT_EQ(applied.text, r.b);
    EXPECT_TRUE(applied.ordered);
    EXPECT_EQ(applied.cost, ShortestCost(r.a, r.b));
  }
  std::mt19937 random(76);
  for (int n = 0; n < 3000; ++n) {
    std::u32string a(random() % 24, U'a'), b;
    for (char32_t& c : a) c = U'a' + random() % 3;
    b = a;
    for (int edits = static_cast<int>(random() % 5); edits > 0; --edits) {
      const std::size_t at = b.empty() ? 0 : random() % b.size();
      if (random() % 2 && !b.empty())
        b.erase(at, 1 + random() % 3);
      else
        b.insert(at, std::u32string(1 + random() % 3, U'a' + random() % 4));
    }
    const auto hunks = edit::DiffUnits(a, b);
    const Applied applied = Apply(a, b, hunks);
    ASSERT_EQ(applied.text, b);
    ASSERT_TRUE(applied.ordered);
    ASSERT_EQ(applied.cost, ShortestCost(a, b));
  }
}

// Two long texts that differ everywhere: the search stops within its
// budget, and what it gives is still a script from one to the other.
TEST(UnitDiff, TextsThatDifferEverywhereStillGiveAScript) {
  std::mt19937 random(7);
  std::u32string a(200000, U'a'), b(200000, U'a');
  for (char32_t& c : a) c = U'a' + random() % 26;
  for (char32_t& c : b) c = U'a' + random() % 26;
  const auto hunks = edit::DiffUnits(a, b);
  EXPECT_EQ(Apply(a, b, hunks).text, b);
}

// What the file holds and the notes' conversion does not (a character
// without a glyph, the kaf the file used, marks in the other order, a
// direction mark) stays where the writer did not touch it; what the writer
// took away goes; what a change the writer made only in part held, and the
// notes cannot write, is told.
TEST(KeepUntouched, TheWritersChangeAndNothingElse) {
  const char32_t kRlm = 0x200F, kEmoji = 0x1F600, kShadda = 0x651, kFatha = 0x64E;
  const std::u32string marks{U'x', kFatha, kShadda, U'y'}, swapped{U'x', kShadda, kFatha, U'y'};
  const struct {
    const char* what;
    std::u32string file, before, after, kept, dropped;
  } rows[] = {
      {"nothing changed", U"a\U0001F600b", U"a?b", U"a?b", U"a\U0001F600b", U""},
      {"typed at the end", U"a\U0001F600b", U"a?b", U"a?b c", U"a\U0001F600b c", U""},
      {"typed beside it", U"a\U0001F600b", U"a?b", U"ac?b", U"ac\U0001F600b", U""},
      {"the unheld character deleted", U"a\U0001F600b", U"a?b", U"ab", U"ab", U""},
      {"the word around it replaced", U"x a\U0001F600b y", U"x a?b y", U"x cd y", U"x cd y", U""},
      {"one of two deleted", U"1\U0001F600\U0001F600 2", U"1?? 2", U"1? 2", U"1\U0001F600 2", U""},
      {"typed between two", U"1\U0001F600\U0001F600 2", U"1?? 2", U"1?x? 2", U"1\U0001F600x\U0001F600 2", U""},
      {"one of two replaced", U"1\U0001F600\U0001F6002", U"1??2", U"1?x2", U"1\U0001F600x2", U""},
      // Three characters of the file for two of the notes: which is which
      // is unknown, and a change of one of the two takes all three.
      {"one of two deleted, a mark after them", U"1\U0001F600\U0001F600\u200F2", U"1??2", U"1?2", U"1?2",
       std::u32string{kEmoji, kEmoji, kRlm}},
      {"the other kaf", U"\u0643\u062A\u0627\u0628 \u0648", U"\u06A9\u062A\u0627\u0628 \u0648",
       U"\u06A9\u062A\u0627\u0628 \u0648 \u0628", U"\u0643\u062A\u0627\u0628 \u0648 \u0628", U""},
      {"marks the other way round", marks, swapped, swapped + U" z", marks + U" z", U""},
      // Both marks were one change of the file's; the writer changed it in
      // part.
      {"the shadda of swapped marks deleted", marks, swapped, std::u32string{U'x', kFatha, U'y'},
       std::u32string{U'x', kFatha, U'y'}, std::u32string{kFatha, kShadda}},
      {"a direction mark, typed after", std::u32string{U'a', U'b', kRlm}, U"ab", U"ab c",
       std::u32string{U'a', U'b', kRlm, U' ', U'c'}, U""},
      {"a direction mark, typed before it", std::u32string{U'a', kRlm, U'b'}, U"ab", U"aXb",
       std::u32string{U'a', kRlm, U'X', U'b'}, U""},
      {"a direction mark inside what was deleted", std::u32string{U'a', U'b', kRlm, U'c', U'd'}, U"abcd", U"ad", U"ad",
       U""},
      {"digits of another kind, one replaced", U"\u06F1\u06F2\u06F3", U"123", U"153",
       U"\u06F1"
       U"5"
       U"\u06F3",
       U""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const edit::KeptLine kept = edit::KeepUntouched(r.file, r.before, r.after);
    EXPECT_EQ(kept.units, r.kept);
    EXPECT_EQ(kept.dropped, r.dropped);
  }
}
