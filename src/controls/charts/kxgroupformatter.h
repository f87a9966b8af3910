#pragma once
// Turns a chart's rows into its group list: sorted by key attributes, cut
// into groups of equal keys, coloured by colour groups (rows that agree on
// a second set of attributes) and labelled from two templates. In a
// template "%%" writes "%", "%P" the row's share of all rows in per cent,
// "%F" its value, "%" and digits the attribute of that number; a "%"
// before anything else ends the label there.
#include <string>
#include <string_view>
#include <vector>

#include "controls/charts/kxchartgroup.h"
#include "foundation/kxbitset.h"
#include "toolkit/chartcontrol.h"

class KxChart;
class KxChartData;
class KxTabChart;

class KxGroupFormatter : public toolkit::ChartGroupBuilder {
 public:
  // For a chart (its language and series colours).
  KxGroupFormatter(KxChart* chart, KxChartData* source);
  // For an item, before any window holds it (the item's colours).
  KxGroupFormatter(KxTabChart* item, KxChartData* source, foundation::Language language);
  ~KxGroupFormatter() override;

  const KxChartGroupList& BuildGroups(const KxBitSet& keys, const KxBitSet& colors, std::string_view groupTemplate,
                                      std::string_view rowTemplate, bool useSeriesColors);
  // 1 when the whole template was written, 0 when it stopped at a bad
  // escape (the text holds what was written until then).
  int FormatLabel(int row, std::string_view pattern, std::string& text, bool convert);
  // 0 when equal over the set, else the first difference; -1 for a row
  // outside the source.
  int CompareRows(int a, int b, const KxBitSet& attributes);
  // The mean colour of colour group k, stored in its rows too.
  KxColor GroupColor(int k);

  KxChartGroupList& Groups() { return groups_; }
  KxChartData* Source() const { return source_; }
  void SetChart(KxChart* chart) { chart_ = chart; }

 private:
  struct Slot {
    int colorGroup = -1;
    int row = 0;
    KxColor color;
    bool colored = false;
  };
  KxColor SeriesColor(int n) const;

  bool english_;
  foundation::Language language_;
  KxChart* chart_;
  KxChartData* source_;
  KxTabChart* item_ = nullptr;
  KxChartGroupList groups_;
  std::vector<Slot> slots_;
};
