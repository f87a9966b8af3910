/*
 * Checks rows of the Persian and English font tables against values written out by hand, then
 * checks how blocks of rows relate to each other. A sample's row number indexes the table
 * directly, so a row inserted in the middle shifts the later ones and makes their samples fail.
 * The second test compares rows a fixed distance apart and so needs no literal values.
 */
#include "foundation/fonttable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FontTable, RowsMatchTheTable) {
  struct Case {
    int number;
    const char* face;
    // The braces below fill these members by position, so a new column has to go in the same place
    // here and in each sample.
    int ascent, height, first, second, markLow, markHigh, extraLow, extraHigh;
  } persian[] = {
      {0, "Zendar Naske 2", 13, 18, 0, 0, 190, 218, -1, -1},
      {8, "Zendar Naske 2", 32, 50, 0, 0, 190, 218, -1, -1},
      {16, "Zendar Badr Italic 2", 25, 35, 0, 6, 190, 218, -1, -1},
      {39, "Zendar Nasim 2", 18, 27, 3, 0, 190, 218, -1, -1},
      {60, "Zendar ITC 2", 25, 41, 7, 7, 190, 218, -1, -1},
      {61, "Zendar Quran2 2", 9, 15, 0, 0, 174, 208, 209, 211},
      {70, "Zendar Edit Small 2", 12, 22, 0, 0, 190, 209, -1, -1},
      {78, "Zendar Editor Naske Truncate 2", 25, 25, 0, 0, -2, -2, -2, -2},
      {83, "Zendar Keyboard", 15, 0, 0, 0, -1, -1, -1, -1},
      {88, "Zendar Edit 1Line", 18, 27, 0, 0, 190, 208, -1, -1},
      {95, "Zendar Symbol 2", 16, 22, 0, 0, -1, -1, -1, -1},
  };
  for (const Case& c : persian) {
    const foundation::FarsiFontRow& r = foundation::FarsiFontTable()[static_cast<std::size_t>(c.number)];
    // One side is a std::string, so the names are compared by their text and not by address.
    EXPECT_EQ(std::string(r.faceName), c.face) << c.number;
    EXPECT_EQ(r.ascent, c.ascent) << c.number;
    EXPECT_EQ(r.height, c.height) << c.number;
    EXPECT_EQ(r.firstCorrection, c.first) << c.number;
    EXPECT_EQ(r.secondCorrection, c.second) << c.number;
    EXPECT_EQ(r.markLow, c.markLow) << c.number;
    EXPECT_EQ(r.markHigh, c.markHigh) << c.number;
    EXPECT_EQ(r.extraLow, c.extraLow) << c.number;
    EXPECT_EQ(r.extraHigh, c.extraHigh) << c.number;
  }
  struct EnglishCase {
    int number;
    const char* face;
    int ascent, height, first, second;
  } english[] = {
      {0, "4L MS Sans Serif", 11, 13, 0, 0},
      {11, "MS Serif", 27, 35, 0, 0},
      {27, "Zendar Arial Bold", 34, 43, 0, 0},
      {28, "Zendar Arial Italic", 10, 12, 1, 2},
      {52, "Zendar Times Bold", 34, 42, 0, 0},
      {63, "Zendar Times Bold Italic", 22, 27, 4, 4},
      {81, "Zendar Courier Bold Italic", 18, 25, 1, 3},
  };
  for (const EnglishCase& c : english) {
    const foundation::EnglishFontRow& r = foundation::EnglishFontTable()[static_cast<std::size_t>(c.number)];
    EXPECT_EQ(std::string(r.faceName), c.face) << c.number;
    EXPECT_EQ(r.ascent, c.ascent) << c.number;
    EXPECT_EQ(r.height, c.height) << c.number;
    EXPECT_EQ(r.firstCorrection, c.first) << c.number;
    EXPECT_EQ(r.secondCorrection, c.second) << c.number;
  }
}

TEST(FontTable, NaskeAndQuranDifferInFaceAndMarks) {
  // Rows 0-8 are paired with rows 61-69. Row 0 has marks from 190, row 61 from 174.
  for (int i = 0; i < 9; ++i) {
    const foundation::FarsiFontRow& a = foundation::FarsiFontTable()[static_cast<std::size_t>(i)];
    const foundation::FarsiFontRow& b = foundation::FarsiFontTable()[static_cast<std::size_t>(61 + i)];
    EXPECT_NE(std::string(a.faceName), b.faceName);
    EXPECT_NE(a.markLow, b.markLow);
  }
  // Rows 12-19 are paired with rows 20-27 and must agree in size: row 27 is 34 and 43 above, so
  // row 19 must be too.
  for (int i = 0; i < 8; ++i) {
    const foundation::EnglishFontRow& a = foundation::EnglishFontTable()[static_cast<std::size_t>(12 + i)];
    const foundation::EnglishFontRow& b = foundation::EnglishFontTable()[static_cast<std::size_t>(20 + i)];
    EXPECT_EQ(a.ascent, b.ascent);
    EXPECT_EQ(a.height, b.height);
  }
}

}  // namespace
