/*
 * Builds one table of 80 colours at compile time and looks numbers up in it, with an offset of 30
 * when the device prints in colour. A bounded last-in, first-out stack beside it keeps text
 * colours for the caller; lookups do not touch it.
 */
#include "view/kxprintcolors.h"

namespace view {

namespace {

using platform::RGB;

// Entries 0-29: the monochrome palette; 30-79: the colour palette, read by
// colour numbers 0-49.
constexpr std::array<platform::COLORREF, 80> kTable = [] {
  // Zeroed entries equal RGB(0, 0, 0), so only entry 1 needs setting to make the monochrome half
  // black but for white.
  std::array<platform::COLORREF, 80> t{};
  t[1] = RGB(255, 255, 255);
  const platform::COLORREF colour[] = {
      RGB(0, 0, 0),      RGB(255, 255, 255), RGB(0, 0, 255),     RGB(0, 255, 0),    RGB(255, 0, 0),   RGB(0, 34, 255),
      RGB(255, 0, 0),    RGB(0, 255, 0),     RGB(255, 29, 0),    RGB(0, 0, 255),    RGB(0, 0, 255),   RGB(76, 32, 255),
      RGB(102, 64, 255), RGB(127, 96, 255),  RGB(153, 128, 255), RGB(191, 108, 0),  RGB(93, 0, 255),  RGB(0, 166, 255),
      RGB(0, 69, 255),   RGB(208, 0, 255),   RGB(208, 0, 255),   RGB(208, 0, 255),  RGB(208, 0, 255), RGB(208, 0, 255),
      RGB(208, 0, 255),  RGB(208, 0, 255),   RGB(208, 0, 255),   RGB(208, 0, 255),  RGB(208, 0, 255), RGB(208, 0, 255),
      RGB(0, 0, 0),      RGB(255, 255, 255), RGB(0, 0, 255),     RGB(0, 255, 0),    RGB(255, 0, 0),   RGB(255, 0, 0),
      RGB(0, 255, 0),    RGB(255, 29, 0),    RGB(0, 0, 255),     RGB(10, 110, 255), RGB(0, 34, 255),  RGB(155, 0, 255),
      RGB(255, 0, 68),   RGB(63, 0, 255),    RGB(255, 29, 0),    RGB(93, 0, 255),   RGB(0, 255, 255), RGB(0, 166, 255),
      RGB(0, 69, 255),   RGB(208, 0, 255),
  };
  for (int i = 0; i < 50; ++i) t[static_cast<std::size_t>(30 + i)] = colour[i];
  return t;
}();

}  // namespace

// With colour, number 31 reads entry 61, white, and 50 would need entry 80, so it gives black. In
// monochrome, numbers from 30 up are stopped separately, since they would otherwise land in the
// colour half.
platform::COLORREF KxPrintColors::Get(int n) const {
  const int index = color_ ? 30 + n : n;
  if (n < 0 || index >= static_cast<int>(kTable.size()) || (!color_ && n >= 30)) return RGB(0, 0, 0);
  return kTable[static_cast<std::size_t>(index)];
}

void KxPrintColors::Push(platform::COLORREF c) {
  if (static_cast<int>(saved_.size()) < kMaxSaved) saved_.push_back(c);
}

// On an empty stack c keeps its value.
bool KxPrintColors::Pop(platform::COLORREF& c) {
  if (saved_.empty()) return false;
  c = saved_.back();
  saved_.pop_back();
  return true;
}

}  // namespace view
