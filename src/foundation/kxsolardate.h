#pragma once
// Gregorian dates to the Persian solar calendar (Hijri Shamsi).
//
// The year starts on 1 Farvardin; the first six months have 31 days, the
// next five 30, and Esfand 29 or 30. Leap years follow the 33-year
// arithmetic cycle (years whose remainder by 33 is 1, 5, 9, 13, 17, 22,
// 26 or 30), which agrees with the official calendar throughout the
// years this program meets (about 1244 to 1537, that is 1865 to 2158).
void KxGregorianToSolar(int& year, int& month, int& day);
