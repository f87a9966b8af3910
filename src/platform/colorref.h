#pragma once
// Colours as the program stores them (red in the low byte) and the pixel
// layout of our surfaces (0x00RRGGBB, which is also the byte order of a
// 32-bit device-independent bitmap: blue, green, red, unused).
#include <cstdint>

namespace platform {

using COLORREF = std::uint32_t;
using Pixel = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Pixel ToPixel(COLORREF c) {
  return static_cast<Pixel>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}
constexpr COLORREF ToColorRef(Pixel p) {
  return static_cast<COLORREF>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// `over` laid on `under` with opacity alpha (0..255), channel by channel.
constexpr Pixel BlendPixel(Pixel over, Pixel under, int alpha) {
  Pixel out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    int a = static_cast<int>((over >> shift) & 0xFF), b = static_cast<int>((under >> shift) & 0xFF);
    out |= static_cast<Pixel>((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace platform
