#pragma once
// Where the chart item meets its window, which lives in the controls
// layer: the item asks the live window for its series colours through
// ChartControl, and keeps the window's group builder between showings as a
// ChartGroupBuilder it can delete without knowing it.
#include <array>

#include "foundation/kxcolor.h"
#include "foundation/language.h"
#include "platform/cursor.h"

class KxChartData;
class KxImage;
class KxTabScrollBar;

namespace toolkit {

class ChartGroupBuilder {
 public:
  virtual ~ChartGroupBuilder() = default;
};

class ChartControl {
 public:
  virtual KxColor GetSeriesColor(int n) const = 0;

 protected:
  ~ChartControl() = default;
};

// Chart kinds.
enum ChartKind : int {
  kChartPie = 0,
  kChartVBar = 1,
  kChartHBar = 2,
  kChartTable = 3,
  kChartPieDepth = 4,
  kChartVBarDepth = 5,
  kChartHBarDepth = 6,
};

// WM_CHART_NOTIFY events.
enum ChartEvent : int { kChartScrolled = 1, kChartZoomed = 2, kChartBuildFailed = 3 };

constexpr int kSeriesColorTable = 256;

// The chart's settings: what the window takes from its item on attach and
// (in part) gives back on detach.
struct ChartSettings {
  ChartSettings();

  bool grid = false;
  bool groupLabels = true;
  bool logarithmic = false;
  bool valueLabels = true;
  bool seriesColors = true;
  bool scrollDrag = true;
  bool scrollCursorOn = false;
  bool fixedGap = false;
  bool zoomDrag = true;
  bool zoomCursorOn = false;
  int borderWidth = 0;
  KxChartData* source = nullptr;
  int kind = kChartTable;
  KxColor background = foundation::kBlack;
  KxColor line = foundation::kBlack;
  KxColor hintBackground = foundation::kBlack;
  KxColor hintText = foundation::kWhite;
  KxColor text = foundation::kBlack;
  int barMode = 0;
  KxImage* backImage = nullptr;
  foundation::Language language = foundation::Language::Persian;
  KxTabScrollBar* hScroll = nullptr;
  KxTabScrollBar* vScroll = nullptr;
  std::array<KxColor, kSeriesColorTable> series{};
  platform::HCURSOR scrollCursor = 0;
  platform::HCURSOR zoomCursor = 0;
  int size = 50;
  int labelFont = 1;
  int depthPercent = 40;
  int barGap = -1;
  int hintFont = 90;
  int seriesCount = 15;
  int depthRatio = 50;
  int tableRow = 0;
  int scrollPos = 0;
};

}  // namespace toolkit
