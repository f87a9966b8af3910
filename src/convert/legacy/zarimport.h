#pragma once
// Import of Zarnegar text into glyph text (code 90): the document variant
// for the body of a "ZARNEGAR" document, the plain variant for
// language-marked text ("/Far/" ... "/Lat/" run "/Far/"), and the steps
// the other Zarnegar imports (codes 87 to 93) share with it.

#include <string>
#include <string_view>
#include <vector>

#include "convert/convcall.h"

namespace conv {

// Document body. The state word is the font mode (nonzero: Latin font);
// the shared kind-3 flag is the direction flag, the symbol-font flag
// selects the symbol phrases. Returns 0 after writing a Latin run that C
// ended.
int ConvImpZarDocChar90(ConvCall& call);
// Language-marked text: letters stored unshaped take their forms here.
int ConvImpZarTextChar90(ConvCall& call);
// The dispatch of code 90 by the document flag.
int ConvImpZarChar90(ConvCall& call);
// A Latin run the document variant still holds, written reversed (nothing
// when none is held).
void ConvImpZarFlushRun(std::string& out, SharedState& shared);

// Steps the Zarnegar imports of codes 87 to 93 share.
enum class ZarSymbols { Phrases, Glyphs };
// The symbol font's key at C: a phrase (or one glyph); 0 when C is no key.
int ZarSymbol(unsigned char c, std::string& out, ZarSymbols kind);
// Collects a Latin run while the font mode is nonzero, or writes the held
// run that C ends (result 0); -1 when neither applies.
int ZarCollectLatin(ConvCall& call, bool endsRun);
// The "/Lat/" and "/Far/" markers and the Latin text between them; -1
// outside both.
int ZarPlainMarkers(ConvCall& call);

// The steps of every plain variant, around the code's own rules.
struct ZarPlainContext {
  bool after = false;   // the letter after joins this one
  bool before = false;  // the letter before joins this one
};
using ZarOwnRules = int (*)(ConvCall& call, const ZarPlainContext& context);
struct ZarPlainRules {
  std::string_view drop;
  bool dropMarks = false;              // the transparent set is dropped too
  bool dropFillerAfterLetter = false;  // code 90: 0x8B after a byte of 0x41 or above
  ZarOwnRules own = nullptr;
  std::string_view fourForms;
  const std::vector<std::string>* fourFormGlyphs = nullptr;  // per letter: final, medial, initial
  std::string_view twoForms, twoFormGlyphs;
  // Codes 87, 89, 92: letters written with a suffix glyph when no joining
  // letter follows.
  std::string_view suffixH, suffixI;
  unsigned char suffixHGlyph = 0, suffixIGlyph = 0;
  bool copyBytes = false;  // code 88: no table, the byte itself
};
int ZarPlainRead(ConvCall& call, const ZarPlainRules& rules);

}  // namespace conv
