#pragma once
// One step of code 50 as its rules see it (code50char.cpp, code50keys.cpp).

#include <string>

#include "convert/code50/code50tables.h"
#include "convert/sharedstate.h"

namespace conv {

struct Step50 {
  unsigned char p3, p2, p1, c, n1, n2, n3;
  unsigned char history;  // the third byte before the step before this one
  std::string& out;
  SharedState& state;
  const Code50Tables& t;
  int backup = 0;
  int consumed = 1;
  bool skipRule10 = false;

  bool Joined() const { return state.joining != 0; }
  bool Joins(unsigned char b) const;
  bool IsMark(unsigned char b) const;  // in the mark list
  unsigned char Form(unsigned char b) const { return t.form[b]; }
  unsigned char Alt(unsigned char mark) const;
  void Main(unsigned char glyph) const;
  void Run(std::initializer_list<unsigned char> glyphs) const { out += SecondFontRun(glyphs); }
};

// Rules 1 to 13; rule 14 up to its row 15, and row 16, which comes after
// rule 15.
bool LigatureAndSignRules50(Step50& s);
bool KeyMarkRows50(Step50& s);
bool KeyMarkVowelRow50(Step50& s);

}  // namespace conv
