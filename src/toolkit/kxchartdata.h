#pragma once
// What a chart shows: rows with a value, a colour and attribute values, some
// of which are texts. The chart never owns its source; whoever configures
// the chart item keeps it alive. Texts come in drawing order, as the chart
// draws them (a source over stored text reverses it).
#include <string_view>

#include "foundation/kxbitset.h"
#include "foundation/kxcolor.h"

class KxChartData {
 public:
  KxChartData() = default;
  virtual ~KxChartData() = default;
  KxChartData(const KxChartData&) = delete;
  KxChartData& operator=(const KxChartData&) = delete;

  // The row's value; its colour and one int per attribute into `values`
  // (room for AttribCount() ints, or null when the caller wants none).
  virtual float GetRow(int row, KxColor& color, int* values) = 0;
  // The text of text attribute `attribute` of the row, kept by the source.
  virtual std::string_view GetText(int row, int attribute) = 0;

  // Whether attribute n is shown and compared by its text; an attribute
  // beyond the count is reported and answers false.
  bool IsTextAttrib(int n) const;
  // The largest row value (decimal logarithms when asked), starting from
  // -1.0: a source without rows answers -1.0. A value whose logarithm is
  // not finite (0 or below) counts as the start.
  float GetMaxValue(bool logarithmic);
  // The sum of the row values (decimal logarithms when asked; values of 0
  // or below add nothing on that scale).
  float GetTotal(bool logarithmic);

  int AttribCount() const { return attribCount_; }
  int RowCount() const { return rowCount_; }

 protected:
  const KxBitSet* textAttribs_ = nullptr;  // null: no attribute is a text
  int attribCount_ = 0;
  int rowCount_ = 0;
};
