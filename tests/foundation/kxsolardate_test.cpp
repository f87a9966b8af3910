/*
 * Checks the conversion of Gregorian dates to the solar calendar in two ways: by known pairs, and
 * by a walk over each day from 1925 to 2100 in which a result must follow from the one before. The
 * walk needs only month lengths, but would not notice years that are all off by one; the known
 * pairs fix that.
 */
#include <gtest/gtest.h>

#include "foundation/kxsolardate.h"

namespace {
struct Date {
  int y, m, d;
  friend bool operator==(const Date&, const Date&) = default;
};
Date Solar(int y, int m, int d) {
  KxGregorianToSolar(y, m, d);
  return {y, m, d};
}
bool GregorianLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int GregorianDays(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && GregorianLeap(y) ? 29 : days[m - 1];
}
}  // namespace

TEST(KxGregorianToSolar, KnownDates) {
  struct Case {
    Date gregorian, solar;
  };
  const Case cases[] = {
      {{2004, 3, 20}, {1383, 1, 1}},  {{2005, 1, 1}, {1383, 10, 12}},
      {{2023, 8, 20}, {1402, 5, 29}}, {{2023, 3, 21}, {1402, 1, 1}},
      {{2024, 3, 20}, {1403, 1, 1}},  {{2025, 3, 20}, {1403, 12, 30}},  // a leap year's last day
      {{2025, 3, 21}, {1404, 1, 1}},  {{1979, 2, 11}, {1357, 11, 22}},
      {{2000, 1, 1}, {1378, 10, 11}}, {{2023, 8, 18}, {1402, 5, 27}},  // August days after the 17th keep their year
      {{2022, 8, 31}, {1401, 6, 9}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Solar(c.gregorian.y, c.gregorian.m, c.gregorian.d), c.solar)
        << c.gregorian.y << "-" << c.gregorian.m << "-" << c.gregorian.d;
}

TEST(KxGregorianToSolar, EveryDayFollowsTheDayBefore) {
  Date prev = Solar(1925, 1, 1);
  int leapYears = 0;
  // January 1925 starts at day 2 because prev already holds the first.
  for (int y = 1925; y <= 2100; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = (y == 1925 && m == 1) ? 2 : 1; d <= GregorianDays(y, m); ++d) {
        Date cur = Solar(y, m, d);
        Date want = prev;
        // A previous day 30 in month 12 proves a leap year, so the month then counts 30 days and
        // the new year is due: 1403-12-30 leads to 1404-1-1.
        int monthLength = prev.m <= 6 ? 31 : prev.m <= 11 ? 30 : 29;
        if (prev.m == 12 && prev.d == 30) monthLength = 30;
        // After day 29 of month 12 both day 30 and the new year are accepted, as the result itself
        // decides. The totals after the loop limit how often it may choose day 30.
        bool leapEnd = false;
        if (prev.d < monthLength) {
          ++want.d;
        } else if (prev.m == 12 && prev.d == 29 && cur.d == 30) {
          // Esfand 30 exists in leap years only.
          want.d = 30;
          leapEnd = true;
        } else if (prev.m < 12) {
          ++want.m;
          want.d = 1;
        } else {
          want = {prev.y + 1, 1, 1};
        }
        leapYears += leapEnd;
        ASSERT_EQ(cur, want) << y << "-" << m << "-" << d;
        // The year always begins on 20, 21 or 22 March.
        if (cur.m == 1 && cur.d == 1) {
          ASSERT_TRUE(m == 3 && d >= 20 && d <= 22) << y;
        }
        prev = cur;
      }
  // 176 years hold 42 or 43 leap years of the solar calendar.
  EXPECT_GE(leapYears, 42);
  EXPECT_LE(leapYears, 43);
}
