#include "data/kxbitset.h"

#include <gtest/gtest.h>

TEST(KxBitSet, CountFollowsTheBits) {
  KxBitSet set(75);
  EXPECT_EQ(set.GetByteCount(), 10u);
  EXPECT_TRUE(set.IsEmpty());
  set.SetAll();
  EXPECT_EQ(set.GetCount(), 75u);
  EXPECT_TRUE(set.IsFull());
  EXPECT_TRUE(set.Set(74, true));  // already set
  EXPECT_EQ(set.GetCount(), 75u);
  EXPECT_TRUE(set.Set(3, false));
  EXPECT_TRUE(set.Set(3, false));
  EXPECT_EQ(set.GetCount(), 74u);
  EXPECT_FALSE(set.IsSet(3));
  EXPECT_FALSE(set.Set(75, true));  // beyond the size
  EXPECT_FALSE(set.IsSet(75));
  set.ClearAll();
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(set.Set(9, true));
  EXPECT_EQ(set.GetBits()[1], 0x02);  // bit 9 = bit 1 of byte 1
}

TEST(KxBitSet, LoadResizesAndRecounts) {
  KxBitSet set(600);
  set.SetAll();
  const uint8_t bytes[10] = {0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0xFF};
  set.Load(bytes, 75);
  EXPECT_EQ(set.GetSize(), 75u);
  EXPECT_EQ(set.GetByteCount(), 10u);
  // 9 bits of the first bytes and bits 72..74 of the last; the five bits
  // above 75 in the last byte are not members.
  EXPECT_EQ(set.GetCount(), 12u);
  EXPECT_TRUE(set.IsSet(74));
}

// A whole number of bytes: 80 bits are 10 bytes, and the buffer's eleventh
// byte must come from nowhere but the set itself.
TEST(KxBitSet, LoadReadsOnlyTheBytesGiven) {
  std::vector<uint8_t> exact(10, 0xFF);
  KxBitSet set(8);
  set.Load(exact, 80);
  EXPECT_EQ(set.GetSize(), 80u);
  EXPECT_EQ(set.GetCount(), 80u);
  EXPECT_EQ(set.GetByteCount(), 11u);
  EXPECT_EQ(set.GetBits()[10], 0);

  std::vector<uint8_t> shorter(2, 0xFF);  // fewer bytes than bits: the rest is clear
  set.Load(shorter, 40);
  EXPECT_EQ(set.GetCount(), 16u);
  set.Load({}, 0);  // n = 0 keeps the size
  EXPECT_EQ(set.GetSize(), 40u);
  EXPECT_EQ(set.GetCount(), 0u);
}
