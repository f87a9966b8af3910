#pragma once
// The tables of code 50, by rule. Main-font glyphs are bytes of the screen
// layout, taken from the glyph encoding's master table (the text view
// draws the main font with the screen fonts); second-font glyphs are bytes
// of our own second-font layout (code50font.h). The input is letter text:
// storage letters and marks, plus the ASCII signs and prefixes of
// docs/converters.md. Lists are byte strings searched with FindListIndex.

#include "convert/convlist.h"
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "convert/code50/code50font.h"
#include "convert/runtimetables.h"

namespace conv {

// A key-mark family of the common kind: a letter of a list, then the key
// (directly or after one mark of the mark list), after the prefix '1'.
struct Code50KeyRow {
  enum class Flag { Set, Clear, Either };
  unsigned char key = 0;
  Flag flag = Flag::Either;  // the joining state in which `list` is tried
  ConvList list;
  ConvList glyphs;  // one a letter; with `halves` joined ones, then unjoined ones
  bool halves = false;
  ConvList list2, glyphs2;  // tried in either state
};

struct Code50Tables {
  SecondFont50Layout font;

  // The general path (rules 22, 23) and the joining flag.
  ConvMainTable form{};       // main-font glyph of every byte, plain
  ConvList joining;           // letters after which the next letter joins
  ConvList breaking;          // bytes after which nothing joins
  unsigned char neutral = 0;  // the letter that leaves the joining flag as it is
  ConvList joinedList, joinedForms;
  ConvList predecessors;           // bytes after which a letter takes its joined form
  ConvList marks, altMarks;        // the mark list and the marks' alternative forms
  ConvList threeForm, threeForms;  // tah, zah: final, medial, initial
  ConvList followers;              // letters a three-form letter joins to
  ConvList between;                // bytes that may stand between them
  unsigned char betweenSign = 0;

  ConvList bracketGlyphs;  // rules 1, 16: '0'..'9', '(', ')'

  // Rule 2: the word ligature of lam, lam, shadda, heh.
  unsigned char lig = 0, ligBetween = 0, ligMark = 0, ligFinal = 0;
  unsigned char ligJoined = 0, ligUnjoined = 0;

  unsigned char r3Letter = 0, r3Mark = 0, r3Glyph = 0;
  ConvList fontMarks, fontMarkGlyphs;  // rule 4
  unsigned char fontMarkWithForm = 0;

  // Rule 5: variant letters after the prefixes; glyphs by the joining flag.
  unsigned char r5Letter1 = 0, r5Letter2 = 0, r5Mark = 0, r5Fixed = 0;
  std::array<unsigned char, 2> r5Glyphs1{}, r5Glyphs2{};

  unsigned char stretch = 0;  // rule 6: the stretch sign '"'
  unsigned char r6Next = 0, r6Fixed = 0, r6Glyph = 0;
  std::array<unsigned char, 2> r6Lam{};  // by whether the letter before joins

  unsigned char madd = 0;  // 'a', the madd sign of rules 7, 8, 9, 13
  unsigned char r7Letter = 0;
  std::array<unsigned char, 2> r7Main{}, r7Run{};

  ConvList r8Pair;  // rule 8: the letters after a mark
  unsigned char r8PairGlyph = 0, r8Madd = 0;
  ConvList r8List;
  std::array<std::string, 2> r8Glyphs;  // by whether the letter before joins

  ConvList r9List, r9Glyphs;

  // Rule 10: fixed outputs, and the bytes with their own behaviour.
  ConvList r10List;
  std::vector<std::string> r10Outputs;
  unsigned char r10SetsFlag = 0, r10ClearsFlag = 0, r10Flagged = 0, r10Pause = 0;
  ConvList r10SetsOutput, r10ClearsOutput;
  std::array<std::string, 3> r10FlaggedOutputs;  // joined before a blank, joined, unjoined
  std::array<std::string, 3> r10PauseOutputs;    // ";", ";;", between blank and '.'

  // Rule 11: "bdehinoqtxy$&*!@?\^<>".
  ConvList r11List, r11RunBytes, r11RunGlyphs;
  ConvList r11Fixed;
  std::vector<std::string> r11FixedOutputs;

  ConvList r12Finals;
  std::array<std::string, 2> r12Main;  // by final, joined (second byte) or not
  unsigned char r12Run = 0, r12Mark = 0, r12Fixed = 0;

  ConvList fourFinals;                    // rules 13, 21: the alefs after lam
  std::array<std::string, 2> fourGlyphs;  // lam-alef, by the joining flag
  std::array<unsigned char, 2> r13Run{};

  // Rule 14, the key-mark families. The designated mark adds a glyph
  // before "\E"; after key B's designated letter the mark's alternative form
  // is added too.
  std::vector<Code50KeyRow> keysAtoD, keysEtoI;  // keysEtoI ends with key I
  unsigned char keyMark = 0, keyMarkGlyph = 0, keyBLetter = 0;
  unsigned char keyC = 0, keyD = 0;
  ConvList list5, glyphs5;                // row 5, halves
  std::array<unsigned char, 2> keyOwn{};  // the own forms of keys C and D
  unsigned char row5Shared = 0, row7Letter = 0, row7Glyph = 0;
  unsigned char keyJ = 0;
  ConvList listJ, glyphsJ;  // halves
  std::size_t jJoinedLimit = 0;
  unsigned char keyK = 0;
  ConvList listK, glyphsK;                              // halves
  std::array<std::array<std::string, 2>, 2> glyphsK16;  // by flag, by the mark after
  unsigned char k16Mark = 0, k16Fixed = 0;

  unsigned char r15Letter = 0, r15Mark = 0, r15Glyph = 0;
  ConvList r15Main;
  unsigned char r17Letter = 0, r17Mark = 0, r17Fixed = 0;
  std::array<unsigned char, 2> r17Glyphs{};
  unsigned char r18Mark = 0, r18Glyph = 0;
  ConvList r18List;
  ConvList r19List;
  std::array<std::string, 2> r19Outputs;
  ConvList r20List;
  unsigned char r20Mark = 0, r20Glyph = 0;
  ConvList r21Finals, r21Glyphs;
};

const Code50Tables& Tables50();

// A second-font run of the given glyphs (a glyph 0 is left out).
std::string SecondFontRun(std::initializer_list<unsigned char> glyphs);

}  // namespace conv
