/*
 * Builds the lookup tables for letter text once, on first use, and picks glyphs from them.
 * LetterText starts from the tables of code 46 and adds sets derived from the glyph master rows,
 * with In giving storage bytes and Out print bytes. PlainFace9 and ThreeFormGlyph then work by
 * position: the index of a byte in one list selects the entry in another, so paired lists must be
 * filled in the same order.
 */
#include "convert/lettertext/lettertables.h"

#include <array>

#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"

namespace conv {

using convtables::Add;

namespace letters {

unsigned char In(char32_t cp, GlyphForm form, char32_t cp2) {
  return static_cast<unsigned char>(convtables::Storage(cp, form, cp2));
}

unsigned char Out(char32_t cp, GlyphForm form, char32_t cp2) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    // The first fitting row wins. Alias and Arabic-reading rows are passed over, and a row without
    // a print byte lets the search go on.
    if (r.cp == cp && r.cp2 == cp2 && r.form == form && r.printByte() > 0 && r.role != glyph::GlyphRole::Alias &&
        r.role != glyph::GlyphRole::ArabicReading) {
      return static_cast<unsigned char>(r.printByte());
    }
  }
  return 0;
}

}  // namespace letters

const LetterTables& LetterText() {
  static const LetterTables t = [] {
    using namespace letters;
    LetterTables x;
    const Code46Tables& print = Tables46();
    x.face9 = print.main;
    x.joinedList = print.joinedList;
    x.joinedForms = print.joinedForms;
    x.marks = print.markSet;
    x.joiningSet = print.joiningList + "efhimnoquxyz#.;<>^";
    // Below 0x80 only the flag signs become joiners; 'h' or 'z', for instance, stay in the joining
    // set alone.
    for (const char b : x.joiningSet) {
      const auto u = static_cast<unsigned char>(b);
      if (u >= 0x80 || ConvInList(kJoiningFlagSigns, u)) x.joiners.push_back(b);
    }
    for (const char32_t cp : {kTah, kZah}) {
      Add(x.threeForm, In(cp, GlyphForm::Isol));
      // ThreeFormGlyph relies on this order: final 0, medial 1, initial 2.
      for (const GlyphForm f : {GlyphForm::Fina, GlyphForm::Medi, GlyphForm::Init}) Add(x.threeForms, Out(cp, f));
    }
    for (int g = 0x80; g < 256; ++g) {
      const auto b = static_cast<std::uint8_t>(g);
      if (glyph::AcceptsJoin(b)) Add(x.followers, g);
      if (glyph::IsStorageLetter(b)) Add(x.letters, g);
    }
    x.thirdPlace = std::string(kMarkLetters);
    x.transparent = x.marks + x.thirdPlace;
    return x;
  }();
  return t;
}

unsigned char MarkLetterGlyph(unsigned char letter) {
  using namespace letters;
  // In the order of kMarkLetters.
  static const std::array<unsigned char, kMarkLetters.size()> glyphs = {
      face9::kSmallHighMeem, Out(kHamzaBelow), face9::kSmallHighNoon, face9::kSmallHighQaf,
      face9::kSmallHighDots, face9::kSmallYeh, Out(kMaddah)};
  const int i = FindListIndex(kMarkLetters, letter);
  return i < 0 ? 0 : glyphs[static_cast<std::size_t>(i)];
}

unsigned char PlainFace9(unsigned char c, bool joined) {
  const LetterTables& t = LetterText();
  const int j = FindListIndex(t.joinedList, c);
  if (joined && j >= 0) return ConvParallelEntry(t.joinedForms, j);
  return t.face9[c];
}

unsigned char ThreeFormGlyph(unsigned char c, unsigned char n1, unsigned char n2, unsigned char n3, bool joined) {
  const LetterTables& t = LetterText();
  const int letter = FindListIndex(t.threeForm, c);
  if (letter < 0) return 0;
  auto follower = [&](unsigned char b) { return ConvInList(t.followers, b); };
  auto see = [&](unsigned char b) { return ConvInList(t.transparent, b); };
  // The follower may stand directly next, behind one transparent byte, or behind two when the
  // second is a mark letter.
  const bool forward = (follower(n1) && !see(n1)) || (see(n1) && follower(n2)) ||
                       (see(n1) && ConvInList(t.thirdPlace, n2) && follower(n3));
  // Zah has index 1, so joined on both sides it takes entry 3 * 1 + 1 = 4, its medial form; -1
  // means it stands alone.
  const int form = forward ? (joined ? 1 : 2) : (joined ? 0 : -1);
  return form < 0 ? 0 : ConvParallelEntry(t.threeForms, 3 * letter + form);
}

}  // namespace conv
