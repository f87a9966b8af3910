#pragma once
// A colour value as the program stores it: red in bits 0-7, green 8-15,
// blue 16-23; palette-relative colours carry 0x01000000.
#include <cstdint>

#include "platform/colorref.h"

class KxColor {
 public:
  constexpr KxColor() = default;
  constexpr KxColor(int r, int g, int b) : value_(platform::RGB(r, g, b)) {}
  constexpr explicit KxColor(std::uint32_t value) : value_(value) {}
  static constexpr KxColor PaletteIndex(std::uint16_t index) { return KxColor(0x01000000u | index); }

  constexpr operator platform::COLORREF() const { return value_; }
  constexpr std::uint32_t Value() const { return value_; }
  constexpr int Red() const { return platform::GetRValue(value_); }
  constexpr int Green() const { return platform::GetGValue(value_); }
  constexpr int Blue() const { return platform::GetBValue(value_); }
  friend constexpr bool operator==(KxColor a, KxColor b) { return a.value_ == b.value_; }

  // Moves hue, lightness and saturation by percentages (-100 to 100).
  void AdjustHLS(int hue, int lightness, int saturation);
  // Hue, lightness and saturation on the 0..255 scale (grey has hue 170).
  void GetHLS(int& h, int& l, int& s) const;

 private:
  std::uint32_t value_ = 0;
};

namespace foundation {

inline constexpr KxColor kBlack{0, 0, 0};
inline constexpr KxColor kLightGrey{192, 192, 192};
inline constexpr KxColor kDarkGrey{128, 128, 128};
inline constexpr KxColor kRed{255, 0, 0};
inline constexpr KxColor kGreen{0, 255, 0};
inline constexpr KxColor kYellow{255, 255, 0};
inline constexpr KxColor kBlue{0, 0, 255};
inline constexpr KxColor kMagenta{255, 0, 255};
inline constexpr KxColor kCyan{0, 255, 255};
inline constexpr KxColor kWhite{255, 255, 255};

}  // namespace foundation
