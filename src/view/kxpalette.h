#pragma once
// The twelve colours a text view draws with. Slots by role:
//   0 pressed link, 1 background of the caret's paragraph, 2 and 5 marks
//   (vowel signs) in the current and the other paragraphs, 3 and 6 text in
//   the current and the other paragraphs, 4 background, 7 figures, 8 links,
//   9 selection background, 10 and 11 selected marks and text.
#include <array>

#include "foundation/kxcolor.h"

struct KxPalette {
  static constexpr int kSlots = 12;
  std::array<KxColor, kSlots> colours{};

  KxColor& operator[](int slot) { return colours[static_cast<std::size_t>(slot)]; }
  const KxColor& operator[](int slot) const { return colours[static_cast<std::size_t>(slot)]; }
  friend bool operator==(const KxPalette&, const KxPalette&) = default;
};
