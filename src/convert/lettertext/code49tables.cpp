/*
 * Builds the lookup tables that the steps of code 49 read, and turns a mark byte into its glyph in
 * face 10 or 11. The base table, the marks and the letter classes are copied from LetterText();
 * the rest is put together by role, In() giving letter-text bytes to compare input with and Out()
 * giving face-9 glyphs to write. Several lists run in pairs, so a position found in one selects
 * from the other. The mark functions at the end rely on the order of the marks list.
 */
#include "convert/lettertext/code49tables.h"

#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/lettertext/letterfaces.h"
#include "convert/lettertext/lettertables.h"

namespace conv {

using convtables::Add;
using convtables::List;

// The table is built on the first call and shared, read-only, from then on. Code run by the
// initializer must not call Tables49() or the mark functions below, since that would re-enter a
// static still being initialized.
const Code49Tables& Tables49() {
  static const Code49Tables t = [] {
    using namespace letters;
    using F = GlyphForm;
    const LetterTables& lt = LetterText();
    Code49Tables x;
    // A copy, so the two entries replaced next leave the shared letter table as it is. They must
    // follow this line or the copy would overwrite them.
    x.face9 = lt.face9;
    x.face9['&'] = Out(kWaw, F::Isol);  // "and"
    x.face9['*'] = '#';
    // The order counts as well as the content: a mark's index here is its offset into the mark
    // glyphs of faces 10 and 11.
    x.marks = lt.marks;
    x.lamMarks = List({In(kMaddah), In(kHamzaAbove), In(kHamzaBelow)});
    // Keeps the order of marks and drops the three a lam carries: 17 less 3 leaves 14. Both lists
    // must be filled before this loop.
    for (const char m : x.marks) {
      if (x.lamMarks.find(m) == std::string::npos) x.markList.push_back(m);
    }
    x.joiners = lt.joiners;
    x.transparent = lt.transparent;
    x.letters = lt.letters;

    x.lam = In(kLam, kConn);
    x.lamFree = In(kLam, kFree);
    x.shadda = In(kShadda);
    x.fatha = In(kFatha);
    x.damma = In(kDamma);
    x.kasra = In(kKasra);
    x.lamForms = {Out(kLam, F::Init), Out(kLam, F::Medi)};
    x.kashida = Out(kTatweel);
    x.zwnj = Out(kZwnj);

    x.lamAlefs = List({In(kLam, F::Isol, kAlef), In(kLam, F::Isol, kAlefMadda), In(kLam, F::Isol, kAlefHamza),
                       In(kLam, F::Isol, kAlefHamzaBelow)});
    x.tanweens = List({In(kFathatan), In(kShadda, F::None, kFathatan), In(kDammatan), In(kShadda, F::None, kDammatan)});
    x.tanweenEnds = List({In(kAlefMaksura, F::Isol), In(kAlefMaksura, kFree), In(kTehMarbuta, F::Isol),
                          In(kTehMarbuta, kFree), In(kHamza)});
    x.keheh = In(kKeheh, kConn);
    x.yehHamza = In(kYehHamza, F::Isol);
    x.hamzaCarriers = List({In(kWawHamza, kFree), In(kYehHamza, kFree)});
    // Reuses yehHamza and hamzaCarriers, so those are set first; moved above them, this list would
    // take in a zero byte and miss the carriers.
    x.hamzaLetters = List({In(kHamza), x.yehHamza, In(kKhah, kConn)}) + x.hamzaCarriers;
    x.tanweenTails = List({In(kTehMarbuta, F::Isol), In(kTehMarbuta, kFree)});
    x.tallLetters = List({x.lam, x.lamFree, In(kGaf, kConn), In(kGaf, kFree)});
    x.shaddaGlyph = Out(kShadda);

    x.alefs = List({In(kAlefMadda, kFree), In(kAlefHamza, kFree), In(kAlefHamzaBelow, kFree)});
    // Not lam before an alef: rule 8 takes keheh, a mark and that lam.
    x.kehehKeys = List({In(kAlef, kFree), In(kLam, kFree), In(kMeem, kFree), In(kYeh, kFree), In(kHeh, F::Fina)});
    x.superscriptAlef = In(kSuperscriptAlef);
    x.hehFinal = In(kHeh, F::Fina);
    x.wordLigature = {Out(kAllah), face9::kAllahJoined};
    x.yehFinal = In(kYeh, kFree);
    x.splitTanweens = List({In(kFathatan), In(kKasratan)});
    // Same order as splitTanweens: fathatan, at 0, gives fatha and the small noon; kasratan, at 1,
    // gives kasra and the small noon.
    x.splitTanweenGlyphs = {{{Out(kFatha), face9::kSmallHighNoon}, {Out(kKasra), face9::kSmallHighNoon}}};
    x.hehFinalGlyph = Out(kHeh, F::Fina);
    x.noonFree = In(kNoon, kFree);
    x.hamzaGlyph = Out(kHamza);
    x.hamzaSeat = Out(kYehHamza, F::Medi);
    x.hehIsol = In(kHeh, F::Isol);
    x.hehInitGlyph = Out(kHeh, F::Init);
    x.fehForms = {Out(kFeh, F::Init), Out(kFeh, F::Medi)};
    x.fullLetters = {Out(kHamza), Out(kAlefMadda, F::Isol), Out(kNoon, F::Isol), Out(kQaf, F::Isol)};
    // Not the final heh: lam and heh are family 18's ligature.
    for (const char32_t cp : {kMeem, kYeh, kAlefMaksura}) {
      // Letter and final glyph are added in the same turn, which keeps the two lists in step: meem
      // comes first in both.
      Add(x.lamFinals, In(cp, kFree));
      Add(x.lamFinalGlyphs, Out(cp, F::Fina));
    }
    x.yehHamzaForms = {Out(kYehHamza, F::Isol), Out(kYehHamza, F::Fina)};
    x.underLam = List({In(kJeem, kConn), In(kHah, kConn), In(kKhah, kConn)});
    x.afterLam = List({In(kMeem, kConn)});
    x.waw = In(kWaw, kFree);
    x.maksura = In(kAlefMaksura, kFree);
    x.maksuraForms = {Out(kAlefMaksura, F::Isol), Out(kAlefMaksura, F::Fina)};
    x.seatedMarks = List({In(kSuperscriptAlef), In(kSukun)});
    x.placedMarks = List({In(kDammatan), In(kKasratan), In(kShadda, F::None, kFatha), In(kShadda, F::None, kDamma),
                          In(kShadda, F::None, kKasra), In(kShadda, F::None, kDammatan)});
    for (const char32_t cp : {kReh, kZain, kJeh, kWaw, kNoon, kYeh, kMeem}) Add(x.descenders, In(cp, kFree));

    x.maksuras = List({In(kAlefMaksura, F::Isol), x.maksura});
    x.bareAlefs = List({In(kAlef, F::Isol), In(kAlef, kFree)});
    x.superscriptAlefGlyph = Out(kSuperscriptAlef);
    x.setBackMarks = List({In(kFathatan), In(kShadda, F::None, kFathatan)});
    // Paired by position with setBackMarks, so a mark added to one list needs its glyph at the
    // same place in the other.
    x.setBackGlyphs = List({face9::kFathatanSetBack, face9::kShaddaFathatanSetBack});
    x.maddaAlefs = List({In(kAlefMadda, F::Isol), In(kAlefMadda, kFree)});
    // Isolated then final, the order of maddaAlefs, with the madda itself left to maddahGlyph.
    x.maddaAlefForms = {Out(kAlef, F::Isol), Out(kAlef, F::Fina)};
    x.maddahGlyph = Out(kMaddah);
    // Letters with a hamza, written as their seat and the hamza mark.
    const struct {
      // The letter as read, cp in form, then the seat that replaces it and the hamza that goes
      // with that seat.
      char32_t cp;
      GlyphForm form;
      char32_t base;
      GlyphForm baseForm;
      char32_t mark;
    } seats[] = {
        {kAlefHamza, F::Isol, kAlef, F::Isol, kHamzaAbove},
        {kAlefHamza, kFree, kAlef, kFree, kHamzaAbove},
        {kAlefHamzaBelow, F::Isol, kAlef, F::Isol, kHamzaBelow},
        {kAlefHamzaBelow, kFree, kAlef, kFree, kHamzaBelow},
        {kWawHamza, kFree, kWaw, kFree, kHamzaAbove},
        {kYehHamza, kFree, kAlefMaksura, kFree, kHamzaAbove},
        {kYehHamza, F::Isol, kAlefMaksura, F::Isol, kHamzaAbove},
    };
    for (const auto& s : seats) {
      // A row feeds all three lists, so the order of seats is their common order. A waw with
      // hamza, for example, gives the waw as base and the hamza above as mark glyph.
      Add(x.hamzaAlefs, In(s.cp, s.form));
      Add(x.hamzaBases, In(s.base, s.baseForm));
      Add(x.hamzaMarkGlyphs, Out(s.mark));
    }
    return x;
  }();
  return t;
}

// The mark must be in marks, as the index is used unchecked; KeyFamilies49 tests that before it
// calls. The mark at index 3 gets the glyph three after StemMark0.
unsigned char StemMark49(unsigned char mark) { return Face10(F10::StemMark0, FindListIndex(Tables49().marks, mark)); }
unsigned char HamzaMark49(unsigned char mark) { return Face10(F10::HamzaMark0, FindListIndex(Tables49().marks, mark)); }
// A face-11 byte, unlike the two above, so it belongs in a run of face 11.
unsigned char LigatureMark49(unsigned char mark) { return Face11(F11::Mark0, FindListIndex(Tables49().marks, mark)); }

}  // namespace conv
