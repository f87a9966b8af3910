#pragma once
// Ternary raster operations. A ROP3 code's high word is the operation's
// truth table over pattern, source and destination; every blit evaluates
// that table bit by bit, so any of the 256 operations works.
#include <cstdint>

#include "platform/colorref.h"

namespace platform {

using DWORD_ROP = std::uint32_t;

constexpr DWORD_ROP SRCCOPY = 0x00CC0020;
constexpr DWORD_ROP SRCPAINT = 0x00EE0086;
constexpr DWORD_ROP SRCAND = 0x008800C6;
constexpr DWORD_ROP SRCINVERT = 0x00660046;
constexpr DWORD_ROP SRCERASE = 0x00440328;
constexpr DWORD_ROP NOTSRCCOPY = 0x00330008;
constexpr DWORD_ROP NOTSRCERASE = 0x001100A6;
constexpr DWORD_ROP MERGECOPY = 0x00C000CA;
constexpr DWORD_ROP MERGEPAINT = 0x00BB0226;
constexpr DWORD_ROP PATCOPY = 0x00F00021;
constexpr DWORD_ROP PATPAINT = 0x00FB0A09;
constexpr DWORD_ROP PATINVERT = 0x005A0049;
constexpr DWORD_ROP DSTINVERT = 0x00550009;
constexpr DWORD_ROP BLACKNESS = 0x00000042;
constexpr DWORD_ROP WHITENESS = 0x00FF0062;

// Binary raster operations for pens.
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

constexpr int RopIndex(DWORD_ROP rop) { return static_cast<int>((rop >> 16) & 0xFF); }
constexpr bool RopUsesSource(DWORD_ROP rop) {
  int i = RopIndex(rop);
  return ((i >> 2) & 0x33) != (i & 0x33);
}
constexpr bool RopUsesPattern(DWORD_ROP rop) {
  int i = RopIndex(rop);
  return ((i >> 4) & 0x0F) != (i & 0x0F);
}

// Evaluates the operation `index` (0..255) on 24-bit pixels.
Pixel Rop3(int index, Pixel pattern, Pixel source, Pixel dest);
// Evaluates a binary pen operation.
Pixel Rop2(int mode, Pixel pen, Pixel dest);

}  // namespace platform
