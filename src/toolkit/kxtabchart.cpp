/*
 * Ties a chart's settings and listeners to a window that comes and goes: a colour is asked of the
 * window while there is one, and settings_ answers otherwise.
 */
#include "toolkit/kxtabchart.h"

#include "toolkit/chartseries.h"

namespace toolkit {

// Fills the series at once, so GetColor has colours to give before a window exists.
ChartSettings::ChartSettings() { FillDefaultSeries(series); }

}  // namespace toolkit

KxTabChart::KxTabChart(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, int id,
                       const char* toolTip)
    : KxTabItem(bank, left, top, right, bottom, name, id, toolTip) {}

KxTabChart::~KxTabChart() = default;

KxColor KxTabChart::GetColor(int n) const {
  // The cast gives null both with no window and with one of another class.
  if (auto* window = dynamic_cast<const toolkit::ChartControl*>(GetWindow())) return window->GetSeriesColor(n);
  return toolkit::SeriesColor(settings_.series, settings_.seriesCount, n);
}

void KxTabChart::Inform(int event) {
  listeners_.Notify(WM_CHART_NOTIFY, event, reinterpret_cast<platform::LPARAM>(this), toolkit::InformList::Select::All);
}

int KxTabChart::AddListener(platform::Window* window, std::uint16_t mask) {
  listeners_.AddWindow(window, mask);
  return 1;
}

int KxTabChart::AddItemListener(KxTabItem* item) {
  listeners_.AddItem(item, kItemListener);
  return 1;
}
