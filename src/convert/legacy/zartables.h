#pragma once
// The character codes of Zarnegar documents and Zarnegar language-marked
// text, as this program reads and writes them. The table is our own design
// (docs/legacy-encodings.md): every glyph of the storage layout gets one
// Zarnegar code, computed from the glyph encoding's master table, so that
// the export of code 55 and the import of code 90 are inverse on every
// glyph the format can carry.

#include <array>
#include <string>
#include <vector>

#include "convert/runtimetables.h"

struct ZarTables {
  ConvMainTable toZar{};    // glyph byte -> Zarnegar code (0: not carried)
  ConvMainTable fromZar{};  // Zarnegar code -> glyph byte
  std::string marks;        // the storage marks, in byte order
  std::string markCodes;    // their Zarnegar codes (0xD1..0xE2 without 0xD8)

  // Import, code 90 (document and plain variants).
  std::string drop90;                          // 7, dropped in font mode 0
  std::string listM, listMGlyphs;              // 7: after the mark prefix 0xD8
  std::string leadL = std::string("\xBF\xC0", 2);
  unsigned char leadGlyph = 0;                 // lam that joins the next letter
  std::string partnerL, partnerLGlyphs;        // 3: the alefs after the lead
  unsigned char leadFallback = 0;              // lead, letter, mark, no alef
  std::string listB, listBHamza, listBForms;   // 2: with 0xD0 / with the partner
  unsigned char partnerB = 0xE4;
  std::string listF;                           // T[C] and the fixed second glyph
  unsigned char fLetter = 0;                   // the glyph of listF's first code
  unsigned char fSecond = 0;
  std::string listH, listHGlyphs;              // 8 with the partner 0x8B
  unsigned char partnerH = 0x8B;
  std::string listW, listWGlyphs;              // 2 with the partner 0xC7
  unsigned char partnerW = 0xC7;
  unsigned char expansionCode = 0xFE;
  std::array<unsigned char, 3> expansion{};    // X0 X0 X1 X2 (X0 twice)
  std::array<std::string, 16> symbols;         // symbol font keys "123456789:;<=>()"
  // Plain variant (language-marked text).
  std::string joinAfter, joinBefore, transparent;
  std::string fourForms;                       // letters of four forms
  std::vector<std::string> fourFormGlyphs;     // final, medial, initial
  std::string twoForms, twoFormGlyphs;         // the form before a joining letter
  std::string finalList, finalGlyphs;          // the form after a joining letter
  std::string plainDrop;                       // 4
  std::string plainPartners;                   // the alefs after the lam code
  std::array<std::string, 2> plainPairGlyphs;  // lam-alef, by joined before
  unsigned char plainLam = 0;
  ConvStringTable plain{};                     // export: glyph -> unshaped codes

  // Export, code 55.
  std::string doubling;                        // 2: written twice
  std::string fillerList;                      // 31: followed by the filler byte
  unsigned char filler = 0xE4;
  std::string docMarks;                        // 3: mark codes written after 0xD8
  std::string exportPartners;                  // 3: alef glyphs after the lead lam
  unsigned char exportLead = 0;                // the storage lam of the ligature rule
};

const ZarTables& TablesZar();
