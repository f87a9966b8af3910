/*
 * Checks byte lookup in a list, where the plain search finds 0 at the list's length and the
 * routines' own lookup treats it as absent.
 */
#include "convert/findcharindex.h"

#include <gtest/gtest.h>

namespace conv {

TEST(FindCharIndex, FindsTheFirstOccurrenceAndTheTerminator) {
  const std::string_view list = "abcab";
  EXPECT_EQ(FindCharIndex(list, 'a'), 0);
  EXPECT_EQ(FindCharIndex(list, 'c'), 2);
  EXPECT_EQ(FindCharIndex(list, 'z'), -1);
  EXPECT_EQ(FindCharIndex(list, 0), 5);
  EXPECT_EQ(FindCharIndex("", 0), 0);
  EXPECT_EQ(FindCharIndex("\xB1\xFE", 0xFE), 1);
}

TEST(FindCharIndex, TheRoutinesLookupNeverMatchesTheEndOfText) {
  EXPECT_EQ(FindListIndex("abc", 0), -1);
  EXPECT_FALSE(ConvInList("abc", 0));
  EXPECT_TRUE(ConvInList("abc", 'b'));
  // A failed lookup passes -1 straight on, so both -1 and an index equal to the length must give
  // 0.
  EXPECT_EQ(ConvParallelEntry("xyz", FindListIndex("abc", 0)), 0);
  EXPECT_EQ(ConvParallelEntry("xyz", 3), 0);
  EXPECT_EQ(ConvParallelEntry("xyz", 1), 'y');
}

}  // namespace conv
