/*
 * Feeds short byte sequences to KxZarRecScanner and pins the state number returned after each
 * byte. The table test sends every row through FeedAll, which starts a new scanner, so no state
 * carries over between rows. The second test steps one scanner by hand and also queries the static
 * FindNext lookup.
 */
#include "convert/legacy/kxzarrecscanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace conv {

namespace {

std::vector<int> FeedAll(std::initializer_list<int> bytes) {
  KxZarRecScanner s;
  s.Reset();
  std::vector<int> out;
  for (int b : bytes) out.push_back(s.Feed(static_cast<unsigned char>(b)));
  return out;
}

// The initializer_list only refers to its array, which lives as long as the local cases table, so
// a Case must not outlive it. It also needs at least one byte, because the failure message
// dereferences begin().
struct Case {
  std::initializer_list<int> bytes;
  std::vector<int> results;
};

TEST(KxZarRecScanner, RecordsByTheirFirstBytes) {
  // One result per byte: 0x1C, 0x7D, 0x0F gives 1, then 201, then 202.
  const Case cases[] = {
      {{0x41, 0x42, 0x20}, {0, 0, 0}},  // no record: stays idle
      {{0xDA, 0xFF}, {1, 8}},
      {{0xDA, 0x20}, {1, 0}},
      {{0xE5, 0xFF}, {1, 56}},
      {{0xE5, 0x41}, {1, 99}},
      {{0x1C, 0x7D, 0x0F}, {1, 201, 202}},
      {{0x1C, 0x7D, 0x20}, {1, 201, 203}},
      {{0x1C, 0x7F, 0x08}, {1, 201, 205}},
      {{0x1C, 0x7D, 0x1A}, {1, 201, 1}},
      {{0x1C, 0x7E, 0x99}, {1, 201, 10}},
      {{0x1C, 0x41, 0x07}, {1, 201, 205}},
      {{0x1C, 0x41, 0x08}, {1, 201, 203}},
      {{0x1C, 0x41, 0x10}, {1, 201, 1}},
      {{0x01, 0x00}, {1, 3}},
      {{0x01, 0x20}, {1, 0}},
      {{0x02, 0x00}, {1, 3}},
      {{0xD7, 0xFF}, {1, 26}},
      {{0xDE, 0xFF}, {1, 6}},
      {{0xE1, 0xFF}, {1, 62}},
      {{0xD6, 0xFF}, {1, 43}},
      {{0xEA, 0xFF}, {1, 11}},
      {{0xEB, 0xFF}, {1, 101}},
      {{0xF3, 0xFF}, {1, 68}},
      {{0xE4, 0xFF}, {1, 16}},
      {{0xF5, 0xFF}, {1, 14}},
      {{0xF6, 0xFF}, {1, 19}},
      {{0xFC, 0xFF}, {1, 4}},
      {{0xFD, 0xFF}, {1, 5}},
      {{0xF7, 0xFF}, {1, 32}},
      {{0xF8, 0xFF}, {1, 41}},
      {{0xF2, 0xFF}, {1, 10}},
      {{0xDB, 0xFF}, {1, 501}},
      {{0xE2, 0xFF}, {1, 601}},
      {{0xD8, 0xFF}, {1, 770}},
      {{0xD5, 0xFF}, {1, 248}},
      {{0xD5, 0xFE}, {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeedAll(c.bytes), c.results) << "first byte " << *c.bytes.begin();
  }
}

TEST(KxZarRecScanner, EveryRecordStateReturnsToIdle) {
  KxZarRecScanner s;
  // No Reset comes first, so this also requires a newly constructed scanner to start idle.
  EXPECT_EQ(s.Feed(0xDA), 1);
  EXPECT_EQ(s.Feed(0x00), 0);
  EXPECT_EQ(s.State(), 0);
  EXPECT_EQ(KxZarRecScanner::FindNext(0, 0x42), KxZarRecScanner::kNoEntry);
  EXPECT_EQ(KxZarRecScanner::FindNext(2, 0x7E), 19);
}

}  // namespace

}  // namespace conv
