// The row rule on texts of known widths, and the row index kept from edit
// to edit against the plain walk.
#include "edit/editor/rowrule.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "edit/editor/rowindex.h"

namespace {

using edit::RowMetrics;

// Every byte 10 pixels wide (marks none), CR and LF too.
edit::CharWidths TenEach() {
  edit::CharWidths w{};
  w.fill(10);
  return w;
}

std::vector<int> Starts(const std::string& text, int xSize, bool wrap = true) {
  static const edit::CharWidths widths = TenEach();
  return edit::WalkRowStarts(text, RowMetrics{&widths, xSize, wrap});
}

// One edit at a random place of `text` (up to three bytes taken, up to
// `most` of `alphabet` put in), told to the index.
void EditAtRandom(std::mt19937& random, std::string& text, edit::RowIndex& index, const RowMetrics& m,
                  const std::string& alphabet, int most) {
  const int at = text.empty() ? 0 : static_cast<int>(random() % (text.size() + 1));
  const int removed = std::min<int>(static_cast<int>(random() % 4), static_cast<int>(text.size()) - at);
  std::string inserted;
  for (int k = static_cast<int>(random() % static_cast<unsigned>(most)); k > 0; --k)
    inserted += alphabet[random() % alphabet.size()];
  text.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(removed), inserted);
  index.Update(text, m, at, removed, static_cast<int>(inserted.size()));
}

std::vector<int> StartsOf(const edit::RowIndex& index) {
  std::vector<int> starts;
  for (int r = 0; r < index.Count(); ++r) starts.push_back(index.Start(r));
  return starts;
}

}  // namespace

