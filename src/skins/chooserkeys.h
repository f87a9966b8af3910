#pragma once
// The keys of the book chooser's two pads, in pad coordinates (right and
// bottom excluded): the table draws them, the generator writes the titles
// and names on them, the chooser hands them to its key pads.
#include "platform/geometry.h"

namespace skins {

inline constexpr int kChooserBooks = 75, kChooserWriters = 51;

// Book k: column k / 15 from the right, row k % 15.
inline platform::RECT BookKeyRect(int k) {
  constexpr int left[] = {522, 388, 258, 128, 1}, right[] = {652, 521, 387, 257, 127};
  const int c = k / 15, r = k % 15;
  return {left[c], 3 + 23 * r, right[c] + 1, 22 + 23 * r};
}

// Writer k: column k / 13 from the right, row k % 13.
inline platform::RECT WriterKeyRect(int k) {
  constexpr int left[] = {488, 323, 158, 0}, right[] = {652, 487, 322, 157};
  const int c = k / 13, r = k % 13;
  return {left[c], 3 + 24 * r, right[c] + 1, 27 + 24 * r};
}

}  // namespace skins
