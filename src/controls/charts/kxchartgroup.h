#pragma once
// The chart's group list, as the group builder makes it and every drawer
// and the table read it: groups in order, each with its label and its rows;
// a row keeps its colour, its label (the hint's text), the data row it
// stands for and the hit rectangle the drawer that laid it out gave it.
#include <string>
#include <vector>

#include "foundation/kxcolor.h"
#include "platform/geometry.h"

struct KxChartGroupRow {
  KxColor color;
  std::string text;
  int row = 0;
  platform::RECT hit{};
};

struct KxChartGroup {
  std::string text;
  std::vector<KxChartGroupRow> rows;
};

using KxChartGroupList = std::vector<KxChartGroup>;

namespace controls {

// The longest label a group or row keeps; a longer one is cut there.
constexpr std::size_t kChartLabelLimit = 259;

}  // namespace controls
