// The Erab data the font generator measures on a strike, and its check
// that no mark placed by that data meets the letter under it, on small
// cells drawn by hand: a tatweel, a letter whose head stands beside the
// mark's place, a mark cell that starts with a blank row.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "erabbuilder.h"
#include "glyphcheck.h"

namespace {

constexpr int kRows = 12, kAscent = 9;
constexpr int kMarkLow = 190, kMarkHigh = 218;
constexpr int kBase = 65, kFatha = 211, kKasra = 213;

// A cell from rows of '#' (ink) and '.', from the top; rows not given are blank.
platform::FonGlyph Drawn(const std::vector<std::string>& rows) {
  platform::FonGlyph g;
  g.width = static_cast<int>(rows.at(0).size());
  g.pixels.assign(static_cast<std::size_t>(g.width * kRows), 0);
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      g.pixels[y * static_cast<std::size_t>(g.width) + x] = rows[y][x] == '#';
  return g;
}

TEST(ErabPlacement, AMarkPlacedByTheMeasuredDataClearsItsLetter) {
  // The tatweel's stroke lies on the two rows over the baseline (row 9).
  const std::vector<std::string> tatweel = {"........", "........", "........", "........", "........",
                                            "........", "........", "########", "########"};
  const std::vector<std::string> fatha = {"..#", "##."};
  struct Case {
    const char* what;
    std::vector<std::string> base;
    bool kashida;
    int mark;
    std::vector<std::string> markCell;
    bool meets;
  };
  const Case cases[] = {
      {"a fatha over a tatweel", tatweel, true, kFatha, fatha, false},
      {"a kasra under a tatweel", tatweel, true, kKasra, fatha, false},
      // The head stands one column beside the fatha: measured under the
      // fatha's columns alone, the fatha sank into the bowl beside it.
      {"a fatha over a letter whose head stands beside it",
       {"..........", "..........", "..........", "......###.", "......###.", "......###.", "#.........", "#########.",
        "#########."},
       false,
       kFatha,
       fatha,
       false},
      // The data measures the mark's ink and places its cell: a cell that
      // starts with a blank row sets the ink a row lower, on the letter.
      {"a fatha whose cell starts with a blank row", tatweel, true, kFatha, {"...", "..#", "##."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::FonStrike strike;
    strike.faceName = "Hand";
    strike.pixelHeight = kRows;
    strike.ascent = kAscent;
    strike.glyphs.assign(256, Drawn({"."}));
    strike.glyphs[kBase] = Drawn(c.base);
    strike.glyphs[static_cast<std::size_t>(c.mark)] = Drawn(c.markCell);
    fontgen::CodeGlyphs glyphs{};
    glyphs[kBase].chars = U"x";
    glyphs[kBase].letter = !c.kashida;
    glyphs[kBase].kashida = c.kashida;
    glyphs[static_cast<std::size_t>(c.mark)].chars = U"\u064E";
    glyphs[static_cast<std::size_t>(c.mark)].mark = true;
    std::array<int, 256> classes{};
    classes[kFatha] = 1;
    classes[kKasra] = 2;
    const std::vector<std::uint8_t> record = fontgen::BuildErabRecord(strike, kMarkLow, kMarkHigh, classes);
    const auto meeting = fontgen::MarksTouchingTheirLetters(strike, glyphs, record, kMarkLow, kMarkHigh, classes);
    using Pairs = std::vector<std::pair<int, int>>;
    const Pairs expected = c.meets ? Pairs{{kBase, c.mark}} : Pairs{};
    EXPECT_EQ(meeting, expected);
    // A glyph that is neither a letter nor the tatweel carries no mark to check.
    glyphs[kBase].letter = glyphs[kBase].kashida = false;
    EXPECT_TRUE(fontgen::MarksTouchingTheirLetters(strike, glyphs, record, kMarkLow, kMarkHigh, classes).empty());
  }
}

}  // namespace
