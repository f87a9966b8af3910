/*
 * Turns two lists of runs, each a face with its sizes in order, into the flat tables that a font
 * number indexes, so the order of the runs is the numbering itself. Each table is built on the
 * first call of its accessor, checked against the fixed row count and then kept for the life of
 * the program. The fitting, mark and storage layout questions are answered from those rows alone.
 * Inserting, removing or moving a size shifts the number of every later font, including the low
 * numbers the fitting functions rely on.
 */
#include "foundation/fonttable.h"

#include <initializer_list>
#include <stdexcept>

namespace foundation {

namespace {

// One run of consecutive font numbers sharing a face: ascent, height and the
// two corrections of each number in turn.
struct Size {
  // Two values are enough for an upright face: {13, 18} leaves both corrections at 0, while {18,
  // 25, 0, 5} sets only the second.
  std::int16_t ascent, height, first = 0, second = 0;
};
// Both ends are inclusive, so {190, 218} covers 29 codes.
struct Range {
  std::int16_t low, high;
};
// Negative bounds switch a range off, because IsFaceMark looks only at ranges whose low end is 0
// or more.
constexpr Range kNoRange{-1, -1};
// Not a real range: the negative value fails both range tests in IsFaceMark and selects its
// control code rule instead.
constexpr Range kEditor{kEditorMarkRange, kEditorMarkRange};

// The sizes refer to a list that lives only as long as the local array of runs. The finished rows
// copy the numbers and keep just the face pointer, which points to a string literal, so they
// outlast it.
struct FarsiRun {
  const char* face;
  std::initializer_list<Size> sizes;
  Range marks;
  Range extra = kNoRange;
};
struct EnglishRun {
  const char* face;
  std::initializer_list<Size> sizes;
};

// Numbers follow from counting sizes downwards: the first run has nine, giving fonts 0 to 8, so
// the next face starts at 9. The nine Quran2 sizes land on 61 to 69 and the editor faces on 71 to
// 82.
std::array<FarsiFontRow, kFarsiFontCount> MakeFarsi() {
  const Range naske{190, 218};
  const FarsiRun runs[] = {
      {"Zendar Naske 2",
       {{13, 18}, {16, 22}, {17, 26}, {20, 30}, {20, 32}, {21, 33}, {25, 38}, {27, 43}, {32, 50}},
       naske},
      {"Zendar Badr 2", {{14, 20}, {18, 25}, {26, 36}}, naske},
      {"Zendar Badr Bold 2", {{18, 31}, {23, 39}, {29, 49}}, naske},
      {"Zendar Badr Italic 2", {{18, 25, 0, 5}, {25, 35, 0, 6}}, naske},
      {"Zendar Akhbar MT 2", {{15, 24}, {17, 27}, {19, 30}, {21, 33}}, naske},
      {"Zendar Akhbar MT Italic 2", {{15, 24, 0, 4}, {17, 27, 0, 5}, {21, 33, 0, 7}}, naske},
      {"Zendar Mudir MT 2", {{19, 29}, {24, 37}}, naske},
      {"Zendar Yagut 2", {{14, 24}, {18, 31}, {22, 38}}, naske},
      {"Zendar Yagut Italic 2", {{14, 24, 0, 4}, {18, 31, 0, 5}, {22, 38, 0, 6}}, naske},
      {"Zendar Titr 2", {{18, 27}, {24, 36}}, naske},
      {"Zendar Traffic Bold 2", {{28, 39}}, naske},
      {"Zendar Traffic Bold Italic 2", {{28, 39, 0, 10}}, naske},
      {"Zendar Mitra Italic 2", {{19, 29, 0, 5}}, naske},
      {"Zendar Nasim 2", {{9, 13, 2, 0}, {12, 18, 2, 0}, {18, 27, 3, 0}}, naske},
      {"Zendar Tholoth Rounded 2", {{17, 25, 2, 1}, {21, 31, 3, 1}, {30, 44, 4, 2}}, naske},
      {"Zendar Andalus 2", {{15, 23}, {20, 30}, {24, 36}}, naske},
      {"Zendar Hijaz 2", {{15, 22, 0, 3}, {21, 31, 0, 4}}, naske},
      {"Zendar Qusem 2", {{13, 19}, {17, 26}}, naske},
      {"Zendar Sahifa Outline 2", {{19, 30, 6, 0}, {26, 40, 9, 0}}, naske},
      {"Zendar SKR HEAD2 2", {{15, 22}, {21, 30}, {26, 38}}, naske},
      {"Zendar SKR HEAD2 Hollow 2", {{22, 32}, {27, 39}}, naske},
      {"Zendar SKR HEAD2 Outlined 2", {{28, 40, 1, 2}}, naske},
      {"Zendar Public Koufi 2", {{13, 20}}, naske},
      {"Zendar ITC 2", {{21, 33, 5, 6}, {25, 41, 7, 7}}, naske},
      {"Zendar Quran2 2",
       {{9, 15}, {12, 21}, {17, 26}, {18, 30}, {20, 32}, {21, 33}, {25, 38}, {27, 43}, {32, 50}},
       {174, 208},
       {209, 211}},
      {"Zendar Edit Small 2", {{12, 22}}, {190, 209}},
      {"Zendar Editor Naske 2", {{17, 28}, {21, 33}, {22, 37}, {27, 43}}, kEditor, kEditor},
      {"Zendar Editor Titr 2", {{21, 34}, {25, 41}}, kEditor, kEditor},
      {"Zendar Editor Naske Truncate 2", {{12, 20}, {25, 25}, {26, 27}, {19, 32}}, kEditor, kEditor},
      {"Zendar Editor Titr Truncate 2", {{15, 25}, {18, 29}}, kEditor, kEditor},
      {"Zendar Keyboard", {{15, 0}}, kNoRange},
      {"Zendar Edit 1Line", {{12, 18}, {14, 22}, {16, 25}, {17, 26}, {18, 27}}, {190, 208}},
      {"Zendar Static", {{12, 18}}, {190, 209}},
      {"Zendar Hint 2", {{11, 16}, {11, 17}}, kNoRange},
      {"Zendar Hint Bold 2", {{10, 15}, {13, 17}}, kNoRange},
      {"Zendar Menu", {{11, 16}}, kNoRange},
      {"Zendar Symbol 2", {{16, 22}}, kNoRange},
  };
  std::array<FarsiFontRow, kFarsiFontCount> table{};
  std::size_t n = 0;
  // Flattens the runs, repeating the face and mark ranges of a run in each of its rows. A size too
  // many makes at() throw here, before anything is written past the end.
  for (const FarsiRun& run : runs)
    for (const Size& s : run.sizes)
      table.at(n++) = {run.face,      s.ascent,       s.height,      s.first,       s.second,
                       run.marks.low, run.marks.high, run.extra.low, run.extra.high};
  // Catches the opposite case, too few sizes, which would otherwise leave zeroed rows with a null
  // face name at the end.
  if (n != table.size()) throw std::logic_error("Persian font table has the wrong number of rows");
  return table;
}

// Works like MakeFarsi without mark ranges. The first run must keep its six sizes in front, since
// LatinFaceFitting searches numbers 0 to 5.
std::array<EnglishFontRow, kEnglishFontCount> MakeEnglish() {
  const EnglishRun runs[] = {
      {"4L MS Sans Serif", {{11, 13}, {13, 16}, {16, 20}, {19, 24}, {23, 29}, {29, 37}}},
      {"MS Serif", {{11, 13}, {13, 16}, {15, 19}, {16, 21}, {21, 27}, {27, 35}}},
      {"Zendar Arial", {{8, 10}, {11, 14}, {15, 18}, {18, 22}, {23, 27}, {25, 32}, {30, 37}, {34, 43}}},
      {"Zendar Arial Bold", {{8, 10}, {11, 14}, {15, 18}, {18, 22}, {23, 27}, {25, 32}, {30, 37}, {34, 43}}},
      {"Zendar Arial Italic", {{10, 12, 1, 2}, {13, 16, 2, 2}, {16, 20, 2, 3}, {20, 25, 2, 3}}},
      {"Zendar Arial Bold Italic", {{8, 10, 1, 1}, {10, 12, 1, 2}, {13, 16, 2, 2}, {16, 20, 2, 2}, {20, 25, 2, 3}}},
      {"Zendar Times", {{8, 10}, {11, 14}, {14, 17}, {18, 22}, {22, 27}, {25, 31}, {30, 37}, {34, 42}}},
      {"Zendar Times Bold", {{8, 10}, {11, 14}, {14, 17}, {18, 22}, {21, 26}, {25, 31}, {29, 36}, {34, 42}}},
      {"Zendar Times Italic", {{9, 11, 2, 2}, {13, 16, 2, 3}, {16, 20, 3, 4}, {20, 25, 4, 5}, {23, 28, 5, 5}}},
      {"Zendar Times Bold Italic",
       {{8, 10, 1, 2}, {10, 12, 2, 2}, {13, 16, 2, 3}, {16, 20, 3, 3}, {20, 25, 3, 4}, {22, 27, 4, 4}}},
      {"Zendar Courier", {{7, 10}, {9, 12}, {11, 15}, {14, 19}, {18, 25}}},
      {"Zendar Courier Bold", {{7, 9}, {8, 11}, {10, 14}, {13, 18}, {17, 23}}},
      {"Zendar Courier Italic", {{10, 14, 0, 1}, {12, 17, 1, 1}, {16, 22, 1, 1}, {19, 26, 1, 2}}},
      {"Zendar Courier Bold Italic", {{9, 12, 1, 1}, {12, 16, 1, 2}, {15, 20, 1, 2}, {18, 25, 1, 3}}},
  };
  std::array<EnglishFontRow, kEnglishFontCount> table{};
  std::size_t n = 0;
  for (const EnglishRun& run : runs)
    for (const Size& s : run.sizes) table.at(n++) = {run.face, s.ascent, s.height, s.first, s.second};
  if (n != table.size()) throw std::logic_error("English font table has the wrong number of rows");
  return table;
}

}  // namespace

const std::array<EnglishFontRow, kEnglishFontCount>& EnglishFontTable() {
  // Built once, on the first call. If building throws, the static stays uninitialised and the next
  // call tries again.
  static const auto table = MakeEnglish();
  return table;
}

const std::array<FarsiFontRow, kFarsiFontCount>& FarsiFontTable() {
  static const auto table = MakeFarsi();
  return table;
}

// A number outside the table gives false, and the bounds are tested first so that the row is never
// read for it. The editor value in markLow doubles as the flag, so changing a face's mark range to
// or from it also changes this answer.
bool DrawsStorageLayout(int number) {
  const auto& faces = FarsiFontTable();
  return number >= 0 && number < static_cast<int>(faces.size()) &&
         faces[static_cast<std::size_t>(number)].markLow == kEditorMarkRange;
}

namespace {

// The largest of faces 0 to `last` of `table` that fits a line `height`
// high, else face 0.
template <class Table>
int LargestFitting(const Table& table, int last, int height) {
  // The last fitting face wins, which is the largest only while heights rise from 0 to `last`.
  // Starting at 0 gives the fallback when nothing fits.
  int number = 0;
  for (int n = 0; n <= last; ++n)
    if (table[static_cast<std::size_t>(n)].height <= height) number = n;
  return number;
}

}  // namespace

// The heights searched are 13, 16, 20, 24, 29 and 37, so a height of 25 gives face 3 and a height
// of 10 gives face 0.
int LatinFaceFitting(int height) { return LargestFitting(EnglishFontTable(), 5, height); }

// Searches the nine Naske sizes, 18 to 50 high: 31 gives face 3, whose height is 30.
int MarkFaceFitting(int height) { return LargestFitting(FarsiFontTable(), 8, height); }

// Expects the byte as a value from 0 to 255; a sign-extended char would miss the ranges above 127.
bool IsFaceMark(const FarsiFontRow& row, int code) {
  if (row.markLow >= 0 && code >= row.markLow && code <= row.markHigh) return true;
  if (row.extraLow >= 0 && code >= row.extraLow && code <= row.extraHigh) return true;
  // Editor faces take the codes 1 to 23 as marks, except the six listed, which are left as
  // ordinary codes.
  if (row.markLow == kEditorMarkRange)
    return code >= 1 && code <= 23 && code != 8 && code != 9 && code != 10 && code != 13 && code != 16 && code != 17;
  return false;
}

}  // namespace foundation
