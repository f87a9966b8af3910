/*
 * Exercises an array that holds a window of its entries in memory and writes them to a spill file
 * once the window is full. Create gives the window's size in bytes and must come before Add.
 * ElementAt serves entries inside the window directly and moves the window over the file for
 * others, so reads in any order must agree with what was added. Reset and the destructor delete
 * the file.
 */
#include "data/kxbigarray.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(KxBigArray, SpillsWhenTheWindowIsFull) {
  KxBigArray<int32_t> array;
  array.Create(1000, "test");
  // 1000 bytes hold 250 entries of 4 bytes.
  EXPECT_EQ(array.GetWindowCapacity(), 250u);
  for (int32_t i = 0; i < 250; ++i) ASSERT_TRUE(array.Add(i * 3));
  EXPECT_FALSE(array.IsSpilled());
  EXPECT_TRUE(array.GetSpillFileName().empty());
  // Entry 251 no longer fits, which starts the spill. The file then holds the whole array, 251 * 4
  // = 1004 bytes, not just the overflow.
  ASSERT_TRUE(array.Add(250 * 3));
  EXPECT_TRUE(array.IsSpilled());
  const std::string spill = array.GetSpillFileName();
  EXPECT_TRUE(std::filesystem::exists(spill));
  EXPECT_EQ(std::filesystem::file_size(spill), 251u * 4);
  EXPECT_EQ(*array.ElementAt(0), 0);
  EXPECT_EQ(*array.ElementAt(250), 750);
  EXPECT_EQ(array.ElementAt(251), nullptr);

  for (int32_t i = 251; i < 2000; ++i) ASSERT_TRUE(array.Add(i * 3));
  // Forward, backward and jumping reads all see what was added.
  for (uint32_t i = 0; i < 2000; ++i) ASSERT_EQ(*array.ElementAt(i), static_cast<int32_t>(i) * 3) << i;
  // The test comes before the decrement, so the unsigned index runs from 1999 to 0 without
  // wrapping.
  for (uint32_t i = 2000; i-- > 0;) ASSERT_EQ(*array.ElementAt(i), static_cast<int32_t>(i) * 3) << i;
  for (uint32_t i : {1999u, 0u, 1000u, 3u, 1874u}) ASSERT_EQ(*array.ElementAt(i), static_cast<int32_t>(i) * 3) << i;

  array.Reset();
  EXPECT_FALSE(std::filesystem::exists(spill));
  EXPECT_EQ(array.GetLength(), 0u);
  EXPECT_EQ(array.ElementAt(0), nullptr);
  // Reset keeps the array usable: no second Create is needed.
  ASSERT_TRUE(array.Add(42));
  EXPECT_EQ(*array.ElementAt(0), 42);
}

TEST(KxBigArray, SixByteRecords) {
  std::string spill;
  {
    KxBigArray<data::UnitPosition> array;
    array.Create(1000, "hits");
    // Only whole records count: 1000 / 6 gives 166, which take 996 bytes.
    EXPECT_EQ(array.GetWindowCapacity(), 166u);
    for (uint32_t i = 0; i < 500; ++i) ASSERT_TRUE(array.Add(data::UnitPosition::Make(i * 1000 + 0xABCDE, i)));
    spill = array.GetSpillFileName();
    EXPECT_EQ(std::filesystem::file_size(spill), 500u * 6);
    // Entries 165 and 166 lie on either side of the first window's edge.
    for (uint32_t i : {499u, 0u, 250u, 165u, 166u}) {
      EXPECT_EQ(array.ElementAt(i)->Unit(), (i * 1000 + 0xABCDE) & 0xFFFFFF);
      EXPECT_EQ(array.ElementAt(i)->Position(), i);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(spill));  // the destructor removes it
}

TEST(KxBigArray, NothingStoredBeforeCreate) {
  KxBigArray<int32_t> array;
  EXPECT_FALSE(array.Add(1));
  EXPECT_EQ(array.GetLength(), 0u);
  array.Create(2, "tiny");  // below one element: still one
  EXPECT_EQ(array.GetWindowCapacity(), 1u);
  EXPECT_TRUE(array.Add(5));
  EXPECT_TRUE(array.Add(6));
  EXPECT_EQ(*array.ElementAt(1), 6);
  EXPECT_EQ(*array.ElementAt(0), 5);
}

TEST(KxBigArray, TheWindowCentresOnTheEntryAskedFor) {
  KxBigArray<int32_t> array;
  array.Create(5000, "window");  // 1250 entries
  for (int32_t i = 0; i < 3000; ++i) ASSERT_TRUE(array.Add(i));
  // Half a window, 625 entries, goes before the entry asked for: 1500 - 625 = 875, and 875 + 1249
  // = 2124. At the ends the window is shifted to stay full, so 2999 gives 3000 - 1250 = 1750 as
  // its first entry.
  const struct {
    uint32_t entry;
    int64_t first, last;
  } cases[] = {{0, 0, 1249}, {2999, 1750, 2999}, {1500, 875, 2124}};
  for (const auto& c : cases) {
    ASSERT_EQ(*array.ElementAt(c.entry), static_cast<int32_t>(c.entry));
    EXPECT_EQ(array.GetWindowFirst(), c.first) << c.entry;
    EXPECT_EQ(array.GetWindowLast(), c.last) << c.entry;
  }
  // An entry inside the window moves nothing.
  ASSERT_EQ(*array.ElementAt(2000), 2000);
  EXPECT_EQ(array.GetWindowFirst(), 875);
}

TEST(KxBigArray, ASmallArrayIsItsWindow) {
  KxBigArray<int32_t> array;
  array.Create(5000, "small");
  for (int32_t i = 0; i < 10; ++i) ASSERT_TRUE(array.Add(i));
  for (uint32_t i = 0; i < 10; ++i) ASSERT_EQ(*array.ElementAt(i), static_cast<int32_t>(i));
  EXPECT_FALSE(array.IsSpilled());
  EXPECT_EQ(array.GetWindowFirst(), 0);
  // The last entry stored, not the capacity of 1250 less one.
  EXPECT_EQ(array.GetWindowLast(), 9);
}
