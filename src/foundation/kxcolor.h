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

inline constexpr KxColor KxBlack{0, 0, 0};
inline constexpr KxColor KxLightGrey{192, 192, 192};
inline constexpr KxColor KxDarkGrey{128, 128, 128};
inline constexpr KxColor KxRed{255, 0, 0};
inline constexpr KxColor KxGreen{0, 255, 0};
inline constexpr KxColor KxYellow{255, 255, 0};
inline constexpr KxColor KxBlue{0, 0, 255};
inline constexpr KxColor KxMagenta{255, 0, 255};
inline constexpr KxColor KxCyan{0, 255, 255};
inline constexpr KxColor KxWhite{255, 255, 255};
