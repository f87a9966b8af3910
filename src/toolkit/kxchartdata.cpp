/*
 * Answers questions about a chart source as a whole by walking its rows through GetRow; the
 * maximum and the total share one scaling step, which leaves out values that have no finite
 * logarithm.
 */
#include "toolkit/kxchartdata.h"

#include <cmath>
#include <string>
#include <vector>

#include "foundation/devreport.h"

bool KxChartData::IsTextAttrib(int n) const {
  if (n < 0 || n >= attribCount_) {
    foundation::DevReport("Chart Error : Attribute number is out of range\nAttribute : " + std::to_string(n));
    return false;
  }
  return textAttribs_ && textAttribs_->IsSet(static_cast<std::uint32_t>(n));
}

namespace {

// The value on the chosen scale; nothing for a logarithm that is not finite.
bool Scaled(float value, bool logarithmic, float& out) {
  if (!logarithmic) {
    out = value;
    return true;
  }
  // Written this way round so that NaN is refused along with 0 and negative values.
  if (!(value > 0.0f)) return false;
  out = std::log10(value);
  return true;
}

}  // namespace

float KxChartData::GetMaxValue(bool logarithmic) {
  float maximum = -1.0f;
  std::vector<int> values(static_cast<std::size_t>(attribCount_ > 0 ? attribCount_ : 1));
  KxColor color;
  for (int i = 0; i < rowCount_; ++i) {
    float v = 0;
    if (Scaled(GetRow(i, color, values.data()), logarithmic, v) && v > maximum) maximum = v;
  }
  return maximum;
}

float KxChartData::GetTotal(bool logarithmic) {
  float total = 0.0f;
  std::vector<int> values(static_cast<std::size_t>(attribCount_ > 0 ? attribCount_ : 1));
  KxColor color;
  // On the logarithmic scale, rows of 10, 0 and 100 add 1, nothing and 2, a total of 3.
  for (int i = 0; i < rowCount_; ++i) {
    float v = 0;
    if (Scaled(GetRow(i, color, values.data()), logarithmic, v)) total += v;
  }
  return total;
}
