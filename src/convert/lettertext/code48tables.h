#pragma once
// The tables of code 48 by role (docs/converters.md). Letters are
// letter-text bytes, glyphs face-9 bytes unless a face-10 glyph is named.

#include "convert/convlist.h"
#include <array>
#include <string>

namespace conv {

struct Code48Tables {
  // Marks: the 16 mark bytes other than hamza below and the seven mark
  // letters; a mark's index is its place in this list.
  ConvList markList;
  ConvList markGlyphs;       // parallel
  ConvList markExtras;       // parallel: a glyph after the mark, or 0
  ConvList oneGlyphMarks;    // marks whose own step writes one glyph
  unsigned char filler = 0;  // first place of a stack without a first mark
  ConvList stackSecond;      // 14, 20: written alone as a stack's second place

  ConvList joiners;      // rules 4, 5, 19: letters joining the next
  ConvList transparent;  // rule 5

  unsigned char lam = 0;  // the ligature letter
  unsigned char lamFree = 0;
  ConvList followers;                                               // the three alefs a lam takes into a ligature
  std::array<std::array<unsigned char, 2>, 3> followerLigatures{};  // by follower, joining flag
  unsigned char firstFollowerTail = 0;                              // written after the first follower's ligature
  unsigned char alefFinal = 0;                                      // rule 9's glyph; its ligature below
  std::array<unsigned char, 2> lamAlef{};
  std::array<unsigned char, 2> lamForms{};      // initial, medial
  std::array<unsigned char, 2> lamFreeForms{};  // isolated, final
  ConvList lamBreakers;                         // plain step: lam before them takes a free form

  unsigned char kashida = 0, carriedMark = 0, carriedGlyph = 0;  // rule 3
  unsigned char superscriptAlef = 0, hehFinal = 0;               // rule 4
  ConvList ligatureMarks;                                        // rule 4: the marks between the lams, back-up 2 and 3
  std::array<unsigned char, 2> wordLigature{};
  unsigned char hehFinalGlyph = 0;                 // rule 5
  unsigned char meemFree = 0, meemFinalGlyph = 0;  // rule 6
  unsigned char noonFree = 0, noonFinalGlyph = 0;  // rule 11
  unsigned char d3 = 0;                            // rule 10
  std::array<unsigned char, 2> d3Forms{};
  unsigned char kasratan = 0;  // rule 12
  ConvList tehMarbutas;
  std::array<unsigned char, 2> iqlabKasratan{};
  unsigned char d2 = 0;              // rule 15
  unsigned char d1 = 0;              // rules 18 to 22
  ConvList d1Keys;                   // rule 20
  ConvList nonJoiners;               // rule 22
  unsigned char meem = 0, jeem = 0;  // rule 23
  ConvList familyKeys;               // rule 23, in order
  ConvList lamKeys;                  // rule 23: lam's own
  unsigned char damma = 0;           // rules 17, 24
  ConvList twoForm;                  // rule 24
  ConvList twoForms;                 // 2 a glyph: unjoined, joined
  unsigned char dammaGlyph = 0;
  ConvList singleMarks;                               // rule 25
  unsigned char hamzaBelow = 0, hamzaBelowGlyph = 0;  // plain step
  unsigned char hehInit = 0, alefMaddaIsol = 0;       // plain step: 128, 129
  std::array<unsigned char, 2> hehInitGlyphs{}, alefMaddaGlyphs{};
  // Rule 16.
  unsigned char zwnj = 0, comma = 0, hamza = 0, hehIsol = 0, hehInitGlyph = 0;
  std::array<unsigned char, 2> fehForms{};  // initial, medial
  ConvList hamzaFollowers;
};

const Code48Tables& Tables48();

}  // namespace conv
