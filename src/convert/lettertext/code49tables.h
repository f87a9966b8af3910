#pragma once
// The tables of code 49 by role (docs/converters.md). Letters are
// letter-text bytes, glyphs face-9 bytes unless a face is named.

#include "convert/convlist.h"
#include <array>
#include <string>

#include "convert/runtimetables.h"

namespace conv {

struct Code49Tables {
  ConvMainTable face9{};  // the form table: face 9, '&' and '*' of their own
  ConvList marks;         // the 17 mark bytes (index of the mark glyph tables)
  ConvList markList;      // the 14 that attach to the letter before them
  ConvList lamMarks;      // marks a lam carries as one face-9 glyph
  ConvList joiners;       // rules 8, 9, 11, 12: letters joining the next
  ConvList transparent;
  ConvList letters;  // every storage letter

  unsigned char lam = 0, lamFree = 0, shadda = 0, fatha = 0, damma = 0, kasra = 0;
  std::array<unsigned char, 2> lamForms{};  // initial, medial
  unsigned char kashida = 0, zwnj = 0;
  // Rules 4 to 7: marks placed by the letter before them.
  ConvList lamAlefs;  // rule 4
  ConvList tanweens;  // rule 5: fathatan, shadda with fathatan, dammatan, shadda with dammatan
  ConvList tanweenEnds, hamzaLetters, tanweenTails, tallLetters, hamzaCarriers;
  unsigned char shaddaGlyph = 0;
  // Rules 8, 19, 21: keheh and the prefixes.
  unsigned char keheh = 0, yehHamza = 0;
  ConvList alefs;      // the alefs a lam takes into a ligature
  ConvList kehehKeys;  // rule 19
  // Rule 9: the word ligature.
  unsigned char superscriptAlef = 0, hehFinal = 0;
  std::array<unsigned char, 2> wordLigature{};
  // Rule 10: yeh barree; two tanweens written as a vowel and a small noon.
  unsigned char yehFinal = 0;
  ConvList splitTanweens;
  std::array<std::array<unsigned char, 2>, 2> splitTanweenGlyphs{};
  // Rules 11 and 12.
  unsigned char hehFinalGlyph = 0, noonFree = 0;
  // Rules 13 and 15.
  unsigned char hamzaGlyph = 0, hamzaSeat = 0, hehIsol = 0, hehInitGlyph = 0;
  std::array<unsigned char, 2> fehForms{};
  // Rule 14: a small letter with no letter before it is written in full.
  std::array<unsigned char, 4> fullLetters{};  // 'h', 'i', 'n', 'q'
  // Rule 16.
  ConvList lamFinals, lamFinalGlyphs;
  // Rule 17.
  std::array<unsigned char, 2> yehHamzaForms{};  // isolated, final
  // Rule 18.
  ConvList underLam, afterLam;
  // Rules 22 to 25.
  unsigned char waw = 0, maksura = 0;
  std::array<unsigned char, 2> maksuraForms{};
  ConvList seatedMarks;  // rule 24
  ConvList placedMarks;  // rule 25
  ConvList descenders;
  // Plain step.
  ConvList maksuras, bareAlefs;
  unsigned char superscriptAlefGlyph = 0;  // also the standing fatha
  ConvList setBackMarks, setBackGlyphs;
  ConvList maddaAlefs;  // step 3
  std::array<unsigned char, 2> maddaAlefForms{};
  unsigned char maddahGlyph = 0;
  ConvList hamzaAlefs, hamzaBases, hamzaMarkGlyphs;  // step 4
};

const Code49Tables& Tables49();

// The face-10 and face-11 glyphs of a mark (any of the 17 mark bytes).
unsigned char StemMark49(unsigned char mark);
unsigned char HamzaMark49(unsigned char mark);
unsigned char LigatureMark49(unsigned char mark);

}  // namespace conv
