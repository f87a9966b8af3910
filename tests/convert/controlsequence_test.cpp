/*
 * Checks how a backslash control sequence is measured and how its parameters are read, where a
 * parameter byte may stand raw or as a backslash and three digits.
 */
#include "convert/controlsequence.h"

#include <gtest/gtest.h>

#include <string>

namespace conv {

TEST(ControlSequence, LengthsByLetterAndEscapes) {
  // Parameters count after decoding: "\k" takes four, so with the first one escaped the length is
  // 2 + 4 + 3 = 9 bytes.
  const struct {
    std::string text;
    std::size_t length;
  } cases[] = {
      {"\\Lx", 2},     {"\\Mabcdefg", 6}, {"\\kabcdefg", 6},  {"\\b123456789x", 10}, {"\\110rest", 4}, {"\\E", 2},
      {"\\G\x02x", 3}, {"\\G\\002x", 6},  {"\\k\\092bcd", 9}, {"\\Ma", 3},  // cut short by the end of the text
      {"\\G\\00", 5},                                                       // an escape cut short
      {"\\v", 0},                                                           // not a control letter
      {"\\", 0},       {"x\\E", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ControlSequenceLength(c.text, 0), c.length) << c.text;
  }
}

TEST(ControlSequence, ParametersRawAndEscaped) {
  EXPECT_EQ(ControlParameter("\\G\x02", 0, 2), 2);
  EXPECT_EQ(ControlParameter("\\G\\002", 0, 2), 2);
  EXPECT_EQ(ControlParameter("\\G\\000", 0, 2), 0);
  EXPECT_FALSE(ControlParameter("\\G", 0, 2).has_value());
  EXPECT_FALSE(ControlParameter("\\G\\9x9", 0, 2).has_value());
  // Position 3 is the second parameter however the first is written: the four-byte escape fills
  // position 2 alone.
  EXPECT_EQ(ControlParameter("\\k\\092AB", 0, 3), 'A');
}

TEST(ControlSequence, FirstOfTwoEqualLettersWins) {
  EXPECT_EQ(ControlLetterIndex('E'), 8);
  EXPECT_EQ(ControlLetterIndex('L'), 0);
  EXPECT_EQ(ControlLetterIndex('9'), 56);
  EXPECT_EQ(ControlLetterIndex('v'), -1);
}

}  // namespace conv
