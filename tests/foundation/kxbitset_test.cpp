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

// Sets combined eight bytes at a time, with the bytes short of a word
// and the other set's last bits after them, and counted a word at a time:
// the same bits and count as a bit-by-bit reading gives.
TEST(KxBitSet, CombinesAndCountsLongSetsAsBitByBit) {
  auto bit = [](uint32_t i, uint32_t seed) { return ((i * 2654435761u + seed) >> 7) % 3 == 0; };
  for (const uint32_t size : {63u, 64u, 65u, 127u, 200u, 517u, 4099u}) {
    for (const uint32_t other : {size, size - 9, size + 70, 64u}) {
      KxBitSet a(size), b(other);
      for (uint32_t i = 0; i < size; ++i) a.Set(i, bit(i, 1));
      for (uint32_t i = 0; i < other; ++i) b.Set(i, bit(i, 2));
      const struct {
        void (KxBitSet::*op)(const KxBitSet&);
        bool (*ref)(bool, bool);
      } ops[] = {{&KxBitSet::And, [](bool x, bool y) { return x && y; }},
                 {&KxBitSet::Or, [](bool x, bool y) { return x || y; }},
                 {&KxBitSet::Xor, [](bool x, bool y) { return x != y; }},
                 {&KxBitSet::AndNot, [](bool x, bool y) { return x && !y; }}};
      for (const auto& op : ops) {
        KxBitSet x = a;
        (x.*op.op)(b);
        uint32_t count = 0;
        for (uint32_t i = 0; i < size; ++i) {
          const bool want = op.ref(a.IsSet(i), i < other && b.IsSet(i));
          ASSERT_EQ(x.IsSet(i), want) << "size " << size << ", other " << other << ", bit " << i;
          count += want;
        }
        EXPECT_EQ(x.GetCount(), count) << "size " << size << ", other " << other;
      }
    }
  }
}

TEST(KxBitSet, AppendSetPassesLongClearRuns) {
  // A set of a few books' units in a library: long runs of clear words.
  KxBitSet set(20000);
  const std::vector<int32_t> units = {0, 63, 64, 4000, 4001, 12345, 19999};
  for (int32_t u : units) set.Set(uint32_t(u), true);
  for (const size_t atLeast : {size_t{1}, size_t{3}, size_t{100}}) {
    std::vector<int32_t> read;
    for (uint32_t from = 0; from < set.GetSize();) from = set.AppendSet(from, read, atLeast);
    EXPECT_EQ(read, units) << atLeast;
  }
  std::vector<int32_t> fromMiddle;
  set.AppendSet(4002, fromMiddle, 1);
  EXPECT_EQ(fromMiddle, (std::vector<int32_t>{12345}));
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
