#pragma once
// The printer's colours by colour number: a monochrome palette for devices
// of two colours (everything black but white) and a colour palette for the
// rest, and a small stack of saved text colours.
#include <array>
#include <vector>

#include "platform/colorref.h"

namespace view {

class KxPrintColors {
 public:
  static constexpr int kMaxSaved = 10;
  // Picks the palette by the device's colour count.
  void SetDeviceColors(int numColors) { color_ = numColors > 2; }
  bool IsColor() const { return color_; }
  // Colour of number n; numbers outside the table give black.
  platform::COLORREF Get(int n) const;
  // Saves a text colour; ignored when ten are saved.
  void Push(platform::COLORREF c);
  // The last saved colour, or none (false) when the stack is empty.
  bool Pop(platform::COLORREF& c);
  void ClearSaved() { saved_.clear(); }

 private:
  bool color_ = false;
  std::vector<platform::COLORREF> saved_;
};

}  // namespace view
