/*
 * Prepares numbers and labels for drawing on a chart. English text passes through unchanged; for
 * other languages KxConverter makes the display form, with its third argument 1 for Arabic and 0
 * otherwise. ChartFitLabel then cuts a label to its room and works out where to centre it.
 */
#include "controls/charts/chartlabels.h"

#include <algorithm>
#include <cstdio>

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/textcut.h"
#include "toolkit/textout.h"

namespace controls {

using foundation::Language;

std::string ChartNumber(double value) {
  char buffer[64];
  // Five places are a minimum: 7.5 is padded to "  7.5", while 12345.6 takes seven.
  std::snprintf(buffer, sizeof buffer, "%5.1f", value);
  return buffer;
}

std::string ChartDisplay(std::string_view text, Language language) {
  if (language == Language::English || text.empty()) return std::string(text);
  return KxConverter::Program().Convert(text, foundation::kCodeDisplay, language == Language::Arabic ? 1 : 0, 0, 0);
}

std::string ChartDisplayText(std::string_view text, Language language) {
  if (language == Language::English || text.empty()) return std::string(text);
  // Turned byte by byte, which is right only while each character is one byte.
  std::string reading(text.rbegin(), text.rend());
  std::string shown =
      KxConverter::Program().Convert(reading, foundation::kCodeDisplay, language == Language::Arabic ? 1 : 0, 0, 0);
  std::reverse(shown.begin(), shown.end());
  return shown;
}

int ChartFitLabel(std::string& text, int width, const KxFontRecord& font, Language language) {
  auto measure = [&](std::string_view s) { return toolkit::TextExtent(s, font, language).right; };
  if (measure(text) > width) {
    if (language == Language::English) {
      text = foundation::CutToFit(text, width, language, measure);
    } else {
      // Drawing order: the reading end is at the left.
      std::string reading(text.rbegin(), text.rend());
      std::string cut = foundation::CutToFit(reading, width, language, measure);
      text.assign(cut.rbegin(), cut.rend());
    }
  }
  // Measured again because the text may have been cut: 60 wide in a room of 100 gives 20.
  return (width - measure(text)) / 2;
}

}  // namespace controls
