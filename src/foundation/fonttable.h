#pragma once
// The rows that describe every screen font: face name, cell height, ascent,
// width corrections and, for the Persian and Arabic set, the codes that take
// no advance. The font manager copies them at construction.
#include <array>
#include <cstdint>

namespace foundation {

constexpr int kEnglishFontCount = 82;
constexpr int kFarsiFontCount = 96;

// Marks the editor fonts, whose control codes take no advance.
constexpr int kEditorMarkRange = -2;

struct EnglishFontRow {
  const char* faceName;
  std::int16_t ascent;
  std::int16_t height;
  std::int16_t firstCorrection;
  std::int16_t secondCorrection;
};

struct FarsiFontRow {
  const char* faceName;
  std::int16_t ascent;
  std::int16_t height;
  std::int16_t firstCorrection;
  std::int16_t secondCorrection;
  std::int16_t markLow;
  std::int16_t markHigh;
  std::int16_t extraLow;
  std::int16_t extraHigh;
};

const std::array<EnglishFontRow, kEnglishFontCount>& EnglishFontTable();
const std::array<FarsiFontRow, kFarsiFontCount>& FarsiFontTable();

// True when a face of `row` takes `code` as a mark: no advance, drawn over
// the glyph before it. Outside its ranges the face draws the byte as a
// glyph of its own (the one-line edit faces give 209-215 to the query
// operators, so a vowel sign there would read as an operator).
bool IsFaceMark(const FarsiFontRow& row, int code);

// True when Persian font `number` draws the storage layout (the editor
// faces), where an ASCII letter is a Latin letter.
bool DrawsStorageLayout(int number);
// The English edit face (0-5) that draws Latin runs inside Persian or
// Arabic text of a face `height` high: the largest that fits, else the
// smallest.
int LatinFaceFitting(int height);
// The book face (0-8, which draws every vowel sign of the screen layout as
// a mark) that draws the marks of Persian or Arabic text in a face that
// has no mark of its own at their bytes: the largest that fits a line
// `height` high, else the smallest.
int MarkFaceFitting(int height);

}  // namespace foundation
