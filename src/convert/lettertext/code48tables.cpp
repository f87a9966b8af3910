/*
 * Builds the byte lists and glyph codes that the rules of code 48 look up, taking input bytes and
 * glyphs from the shared letter tables. The result is a function-local static: the first call
 * builds it and later calls return the same constant object. Several lists are parallel or used by
 * position, so the order of their entries is part of the data.
 */
#include "convert/lettertext/code48tables.h"

#include "convert/glyphtablesource.h"
#include "convert/lettertext/lettertables.h"

namespace conv {

using convtables::Add;
using convtables::List;

const Code48Tables& Tables48() {
  static const Code48Tables t = [] {
    using namespace letters;
    using F = GlyphForm;
    const LetterTables& lt = LetterText();
    Code48Tables x;
    const unsigned char hamzaBelow = In(kHamzaBelow);
    for (const char m : lt.marks) {
      const auto b = static_cast<unsigned char>(m);
      // Hamza below gets no index, so it is never composed with another mark; the plain step
      // writes it with a filler of its own.
      if (b == hamzaBelow) continue;
      x.markList.push_back(m);
      Add(x.markGlyphs, lt.face9[b]);
    }
    for (const char m : kMarkLetters) {
      x.markList.push_back(m);
      Add(x.markGlyphs, MarkLetterGlyph(static_cast<unsigned char>(m)));
    }
    // Marks that stand between letters take a kashida after them.
    x.kashida = In(kTatweel);
    const unsigned char roomy[] = {In(kSuperscriptAlef), In(kMaddah), 'y'};
    // Has to be set before the loop below, which searches it to decide which marks write one
    // glyph.
    x.stackSecond = {static_cast<char>(In(kMaddah)), static_cast<char>(In(kShadda, F::None, kDamma))};
    for (const char m : x.markList) {
      const auto b = static_cast<unsigned char>(m);
      const bool extra = b == roomy[0] || b == roomy[1] || b == roomy[2];
      x.markExtras.push_back(static_cast<char>(extra ? Out(kTatweel) : 0));
      // 'y' writes a kashida first and the stackSecond marks a filler first. Leaving them out of
      // oneGlyphMarks keeps the two-byte back-up of LamBeforeLetter correct.
      const bool two = b == 'y' || x.stackSecond.find(m) != std::string::npos;
      if (!two) x.oneGlyphMarks.push_back(m);
    }
    x.filler = Out(kZwnj);
    x.joiners = lt.joiners;
    x.transparent = lt.transparent;

    x.lam = In(kLam, kConn);
    x.lamFree = In(kLam, kFree);
    // The two arrays run in parallel. Entry 0, alef with madda, uses the ligature of the plain
    // alef, and LamLigature adds firstFollowerTail when it finds index 0; moving the entry would
    // put the madda on another alef.
    const char32_t alefs[] = {kAlefMadda, kAlefHamza, kAlefHamzaBelow};
    const char32_t drawn[] = {kAlef, kAlefHamza, kAlefHamzaBelow};  // the madda is written apart
    for (int i = 0; i < 3; ++i) {
      Add(x.followers, In(alefs[i], kFree));
      x.followerLigatures[static_cast<std::size_t>(i)] = {Out(kLam, F::Isol, drawn[i]), Out(kLam, F::Fina, drawn[i])};
    }
    x.firstFollowerTail = Out(kMaddah);
    x.alefFinal = In(kAlef, kFree);
    x.lamAlef = {Out(kLam, F::Isol, kAlef), Out(kLam, F::Fina, kAlef)};
    x.lamForms = {Out(kLam, F::Init), Out(kLam, F::Medi)};
    x.lamFreeForms = {Out(kLam, F::Isol), Out(kLam, F::Fina)};
    x.lamBreakers = {static_cast<char>(In(kZwnj)), 'a'};

    x.carriedMark = In(kFathatan);
    x.carriedGlyph = Out(kFathatan);
    x.superscriptAlef = In(kSuperscriptAlef);
    x.hehFinal = In(kHeh, F::Fina);
    // The order sets the back-up in WordLigature, which is the index + 2: damma gives 2, madda 3.
    x.ligatureMarks = {static_cast<char>(In(kDamma)), static_cast<char>(In(kMaddah))};
    x.wordLigature = {Out(kAllah), face9::kAllahJoined};
    x.hehFinalGlyph = Out(kHeh, F::Fina);
    x.meemFree = In(kMeem, kFree);
    x.meemFinalGlyph = Out(kMeem, F::Fina);
    x.noonFree = In(kNoon, kFree);
    x.noonFinalGlyph = Out(kNoon, F::Fina);
    x.d3 = In(kYehHamza, F::Isol);
    x.d3Forms = {Out(kYehHamza, F::Isol), Out(kYehHamza, F::Fina)};
    x.kasratan = In(kKasratan);
    x.tehMarbutas = {static_cast<char>(In(kTehMarbuta, F::Fina)), static_cast<char>(In(kTehMarbuta, F::Isol))};
    x.iqlabKasratan = {Out(kKasra), face9::kSmallHighMeem};
    x.d2 = In(kYeh, kFree);
    x.d1 = In(kKeheh, kConn);
    // The index is added to a face-10 base glyph, so these five must stay in the order of the
    // glyphs there.
    x.d1Keys = List({In(kAlef, kFree), In(kLam, kConn), In(kLam, kFree), In(kMeem, kFree), In(kYeh, kFree)});
    for (const char32_t cp : {kAlef, kDal, kThal, kReh, kZain, kJeh, kWaw}) Add(x.nonJoiners, In(cp, kFree));
    Add(x.nonJoiners, In(kAlef, F::Isol));
    x.meem = In(kMeem, kConn);
    x.jeem = In(kJeem, kConn);
    x.familyKeys = List({In(kJeem, kConn), In(kHah, kConn), In(kKhah, kConn), In(kYeh, kFree), In(kAlefMaksura, kFree),
                         In(kReh, kFree), In(kZain, kFree), In(kNoon, kConn), In(kHeh, kFree)});
    x.lamKeys = List({In(kJeem, kConn), In(kHah, kConn), In(kMeem, kConn)});
    x.damma = In(kDamma);
    // Each letter adds one byte to twoForm and two glyphs to twoForms, unjoined first, which is
    // what the index 2 * w + flag expects.
    for (const char32_t cp : {kWaw, kWawHamza}) {
      Add(x.twoForm, In(cp, kFree));
      Add(x.twoForms, Out(cp, F::Isol));
      Add(x.twoForms, Out(cp, F::Fina));
    }
    x.dammaGlyph = Out(kDamma);
    x.singleMarks =
        List({In(kKasratan), In(kShadda), In(kSukun), In(kShadda, F::None, kFatha), In(kShadda, F::None, kKasra)});
    x.hamzaBelow = hamzaBelow;
    x.hamzaBelowGlyph = Out(kHamzaBelow);
    // These two are fixed byte values, not looked up through In, and each is drawn with a pair of
    // glyphs.
    x.hehInit = 0x80;
    x.alefMaddaIsol = 0x81;
    x.hehInitGlyphs = {Out(kHeh, F::Init), Out(kTatweel)};
    x.alefMaddaGlyphs = {Out(kAlef, F::Isol), Out(kMaddah)};
    x.zwnj = Out(kZwnj);
    x.comma = Out(kArabicComma);
    x.hamza = Out(kHamza);
    x.hehIsol = In(kHeh, F::Isol);
    x.hehInitGlyph = Out(kHeh, F::Init);
    x.fehForms = {Out(kFeh, F::Init), Out(kFeh, F::Medi)};
    for (const char32_t cp : {kMeem, kNoon, kYeh}) Add(x.hamzaFollowers, In(cp, kFree));
    return x;
  }();
  return t;
}

}  // namespace conv
