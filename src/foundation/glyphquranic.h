// The layout of the Quranic screen faces (fonts 61-69). Their codes 174-211
// carry no width, so there they hold the marks of fully vowelled text, each
// with its place over or under its letter (the Erab classes of Erab file 2);
// everything else is the screen layout, and the few screen glyphs whose
// bytes fall in 174-211 (kashida, the connecting yeh, thal, yeh with hamza,
// ؛ ؟ ٫) move to screen bytes that are free below 32.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace glyph {

inline constexpr int kQuranicMarkLow = 174, kQuranicMarkHigh = 211;

struct QuranicMark {
  std::uint8_t code;  // byte in the Quranic faces
  char32_t cp, cp2;   // the mark, and a second one drawn with it (0: none)
  std::uint8_t erab;  // placement class: 1 above, 2 below, 3 above the first (stacked), 4 below the first
  const char* name;
};

// The 38 marks, one per code from 174 to 211.
std::span<const QuranicMark> QuranicMarks();
// The mark at a Quranic byte, or nullptr.
const QuranicMark* QuranicMarkAt(std::uint8_t q);

// The Quranic byte for a screen byte: its mark, its new place, or the byte
// itself; -1 for screen glyphs the faces do not carry (the Persian final
// yeh, the fill and the ellipsis dot).
int QuranicByteOfScreen(std::uint8_t d);
// The screen glyph a Quranic byte outside the marks draws; -1 for marks and
// for the bytes that hold nothing.
int ScreenByteOfQuranic(std::uint8_t q);
// Screen text in the Quranic layout (glyphs it lacks are left out).
std::string QuranicText(std::string_view screen);

}  // namespace glyph
