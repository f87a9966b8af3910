#pragma once
// The external encodings of the notepad's file types 4098, 4099, 4101 to
// 4104 and 4109. None of them is a published encoding: each is our own
// layout (docs/legacy-encodings.md), computed from the glyph encoding's
// master table, so that every export and its import are inverse on every
// glyph the format can carry.
//
// The visual layouts (4098, 4101, 4102, 4103, 4104) have one byte per
// shaped glyph, as the fonts of older word processors numbered them. The
// logical layouts of 4099 and 4109 are code page 1256 with a joiner and
// rules of their own; they use the code page's tables (runtimetables.h).

#include "convert/convlist.h"
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convcall.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

namespace conv {

struct ExtEncoding {
  ConvMainTable out{};  // glyph -> external byte
  ConvMainTable in{};   // external byte -> glyph
  ConvList marks;       // storage marks
  ConvList markCodes;   // their external bytes
  // Free codes of the layout, for the rules of the converters.
  unsigned char stroke = 0;                   // extension stroke after a split glyph (dropped on import)
  unsigned char stroke2 = 0;                  // a second stroke, dropped on import
  std::array<unsigned char, 4> alternates{};  // second codes of the form list
  std::array<unsigned char, 2> pairCodes{};   // one code for two glyphs
  ConvList formGlyphs;                        // 4 glyphs with an alternate code after a joining glyph
  ConvList splitGlyphs;                       // 11 glyphs written with an extension code after them
  ConvList splitCodes;                        // parallel: the stroke or the second stroke
  ConvList joinNext;                          // glyphs that connect to the glyph after them
  ConvList pairLeads, pairSeconds;            // the two glyphs of each pair code
  ConvList threeCodes;                        // the isolated codes of kThreeLetters
  // File type 4101: bytes its import gives fixed roles.
  unsigned char pairGlyphCode = 0;    // lam and kashida in one byte (0x8A)
  unsigned char pairSecondGlyph = 0;  // the kashida written after it
};

// The layout of a file type (4098..4104), or of a converter code that no
// file type names (its own visual layout).
const ExtEncoding& ExtTables(int fileTypeOrCode);

// The layout's external codes, or the storage glyphs, of `letters` in one
// contextual form: the parallel lists the visual-layout rules look up.
std::string ExtCodesOf(const ExtEncoding& e, std::u32string_view letters, glyph::GlyphForm form);
std::string StorageGlyphsOf(std::u32string_view letters, glyph::GlyphForm form);
// The layout's codes of a list of storage glyphs, in its order.
std::string ExtCodes(const ExtEncoding& e, std::string_view glyphs);

// The first `count` storage glyphs, in byte order, that join the glyph
// after them (JoinsNext) or take a join from the glyph before them
// (AcceptsJoin): the joining sets whose size a converter fixes.
std::string FirstJoiningGlyphs(std::size_t count);
std::string FirstJoinedGlyphs(std::size_t count);

// A code of a visual layout that stands for two glyphs.
struct ExtSplitCode {
  unsigned char code, first, second;
};
// The layout's codes that stand for two glyphs, in the order the split
// lists of the converters take them: seen, sheen, sad and dad drawn with a
// kashida (the alternate codes), lam with a final heh or meem (the pair
// codes), lam with an alef that carries a madda or a hamza (the codes of
// the lam-alef glyphs storage text never holds: it writes the lam and the
// alef).
std::vector<ExtSplitCode> ExtSplitCatalogue(const ExtEncoding& e);

// The three letters whose isolated code takes another form before a form
// byte of the layout (codes 65 to 68, 70, 71): keheh, gaf, yeh.
inline constexpr char32_t kThreeLetters[] = U"\u06A9\u06AF\u06CC";

// The alternative-code rule of codes 65, 67, 68 and the import 70: the
// isolated code of one of the three letters before the form byte 0x90 (or
// 0xA0 with `alsoA0`) is the letter's joining form. 1 when it applied, else
// 0 with nothing written.
int ConvAlternativeCode(const ExtEncoding& e, ConvCall& call, bool alsoA0);

}  // namespace conv
