/*
 * Checks the table of two-letter markup codes and the functions built on it. A lookup turns a code
 * into its row or -1, the row gives a pattern with one sign per argument, and the pass-through
 * copies a code together with the arguments that belong to it.
 */
#include "convert/markupcodetable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace conv {

TEST(MarkupCodeTable, HasFiftyRowsAndAnEmptyClosingRow) {
  const std::string codes =
      "CF CB FA BE BD IE ID SE SD UE UD FS OF UF SH X1 X2 XX AC AF AL AR DW DR PI GS GD PC PP "
      "P1 P2 P3 P4 PB PE TB TE DB DT HD HE HO HV FD FE FO FV T@ S@ FN";
  std::set<std::string> seen;
  for (std::size_t row = 0; row < 50; ++row) {
    const std::string code = MarkupCodeTable[row].code;
    // Each code takes two letters and a blank, so row 49 starts at 147, which is "FN".
    EXPECT_EQ(code, codes.substr(3 * row, 2)) << "row " << row;
    EXPECT_TRUE(seen.insert(code).second) << code;
    EXPECT_EQ(FindMarkupCode(code), static_cast<int>(row));
  }
  EXPECT_STREQ(MarkupCodeTable[50].code, "");
}

TEST(MarkupCodeTable, PatternsOfEveryCodeWithArguments) {
  const struct {
    const char* code;
    const char* pattern;
  } rows[] = {{"CF", "#"},     {"CB", "#"}, {"FA", "#"}, {"FS", "#"}, {"SH", "#"}, {"XX", "$"},
              {"DW", "#"},     {"DR", "#"}, {"PI", "#"}, {"GS", "#"}, {"GD", "#"}, {"PC", "####"},
              {"PP", "#####"}, {"DB", "#"}, {"DT", "#"}, {"BE", ""},  {"HO", ""},  {"S@", ""}};
  for (const auto& r : rows) {
    EXPECT_EQ(GetMarkupCode(FindMarkupCode(r.code)), r.pattern) << r.code;
  }
  // The lookup's miss value can be passed straight on and gives an empty pattern, as does a row
  // past the closing one.
  EXPECT_EQ(GetMarkupCode(-1), "");
  EXPECT_EQ(GetMarkupCode(51), "");
}

TEST(MarkupCodeTable, LookupMisses) {
  EXPECT_EQ(FindMarkupCode("FN"), 49);
  EXPECT_EQ(FindMarkupCode("LM"), -1);
  // The closing row's code is empty too, but it must not be found as row 50.
  EXPECT_EQ(FindMarkupCode(""), -1);
  EXPECT_EQ(FindMarkupCode("fs"), -1);  // callers upper-case first
  for (const MarkupCodeRow& row : PrinterOnlyMarkupCodes) {
    EXPECT_EQ(FindMarkupCode(row.code), -1) << row.code;
  }
}

// The length includes each closing '@': two arguments of "1@2@3@" take 4 bytes. Text that ends
// early gives what is there, as 2 for "12", but a lone "5", an empty text or a count of zero gives
// -1.
TEST(MarkupArgLength, Cases) {
  const struct {
    int count;
    const char* text;
    int length;
  } cases[] = {
      {1, "12@x", 3},   {5, "0@0@0@0@0@", 10}, {1, "@x", 1}, {1, "5", -1},   {1, "12", 2},
      {2, "1@2@3@", 4}, {4, "1@2@", 4},        {1, "", -1},  {0, "12@", -1}, {1, "150@rest", 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarkupArgLength(c.count, c.text), c.length) << c.count << " " << c.text;
  }
}

TEST(MarkupPassThrough, CopiesCodesWithTheirArguments) {
  const struct {
    const char* text;
    UnknownMarkup unknown;
    const char* copied;
  } cases[] = {
      {"\\fs12@abc", UnknownMarkup::CopyThreeBytes, "\\fs12@"},
      {"\\FS12@abc", UnknownMarkup::CopyThreeBytes, "\\FS12@"},
      {"\\pp0@0@0@0@0@x", UnknownMarkup::CopyThreeBytes, "\\pp0@0@0@0@0@"},
      {"\\fs12", UnknownMarkup::CopyThreeBytes, "\\fs12"},
      {"\\fa", UnknownMarkup::CopyThreeBytes, "\\fa"},
      {"\\xx\xFDrest", UnknownMarkup::CopyThreeBytes, "\\xx\xFD"},
      {"\\xx", UnknownMarkup::CopyThreeBytes, "\\xx"},
      {"\\be text", UnknownMarkup::CopyThreeBytes, "\\be"},
      {"\\p}more", UnknownMarkup::CopyThreeBytes, "\\p}"},
      {"\\p}more", UnknownMarkup::NotMarkup, ""},
      {"\\q", UnknownMarkup::CopyThreeBytes, "\\q"},
      {"\\", UnknownMarkup::CopyThreeBytes, "\\"},
      {"\\lm150@", UnknownMarkup::CopyThreeBytes, "\\lm"},
  };
  for (const auto& c : cases) {
    std::string out;
    // The code is matched in either case but copied as written. An unknown code such as \lm takes
    // three bytes and leaves its "150@" behind, or nothing at all under NotMarkup.
    const std::size_t step = MarkupPassThrough(c.text, 0, out, c.unknown);
    EXPECT_EQ(out, c.copied) << c.text;
    EXPECT_EQ(step, out.size()) << c.text;
  }
}

}  // namespace conv
