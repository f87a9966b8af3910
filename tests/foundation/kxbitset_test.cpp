#include "foundation/kxbitset.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(KxBitSet, SetRangeSetsExactlyItsBitsAndCountsThem) {
  const struct { uint32_t from, to; } cases[] = {{3, 5}, {0, 8}, {5, 29}, {8, 24}, {16, 100}, {7, 7}, {40, 30}};
  for (const auto& c : cases) {
    KxBitSet set(70);
    set.Set(6, true);
    set.Set(20, true);
    set.SetRange(c.from, c.to);
    uint32_t count = 0;
    for (uint32_t i = 0; i < 72; ++i) {
      const bool expected = i < 70 && ((i >= c.from && i < c.to) || i == 6 || i == 20);
      EXPECT_EQ(set.IsSet(i), expected) << c.from << ".." << c.to << " bit " << i;
      count += expected ? 1 : 0;
    }
    EXPECT_EQ(set.GetCount(), count) << c.from << ".." << c.to;
    EXPECT_EQ(set.GetBits()[70 / 8] >> (70 % 8), 0) << "bits beyond the size stay clear";
  }
}

TEST(KxBitSet, CombinesWithSetsOfAnySize) {
  auto bits = [](const KxBitSet& s) {
    std::string out;
    for (uint32_t i = 0; i < s.GetSize(); ++i) out += s.IsSet(i) ? '1' : '0';
    return out;
  };
  KxBitSet a(12), b(10), whole(5);
  for (uint32_t i : {1u, 2u, 8u, 11u}) a.Set(i, true);
  for (uint32_t i : {2u, 3u, 9u}) b.Set(i, true);
  whole.SetAll();  // every byte 255: the bits beyond 5 are not the set's
  const struct {
    void (KxBitSet::*op)(const KxBitSet&);
    const KxBitSet* with;
    const char* result;
  } cases[] = {
      {&KxBitSet::And, &b, "001000000000"},     {&KxBitSet::Or, &b, "011100001101"},
      {&KxBitSet::Xor, &b, "010100001101"},     {&KxBitSet::AndNot, &b, "010000001001"},
      {&KxBitSet::And, &whole, "011000000000"}, {&KxBitSet::Or, &whole, "111110001001"},
  };
  for (const auto& c : cases) {
    KxBitSet x = a;
    (x.*c.op)(*c.with);
    EXPECT_EQ(bits(x), c.result);
    EXPECT_EQ(x.GetCount(), uint32_t(std::count(c.result, c.result + 12, '1'))) << c.result;
  }
}

TEST(KxBitSet, NextSetAndAppendSetFindEveryBitFromEveryStart) {
  // Sizes at and around the 64-bit words NextSet reads whole, and a tail of
  // bytes shorter than a word; sparse and dense sets; every start.
  for (const uint32_t size : {1u, 8u, 63u, 64u, 65u, 130u, 203u, 517u}) {
    for (const uint32_t every : {1u, 3u, 29u, 70u}) {
      KxBitSet set(size);
      for (uint32_t i = (every * 7) % size; i < size; i += every) set.Set(i, true);
      for (uint32_t start = 0; start <= size + 1; ++start) {
        int32_t expected = -1;
        for (uint32_t i = start; i < size; ++i)
          if (set.IsSet(i)) {
            expected = static_cast<int32_t>(i);
            break;
          }
        ASSERT_EQ(set.NextSet(start), expected) << "size " << size << ", every " << every << ", from " << start;
        // Read off a few at a time, the same bits in order, each once.
        std::vector<int32_t> all, appended;
        for (uint32_t i = start; i < size; ++i)
          if (set.IsSet(i)) all.push_back(static_cast<int32_t>(i));
        for (uint32_t from = start; from < size;) {
          const size_t before = appended.size();
          from = set.AppendSet(from, appended, 2);
          ASSERT_TRUE(appended.size() >= before + 2 || from == size) << "size " << size << ", from " << start;
        }
        ASSERT_EQ(appended, all) << "size " << size << ", every " << every << ", from " << start;
      }
    }
  }
}
