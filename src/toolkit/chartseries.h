#pragma once
// The series colours of a chart: fifteen to start with, and the lookup of
// colour group n, which cycles through the colours in use so that any
// number of colour groups finds one (the table holds 256).
#include <algorithm>
#include <array>

#include "foundation/kxcolor.h"

namespace toolkit {

inline void FillDefaultSeries(std::array<KxColor, 256>& series) {
  static constexpr KxColor kFirst[15] = {{0, 128, 128},  {231, 88, 8},   {62, 191, 62},   {175, 80, 40}, {255, 191, 24},
                                         {23, 128, 228}, {31, 188, 45},  {162, 191, 162}, {35, 220, 40}, {155, 191, 24},
                                         {100, 128, 28}, {132, 80, 199}, {78, 234, 2},    {75, 180, 50}, {5, 11, 204}};
  series.fill(KxColor());
  std::copy(std::begin(kFirst), std::end(kFirst), series.begin());
}

inline KxColor SeriesColor(const std::array<KxColor, 256>& series, int count, int n) {
  const int used = std::clamp(count, 1, static_cast<int>(series.size()));
  if (n < 0) n = 0;
  return series[static_cast<std::size_t>(n % used)];
}

}  // namespace toolkit
