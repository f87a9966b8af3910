#pragma once
// Tables of the run-time codes whose targets are external encodings rather
// than a layout of the glyph encoding: code 64 (glyph text with the
// library's font controls) and the language-marked exports 61 and 73.
// No caller of the program names these codes; their main tables map the
// storage glyphs through code page 1256 (code 38's table), so that what
// they write is at least readable text.

#include "convert/convlist.h"
#include <array>
#include <string>

#include "convert/runtimetables.h"

namespace conv {

struct Code64Tables {
  ConvMainTable first{}, second{}, third{};
  ConvList drop{std::string("\x07\x08\x09\xC2")};
  std::array<unsigned char, 4> expansionEA{};
  unsigned char expansionExtra = 0;   // after the first code when 0x02 follows
  unsigned char comparison = 0;       // first-byte entry that selects 0x1E
  unsigned char tripleBackspace = 0;  // 0x08 0x08 0x08
  unsigned char pair88B5 = 0;         // 0x88 0xB5
};

struct Code73Tables {
  ConvMainTable main{};
  ConvList listB;  // 16: entry and the suffix code
  std::array<unsigned char, 2> split8E8F{};
  unsigned char second8A = 0;
  unsigned char suffix = 0;
};

struct Code61Tables {
  ConvMainTable main{};
  ConvList suffixList;  // 54
  ConvList doubling;    // 2
  ConvList drop;        // 5
  unsigned char pairF2CC = 0;
  ConvList splitList, splitSecond;  // 4 + 4
  unsigned char suffix = 0;
};

const Code64Tables& Tables64();
const Code73Tables& Tables73();
const Code61Tables& Tables61();

}  // namespace conv
