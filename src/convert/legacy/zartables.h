#pragma once
// The character codes of Zarnegar documents and of Zarnegar language-marked
// text, as this program reads and writes them. Both layouts are our own
// design (docs/legacy-encodings.md), computed from the glyph encoding's
// master table, so that the writers of code 55 and the readers of code 90
// are inverse on the glyph text that conversion produces.
//
// A document's Persian fonts are shaped: a letter has one code per
// contextual form, and the writer chooses the form from the glyphs around
// it. Language-marked text holds unshaped letters: the reader chooses the
// form from the letters around it.

#include "convert/convlist.h"
#include <array>
#include <string>
#include <vector>

#include "convert/glyphtablesource.h"
#include "convert/runtimetables.h"

namespace conv {

// The storage glyph of a character in a form, also of the glyphs text
// conversion never writes (the lam-alef ligatures with madda or hamza, alef
// wasla), which the layouts give codes too; 0 when there is none.
inline unsigned char ZarGlyph(char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::Isol, char32_t cp2 = 0) {
  const int g = convtables::Storage(cp, form, cp2);
  return static_cast<unsigned char>(g ? g : convtables::StorageRowByte(cp, form, cp2));
}

// Document text in a Persian font (font mode 0).
struct ZarDocTables {
  ConvMainTable toDoc{};    // glyph -> code, the form it takes unjoined before
  ConvMainTable fromDoc{};  // code -> glyph
  ConvList marks;           // the 17 storage marks
  ConvList markCodes;       // their codes, 0xD1..0xE2 without the prefix 0xD8

  // The writer (ConvExpZarDocLine).
  ConvList split, splitSigns;                // 6: a yeh written with a sign after it
  ConvList pairB;                            // 3: glyphs that take the hamza above into one code
  unsigned char pairBPartner = 0;            //    the hamza above
  ConvList pairBUnjoined, pairBJoined;       //    the codes, by joined before
  ConvList fourForms;                        // 2: one glyph for all four forms
  std::array<std::string, 3> fourFormCodes;  //    final, medial, initial codes
  ConvList twoForms, twoFormCodes;           // 52: the code when joined before
  ConvList joinAfter;                        // 65: glyphs that join the glyph before them
  ConvList joinBefore;                       // 28: glyphs that join the glyph after them
  ConvList transparent;                      // 17: the marks
  unsigned char lead = 0;                    // lam that joins the next letter
  ConvList leadPartners, leadPartnerCodes;   // 3: the alefs the lead takes
  unsigned char closing = 0;                 // heh final, ends the word allah
  ConvList prefixedMarks;                    // 3: written after the mark prefix

  // The readers (document variants of codes 87 to 93).
  static constexpr unsigned char kMarkPrefix = 0xD8;
  static constexpr unsigned char kHamzaSign = 0xD0;  // after yeh: yeh with hamza
  static constexpr unsigned char kFiller = 0xE4;     // after yeh: alef maksura
  static constexpr unsigned char kTwoDots = 0x8B;    // after yeh: Arabic yeh
  static constexpr unsigned char kHamzaMark = 0xC7;  // after waw or alef; alone a hamza
  static constexpr unsigned char kAllah = 0x26;      // lam, lam, shadda, heh
  ConvList drop;                                     // 7: codes without a glyph
  ConvList spare;                                    // codes the layout leaves free
  ConvList listM, listMGlyphs;                       // 7: marks after the prefix
  ConvList leadCodes;                                // 2: 0xBF unjoined before, 0xC0 joined
  unsigned char leadGlyph = 0;
  ConvList partnerL, partnerLGlyphs;  // 3
  unsigned char leadFallback = 0;     // lead, mark, filler and no alef: the alef
  ConvList listB;                     // 2: yeh isolated and final
  ConvList listBHamza, listBFiller;   //    their glyphs with the hamza sign, the filler
  ConvList listF;                     // 4: codes of a glyph and the hamza above
  unsigned char fSecond = 0;
  ConvList listH, listHGlyphs;               // 8: codes followed by the two dots
  ConvList listW, listWGlyphs;               // 2: codes followed by the hamza mark
  std::array<unsigned char, 4> expansion{};  // X0 X0 X1 X2: lam, lam, shadda, heh
  std::array<std::string, 16> symbols;       // symbol font keys "123456789:;<=>()"
};

// Language-marked text ("/Far/" ... "/Lat/" run "/Far/").
struct ZarPlainTables {
  ConvStringTable toPlain{};  // glyph -> codes (T of ConvExpZarChar55)
  ConvMainTable fromPlain{};  // code -> glyph (T of the plain readers)
  ConvList marks, markCodes;

  static constexpr unsigned char kFiller = 0x8B;  // ends a join; dropped after a letter
  static constexpr unsigned char kAlef = 0x90;
  static constexpr unsigned char kMaddaSign = 0xC3;  // after alef: alef with madda
  static constexpr unsigned char kSeparator = 0xBF;  // between a pair lead and its sign

  // The writer (ConvExpZarChar55).
  ConvList doubling;                // 2: the guillemets, as "((" and "))"
  ConvList prefixedMarks;           // 2: shadda with fatha, with damma
  unsigned char shadda = 0;         //    the prefix: the shadda's code
  ConvList threeByte;               // 4: alef maksura, yeh with hamza
  unsigned char threeByteSign = 0;  //    the second byte
  unsigned char withoutFiller = 0;  //    the one without the filler
  ConvList fillerList;              // 31: free forms of letters that join
  unsigned char lead = 0;           // lam that joins the next letter
  ConvList partners;                // 3: alef with madda (final, isolated), alef final
  unsigned char lamAlef = 0;        //    the ligature byte
  unsigned char closing = 0;        // the kashida
  unsigned char lamKashida = 0;     //    lam and the kashida in one code

  // The readers (plain variants of codes 87 to 93).
  ConvList drop;  // 4 (code 90)
  ConvList joinAfter, joinBefore, transparent;
  ConvList fourForms;                               // 5: ain, ghain, heh, yeh, Arabic yeh
  std::vector<std::string> fourFormGlyphs;          // final, medial, initial
  ConvList twoForms, twoFormGlyphs;                 // 20: the connecting glyph
  ConvList shaddaPartners, shaddaGlyphs;            // 7: shadda and a vowel
  std::array<unsigned char, 2> quotes{};            // "((" and "))"
  std::array<unsigned char, 2> lamKashidaGlyphs{};  // lam, kashida
  ConvList pairLeads;                               // 4
  ConvList pairSigns;                               // 3
  std::array<std::string, 2> pairGlyphs;            // per lead: unjoined, joined before
  std::array<unsigned char, 2> pairSecondSign{};    // sign 1: the plain yeh, by joined before
  ConvList alefSigns;                               // 9: signs after alef or lam-alef
  std::array<unsigned char, 2> lamAlefGlyphs{};     // lam; alef with madda / alef after it
  unsigned char plainAlefFinal = 0;
  std::array<unsigned char, 4> alefForms{};  // by joined before, by the madda sign
  ConvList finalLetters, finalGlyphs;        // 2: alef, alef with hamza
  unsigned char hamzaSign = 0;               // code 89: alef or waw with hamza
  ConvList spare;                            // codes the layout leaves free
};

const ZarDocTables& ZarDocLayout();
const ZarPlainTables& ZarPlainLayout();

}  // namespace conv
