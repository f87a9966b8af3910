/*
 * Pins Region's results as exact rectangle lists, so the order and split of the rectangles count
 * as well as the area. Right and bottom edges lie outside a rectangle. Fixed cases cover
 * combining, merging and emptiness; the last test compares two ways of building on generated
 * input.
 */
#include <gtest/gtest.h>

#include "platform/region.h"

using namespace platform;

TEST(Region, CombineTable) {
  struct Case {
    RegionOp op;
    std::vector<RECT> expected;
  };
  // The squares overlap from 5 to 10 on both axes, which cuts Or into bands at y 0, 5 and 10: the
  // middle one spans x 0 to 15, the outer two keep one square's width.
  Region a(RECT{0, 0, 10, 10});
  Region b(RECT{5, 5, 15, 15});
  const Case cases[] = {
      {RegionOp::And, {{5, 5, 10, 10}}},
      {RegionOp::Or, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
      {RegionOp::Diff, {{0, 0, 10, 5}, {0, 5, 5, 10}}},
      {RegionOp::Xor, {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}}},
  };
  for (const auto& c : cases) EXPECT_EQ(a.Combined(b, c.op).Rects(), c.expected) << static_cast<int>(c.op);
}

TEST(Region, FromRectsMergesRowsAndTestsPoints) {
  Region r = Region::FromRects({{0, 0, 3, 1}, {5, 0, 10, 1}, {0, 1, 3, 2}, {5, 1, 10, 2}});
  EXPECT_EQ(r.Rects(), (std::vector<RECT>{{0, 0, 3, 2}, {5, 0, 10, 2}}));
  EXPECT_TRUE(r.Contains({2, 1}));
  EXPECT_FALSE(r.Contains({3, 1}));
  EXPECT_FALSE(r.Contains({4, 0}));
  EXPECT_TRUE(r.Contains({9, 0}));
  EXPECT_EQ(r.Box(), (RECT{0, 0, 10, 2}));
  EXPECT_EQ(r.Kind(), COMPLEXREGION);
}

TEST(Region, EmptyCases) {
  Region e;
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_EQ(e.Kind(), NULLREGION);
  EXPECT_TRUE(Region(RECT{5, 5, 5, 9}).IsEmpty());
  Region a(RECT{0, 0, 4, 4});
  EXPECT_TRUE(a.Combined(a, RegionOp::Diff).IsEmpty());
  // Combined must have left a as it was: the moved box is still 4 by 4.
  a.Offset(10, 20);
  EXPECT_EQ(a.Box(), (RECT{10, 20, 14, 24}));
}

// Building from many rectangles at once gives exactly the region that
// adding them one by one gives: overlapping, touching, nested and empty
// rectangles, in any order.
TEST(Region, FromRectsEqualsTheUnionOfItsRectangles) {
  // The fixed seed gives the same rectangles on every run, so a failing round can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<RECT> rects;
    const int count = 1 + next(12);
    for (int i = 0; i < count; ++i) {
      // Left and top fall in -5 to 14, widths in 0 to 9 and heights in 0 to 7; a zero gives the
      // empty rectangles.
      const int l = next(20) - 5, t = next(20) - 5;
      rects.push_back({l, t, l + next(10), t + next(8)});
    }
    Region added;
    for (const RECT& r : rects) added.Combine(added, Region(r), RegionOp::Or);
    EXPECT_EQ(Region::FromRects(rects), added) << "round " << round;
  }
}
