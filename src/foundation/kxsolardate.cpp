/*
 * Converts a date by way of a running day number: the Gregorian date becomes a day count, the
 * solar year containing it is found, and the offset into that year gives month and day.
 */
#include "foundation/kxsolardate.h"

#include <cstdint>

namespace {

// Plain division truncates toward zero; this rounds down, so -1 by 33 gives -1 and FloorMod gives
// 32.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

std::int64_t JulianDay(std::int64_t y, std::int64_t m, std::int64_t d) {
  // January and February count as months 10 and 11 of the year before, which puts the leap day
  // last.
  std::int64_t a = (14 - m) / 12;
  std::int64_t yy = y + 4800 - a;
  std::int64_t mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + FloorDiv(yy, 4) - FloorDiv(yy, 100) + FloorDiv(yy, 400) - 32045;
}

constexpr int kLeapRemainders[] = {1, 5, 9, 13, 17, 22, 26, 30};

// Leap years among the solar years [0, year).
std::int64_t LeapsBefore(std::int64_t year) {
  std::int64_t n = FloorDiv(year, 33) * 8;
  std::int64_t r = FloorMod(year, 33);
  for (int leap : kLeapRemainders)
    if (leap < r) ++n;
  return n;
}

// 1 Farvardin 1383 was 20 March 2004.
constexpr std::int64_t kEpochYear = 1383;
const std::int64_t kEpochDay = JulianDay(2004, 3, 20);

std::int64_t YearStart(std::int64_t year) {
  return kEpochDay + 365 * (year - kEpochYear) + LeapsBefore(year) - LeapsBefore(kEpochYear);
}

}  // namespace

void KxGregorianToSolar(int& year, int& month, int& day) {
  std::int64_t jd = JulianDay(year, month, day);
  // An estimate from the mean year length; the loops below settle on the year whose start is at or
  // before jd and whose successor starts after it.
  std::int64_t y = kEpochYear + FloorDiv((jd - kEpochDay) * 10000, 3652422);
  while (YearStart(y) > jd) --y;
  while (YearStart(y + 1) <= jd) ++y;
  std::int64_t doy = jd - YearStart(y);
  if (doy < 186) {
    month = static_cast<int>(doy / 31 + 1);
    day = static_cast<int>(doy % 31 + 1);
  } else {
    // For 1 January 2005 the offset is 287, leaving 101: month 101 / 30 + 7 = 10, day 101 % 30 + 1
    // = 12.
    doy -= 186;
    month = static_cast<int>(doy / 30 + 7);
    day = static_cast<int>(doy % 30 + 1);
  }
  year = static_cast<int>(y);
}