TEST(RowRule, RowsByTheRule) {
  struct Case {
    const char* what;
    std::string text;
    int xSize;
    std::vector<int> starts;
  };
  const Case cases[] = {
      {"empty text: one row", "", 100, {0}},
      {"a word that does not fit moves whole", "aaaa bbbb", 60, {0, 5}},
      {"a word wider than a row is cut at the width", "aaaaaaaaaa", 40, {0, 4, 8}},
      {"a separator may end a row", "aa,bb", 30, {0, 3}},
      {"bytes 176-225 break like the blank",
       "aa\xC0"
       "bb",
       30,
       {0, 3}},
      {"LF ends a row; CR LF belongs to none", "ab\r\ncd", 100, {0, 4}},
      {"a text ending in CR LF has an empty last row", "ab\r\n", 100, {0, 4}},
      {"a full row ending at CR skips the line end", "abc\r\nd", 30, {0, 5}},
      {"zero-width marks stay with their word", "ab\x01\x01 cd", 40, {0, 5}},
      // A final heh (0xE1) lies among the separators but ends its word: the
      // word moves whole rather than leave its last letter alone.
      {"a word-final letter stays with its word", "aa \x8E\xE1", 40, {0, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Starts(c.text, c.xSize), c.starts) << c.what;
}

TEST(RowRule, RowsOfLinesWithoutWrapping) {
  EXPECT_EQ(Starts("aaaa bbbb\r\ncc\r\n", 20, false), (std::vector<int>{0, 11, 15}));
  static const edit::CharWidths widths = TenEach();
  const edit::RowSpan row = edit::MeasureRow("ab\rc\r\nd", 0, RowMetrics{&widths, 10, false});
  EXPECT_EQ(row.length, 2);  // the row stops at its first CR
  EXPECT_EQ(row.next, 6);
}

TEST(RowRule, AByteWiderThanTheRowStillMakesProgress) {
  // Before the first size message the text is 0 pixels wide.
  EXPECT_EQ(Starts("abc", 0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Starts("ab cd", 5), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(RowRule, LengthStopsBeforeTheLineEndOrTheWrapPoint) {
  static const edit::CharWidths widths = TenEach();
  const RowMetrics m{&widths, 60, true};
  EXPECT_EQ(edit::MeasureRow("aaaa bbbb", 0, m).length, 5);
  EXPECT_EQ(edit::MeasureRow("ab\r\ncd", 0, m).length, 2);
  EXPECT_FALSE(edit::MeasureRow("ab", 0, m).breaks);
}

// Random edits of random texts: the index after each edit gives exactly
// the rows of a walk over the new text, also with zero-width bytes that
// make a row look far ahead.
TEST(RowRule, ALongWordIsCutAtTheWidthRowAfterRow) {
  // 200 KB in one word, then a blank and a short word: every row but the
  // word's last is exactly as wide as the text area, and the short word
  // follows on the word's last row where it fits.
  const int perRow = 37;
  const std::string word(200000, 'a');
  const std::vector<int> starts = Starts(word + " bb", perRow * 10);
  const std::size_t wordRows = (word.size() + perRow - 1) / perRow;
  ASSERT_EQ(starts.size(), wordRows) << "the short word fits on the word's last row";
  for (std::size_t r = 0; r < wordRows; ++r) ASSERT_EQ(starts[r], static_cast<int>(r) * perRow) << "row " << r;
  // With the last row of the word full, the blank and the short word take a
  // row of their own.
  const std::string full(static_cast<std::size_t>(perRow) * 5000, 'a');
  const std::vector<int> fullStarts = Starts(full + " bb", perRow * 10);
  ASSERT_EQ(fullStarts.size(), 5001u);
  EXPECT_EQ(fullStarts.back(), perRow * 5000);
}

// A row's rule reads nothing before the byte ahead of its own first byte:
// so a row of a long word costs what its own bytes cost, however far back
// the word began. The bytes before that lie in a page that cannot be read.
TEST(RowRule, ARowInsideALongWordReadsNothingBeforeIt) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const std::size_t span = static_cast<std::size_t>(page) * 4;
  void* area = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(area, MAP_FAILED);
  char* readable = static_cast<char*>(area) + page;
  ASSERT_EQ(::mprotect(area, static_cast<std::size_t>(page), PROT_NONE), 0);
  std::memset(readable, 'a', span - static_cast<std::size_t>(page));
  // Offsets below start - 1 fall in the page that cannot be read.
  const int start = 5000;
  const std::string_view text(readable - (start - 1), static_cast<std::size_t>(start - 1) + 3 * page);
  static const edit::CharWidths widths = TenEach();
  EXPECT_EXIT(
      {
        const edit::RowSpan row = edit::MeasureRow(text, start, RowMetrics{&widths, 400, true});
        std::exit(row.next == start + 40 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::munmap(area, span);
}

TEST(RowIndex, FollowsEditsExactlyAsThePlainWalk) {
  std::mt19937 random(20260101);
  const std::string alphabet = "ab c,\x01\xC0\x90\x91\r\n";
  for (const bool zeroWidths : {false, true})
    for (const bool wrap : {true, false}) {
      edit::CharWidths widths = TenEach();
      if (zeroWidths) widths[','] = widths[' '] = 0;
      const RowMetrics m{&widths, 70, wrap};
      std::string text;
      edit::RowIndex index;
      index.Build(text, m);
      for (int step = 0; step < 3000; ++step) {
        EditAtRandom(random, text, index, m, alphabet, 6);
        ASSERT_EQ(StartsOf(index), edit::WalkRowStarts(text, m))
            << "step " << step << " wrap " << wrap << " zero widths " << zeroWidths;
        for (int r = 0; r < index.Count(); ++r)
          ASSERT_EQ(index.Length(r), edit::MeasureRow(text, index.Start(r), m).length);
      }
    }
}

TEST(RowIndex, RowOfAnOffsetIsTheLastRowStartingAtOrBeforeIt) {
  static const edit::CharWidths widths = TenEach();
  edit::RowIndex index;
  index.Build("aaaa bbbb", RowMetrics{&widths, 60, true});
  ASSERT_EQ(index.Count(), 2);
  EXPECT_EQ(index.RowOf(0), 0);
  EXPECT_EQ(index.RowOf(4), 0);
  EXPECT_EQ(index.RowOf(5), 1);
  EXPECT_EQ(index.RowOf(9), 1);
}

// Typing and a width change after it lay the rows out into room the index
// already had (the load's, or the first edit's), not into fresh memory: in
// a long note that room is megabytes, each page dear at its first touch.
TEST(RowIndex, AWidthChangeAfterAnEditMeasuresIntoRoomItHad) {
  static const edit::CharWidths widths = TenEach();
  std::string text;
  for (int word = 0; text.size() < 64 * 1024; ++word) text += "word" + std::to_string(word % 100) + ' ';
  edit::RowIndex index;
  // Rows of about 80 bytes, then about 40.
  index.Build(text, RowMetrics{&widths, 800, true});
  const edit::RowSpan* loaded = &index.Row(0);
  // Some typing, a key at a time: the text grew a little since the load.
  std::vector<const edit::RowSpan*> edited;
  for (int key = 0; key < 300; ++key) {
    text.insert(text.begin() + 100, 'x');
    index.Update(text, RowMetrics{&widths, 800, true}, 100, 0, 1);
    edited.push_back(&index.Row(0));
  }
  index.Build(text, RowMetrics{&widths, 400, true});
  ASSERT_GT(index.Count(), static_cast<int>(text.size() / 48));
  // The load's room and the one edit's make two: nothing else was made.
  std::set<const edit::RowSpan*> rooms(edited.begin(), edited.end());
  rooms.insert(loaded);
  rooms.insert(&index.Row(0));
  EXPECT_EQ(rooms.size(), 2u);
}

// With the runs of a right-to-left note kept turned, the index follows
// edits as the walk does (a run's rows in their reading order), and no
// row that wraps cuts a run but one laid out on rows of its own.
TEST(RowIndex, FollowsEditsOfTurnedRunsAsThePlainWalk) {
  std::mt19937 random(20260417);
  const std::string alphabet = "ab.c/ 12\xC0\xC0\x90\x91  \r\n";
  const edit::CharWidths widths = TenEach();
  const RowMetrics m{&widths, 70, true, true};
  std::string text;
  edit::RowIndex index;
  index.Build(text, m);
  int runRows = 0;
  for (int step = 0; step < 2500; ++step) {
    EditAtRandom(random, text, index, m, alphabet, 8);
    std::vector<int> kept = StartsOf(index);
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept, edit::WalkRowStarts(text, m)) << "step " << step;
    for (int r = 0; r < index.Count(); ++r) {
      const edit::RowSpan fresh = edit::MeasureRow(text, index.Start(r), m);
      ASSERT_EQ(index.Length(r), fresh.length) << "step " << step << " row " << r;
      // The row an offset is in holds it, or ends at it.
      const edit::RowSpan& held = index.Row(index.RowOf(index.Start(r)));
      ASSERT_TRUE(held.start <= index.Start(r) && index.Start(r) <= held.start + held.length) << "step " << step;
      runRows += index.Row(r).run;
    }
  }
  EXPECT_GT(runRows, 1000) << "few runs wider than a row";
}
