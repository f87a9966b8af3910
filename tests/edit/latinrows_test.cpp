// A Latin run longer than what is left of a row, in a right-to-left note:
// it is never cut where it stands, and one wider than a row is laid out on
// rows of its own in its reading order, the rows reading the line from its
// start, each drawn as the bidirectional algorithm lays out that line with
// fribidi's levels of the paragraph; what is typed where the caret is
// drawn in such a run lands there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "editortestsupport.h"
#include "support/commandoutput.h"
#include "support/visualorder.h"

namespace {

using edit::test::EditorTest;
using namespace platform;
using testing_support::DecodeUtf8;
using testing_support::DrawnAs;
using testing_support::DrawnCharacters;
using testing_support::EncodeUtf8;

// fribidi's embedding level of each character of a right-to-left
// paragraph (its levels are the paragraph's, whatever its line breaks).
std::optional<std::vector<int>> FribidiLevels(const std::string& utf8) {
  if (!testing_support::OnPath("fribidi")) return std::nullopt;
  const auto file = std::filesystem::temp_directory_path() / ("tavelon-levels-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << utf8 << '\n';
  std::istringstream out(
      testing_support::CommandOutput("fribidi --rtl --nobreak --novisual --levels < '" + file.string() + "'"));
  std::filesystem::remove(file);
  std::vector<int> levels;
  for (int level; out >> level;) levels.push_back(level);
  return levels;
}

// A line of a right-to-left paragraph as it stands on the screen from the
// left, by the bidirectional algorithm's rules for a line: its levels the
// paragraph's, blanks at its end at the paragraph's, then every stretch at
// a level or higher turned, from the highest level down to 1.
std::u32string LineFromTheLeft(std::u32string line, std::vector<int> levels) {
  for (std::size_t k = line.size(); k > 0 && line[k - 1] == U' '; --k) levels[k - 1] = 1;
  const int highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
  for (int level = highest; level >= 1; --level)
    for (std::size_t i = 0; i < line.size();) {
      if (levels[i] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < line.size() && levels[j] >= level) ++j;
      std::reverse(line.begin() + static_cast<std::ptrdiff_t>(i), line.begin() + static_cast<std::ptrdiff_t>(j));
      std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(i), levels.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  return testing_support::FoldedLetters(line);
}

// A URL, an e-mail address and an English sentence inside a Persian line,
// each wider than the note's rows; no letter of them joins another into
// one glyph of two characters.
const struct {
  const char* before;
  const char* run;
  const char* after;
} kLines[] = {
    {"نشانی ", "https://example.org/very/long/path/to/some/resource/page.html?query=1&b=2", " را ببینید"},
    {"نامه به ", "someone.with.a.rather.long.name@mail.example-university.org", " رسید"},
    {"او گفت ", "This is a rather long English sentence that goes on for more than one row", " و رفت"},
};

class LatinRows : public EditorTest {
 protected:
  // The note holds `utf8` as a paste puts it in.
  void PutLine(const std::string& utf8) {
    Put("");
    Clipboard().SetText(utf8);
    ASSERT_EQ(Editor()->Paste(), 1);
  }
  // The line's characters row by row, top to bottom, each row taking as
  // many as it holds bytes: the rows read the line from its start when
  // each is drawn as its own characters are laid out.
  std::vector<std::u32string> Slices(const std::u32string& line) const {
    std::vector<std::u32string> rows;
    std::size_t at = 0;
    for (int r = 0; r < Editor()->CountLines(); ++r) {
      const std::size_t n = static_cast<std::size_t>(Editor()->GetRowLength(r));
      rows.push_back(line.substr(std::min(at, line.size()), n));
      at += n;
    }
    return rows;
  }
  // What a row draws, from the left: its bytes from the right.
  std::u32string Drawn(int r) const {
    std::string bytes(Editor()->Text().substr(static_cast<std::size_t>(Editor()->GetRowStart(r)),
                                              static_cast<std::size_t>(Editor()->GetRowLength(r))));
    std::reverse(bytes.begin(), bytes.end());
    return DrawnCharacters(bytes, DrawnAs::Storage);
  }
};

}  // namespace

TEST_F(LatinRows, ARunWiderThanARowReadsOnFromRowToRowAsFribidiLaysOutTheLine) {
  if (!testing_support::OnPath("fribidi")) GTEST_SKIP() << "needs fribidi (tools/install-deps.sh)";
  Show({.rect = {20, 20, 220, 320}});
  KxEditor& e = *Editor();
  for (const auto& line : kLines) {
    const std::string utf8 = std::string(line.before) + line.run + line.after;
    SCOPED_TRACE(utf8);
    ASSERT_NO_FATAL_FAILURE(PutLine(utf8));
    ASSERT_GT(e.CountLines(), 3) << "the run is not wider than a row";
    const std::u32string logical = DecodeUtf8(utf8);
    const auto levels = FribidiLevels(utf8);
    ASSERT_TRUE(levels && levels->size() == logical.size());
    std::size_t at = 0;
    const std::vector<std::u32string> slices = Slices(logical);
    for (int r = 0; r < e.CountLines(); ++r) {
      const std::u32string& slice = slices[static_cast<std::size_t>(r)];
      const std::vector<int> sliceLevels(levels->begin() + static_cast<std::ptrdiff_t>(at),
                                         levels->begin() + static_cast<std::ptrdiff_t>(at + slice.size()));
      EXPECT_EQ(EncodeUtf8(Drawn(r)), EncodeUtf8(LineFromTheLeft(slice, sliceLevels))) << "row " << r;
      at += slice.size();
    }
    EXPECT_EQ(at, logical.size());
    // The words before the run end their row: the run starts the next.
    EXPECT_EQ(EncodeUtf8(slices.front()), line.before);
  }
}

// A run that fits a row but not what is left of one starts the next row,
// whole.
TEST_F(LatinRows, ARunThatFitsARowIsNeverCut) {
  Show({.rect = {20, 20, 220, 320}});
  const std::string utf8 = "این نشانی را بنویسید ali@example.org و بفرستید";
  ASSERT_NO_FATAL_FAILURE(PutLine(utf8));
  std::vector<std::string> rows;
  for (const std::u32string& slice : Slices(DecodeUtf8(utf8))) rows.push_back(EncodeUtf8(slice));
  EXPECT_NE(std::find(rows.begin(), rows.end(), "ali@example.org"), rows.end())
      << "the address is cut: " << testing::PrintToString(rows);
}

// A Persian word typed at a row of the run, where the caret is drawn at the
// row's right end, lands after what that row and the rows above it read,
// in the note and in its file; a line break the same.
TEST_F(LatinRows, WhatIsTypedInARunsRowLandsWhereTheCaretIsDrawn) {
  Show({.rect = {20, 20, 220, 320}});
  KxEditor& e = *Editor();
  for (const auto& line : kLines)
    for (const bool lineBreak : {false, true}) {
      const std::string utf8 = std::string(line.before) + line.run + line.after;
      SCOPED_TRACE(utf8 + (lineBreak ? " (Enter)" : ""));
      ASSERT_NO_FATAL_FAILURE(PutLine(utf8));
      const std::u32string logical = DecodeUtf8(utf8);
      const std::vector<std::u32string> slices = Slices(logical);
      ASSERT_GT(slices.size(), 3u);
      // The run's second row: its right end, where its text ends.
      e.SetFocus();
      Press(VK_HOME, false, true);
      Presses(VK_DOWN, 2);
      Press(VK_HOME);
      if (lineBreak)
        Press(VK_RETURN);
      else
        Type(";jhf ");  // «کتاب» and a blank on the Persian keys
      const std::size_t at = slices[0].size() + slices[1].size() + slices[2].size();
      const std::string expected =
          EncodeUtf8(logical.substr(0, at)) + (lineBreak ? "\n" : "کتاب ") + EncodeUtf8(logical.substr(at));
      e.SelectAll();
      EXPECT_EQ(e.SelectionClipboardText(), expected);
    }
}
