#include "controls/charts/barsteps.h"

#include <cstdint>

namespace controls {

BarSteps FindBarSteps(int maximum, int lines) {
  BarSteps steps;
  if (maximum <= 0) return steps;
  const std::uint64_t top = static_cast<std::uint64_t>(maximum);
  const std::uint64_t room = lines > 0 ? static_cast<std::uint64_t>(lines) : 0;
  std::uint64_t step = 1;
  for (std::uint64_t u = 1;; u *= 10) {
    if (top / u <= room) {
      step = u;
      break;
    }
    if (top / (2 * u) <= room) {
      step = 2 * u;
      break;
    }
    if (top / (5 * u) <= room) {
      step = 5 * u;
      break;
    }
  }
  steps.step = static_cast<int>(step);
  steps.count = static_cast<int>(top / step + 1);
  return steps;
}

void DrawBarFace(platform::DC* dc, std::span<const platform::POINT> corners, KxColor color) {
  const platform::Brush oldBrush = dc->SelectBrush(platform::Brush::Solid(color));
  const platform::Pen oldPen = dc->SelectPen(platform::Pen{platform::PS_SOLID, 1, color});
  dc->Polygon(corners);
  dc->SelectPen(oldPen);
  dc->SelectBrush(oldBrush);
}

}  // namespace controls
