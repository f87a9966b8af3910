/*
 * Pins down how word regions order, adjoin, join and compare, and how occurrences, a unit number
 * with a region, build on that. An empty region works as a wildcard here: it precedes, adjoins and
 * equals the regions it meets, and joining it changes nothing.
 */
#include "data/kxoccurrence.h"
#include "data/kxregion.h"

#include <gtest/gtest.h>

TEST(KxRegion, Precedes) {
  const KxRegion empty;
  EXPECT_TRUE(KxRegion::Precedes({3, 5}, {6, 9}));
  EXPECT_FALSE(KxRegion::Precedes({3, 6}, {6, 9}));
  EXPECT_TRUE(KxRegion::Precedes(empty, {6, 9}));
  EXPECT_TRUE(KxRegion::Precedes({6, 9}, empty));
}

// The gap is following.first - base.last - 1. Direction 0 wants it equal to the distance, 1 at
// least that and -1 at most that. {8, 9} after {3, 5} has gap 2, while {5, 9} overlaps and fails.
TEST(KxRegion, IsAdjacent) {
  struct Case {
    KxRegion following;
    int16_t distance;
    int direction;
    bool adjacent;
  } cases[] = {
      {{6, 9}, 0, 0, true},   {{6, 9}, 0, -1, true},  {{6, 9}, 0, 1, true},  {{8, 9}, 0, 0, false},
      {{8, 9}, 0, -1, false}, {{8, 9}, 0, 1, true},   {{8, 9}, 2, 0, true},  {{7, 9}, 2, -1, true},
      {{9, 9}, 2, -1, false}, {{5, 9}, 0, -1, false}, {{5, 9}, 0, 1, false}, {KxRegion(), 0, 0, true},
  };
  const KxRegion base(3, 5);
  for (const auto& c : cases) {
    EXPECT_EQ(base.IsAdjacent(c.following, c.distance, c.direction), c.adjacent)
        << c.following.first << "," << c.following.last << " d=" << c.distance << " r=" << c.direction;
  }
  EXPECT_TRUE(KxRegion().IsAdjacent({100, 200}, 0, 0));
}

TEST(KxRegion, JoinSetAndEquality) {
  KxRegion r(4, 6);
  r.Join({2, 3});
  EXPECT_EQ(r.first, 2);
  EXPECT_EQ(r.last, 6);
  KxRegion empty;
  empty.Join({2, 3});  // no positions of its own: it takes the other's
  EXPECT_EQ(empty.first, 2);
  EXPECT_EQ(empty.last, 3);
  r.Join(KxRegion());
  EXPECT_EQ(r.last, 6);

  EXPECT_TRUE(KxRegion(7, 2).IsEmpty());  // last below first: no region
  r.Set(9, 1);
  EXPECT_EQ(r.first, 2);
  r.Set(1, 9);
  EXPECT_EQ(r.last, 9);

  EXPECT_TRUE(KxRegion::Equal({1, 2}, {1, 2}));
  EXPECT_TRUE(KxRegion::Equal({1, 2}, KxRegion()));
  EXPECT_TRUE(KxRegion(1, 2) != KxRegion(1, 3));
}

TEST(KxOccurrence, Comparison) {
  const KxOccurrence fresh;
  EXPECT_EQ(fresh.unit, 0);
  EXPECT_EQ(fresh.region.first, 0);
  EXPECT_EQ(fresh.region.last, 0);
  EXPECT_FALSE(KxOccurrence(4, {1, 2}) != KxOccurrence(4, {1, 2}));
  EXPECT_TRUE(KxOccurrence(4, {1, 2}) != KxOccurrence(5, {1, 2}));
  // An empty region equals both {1, 2} and {1, 3}, which differ from each other, so this equality
  // is not transitive.
  EXPECT_FALSE(KxOccurrence(4, {1, 2}) != KxOccurrence(4, KxRegion()));
  EXPECT_TRUE(KxOccurrence(4, {1, 2}) != KxOccurrence(4, {1, 3}));
}
