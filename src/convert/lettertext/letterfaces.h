#pragma once
// Faces 10 and 11 of the letter-text converters (codes 48 and 49): the
// Quran faces that hold what face 9 lacks, Quranic signs, ornaments,
// positioned marks and letter ligatures. Both layouts are our own design:
// the print faces 10 and 11 that the project generates draw the print
// layout, like every print face, and no face draws these glyphs yet.
//
// A face's glyphs take the bytes from 0x21 on in the order of its enum
// below, the backslash 0x5C left out; the letter ligatures follow in the
// order of the ligature table (letterfaces.cpp). 0x5C itself is the tail of
// a final heh, which code 49 writes doubled so that the print reader does
// not take it for markup.

#include <cstddef>

namespace conv {

// Face 10, in byte order.
enum class F10 : int {
  // Ornaments: the numbered ayah sign, its digits 0-9, the ornate brackets.
  AyahEnd,
  Digit0,
  Digit9 = Digit0 + 9,
  ParenOpen,
  ParenClose,
  // The Quranic signs that letter-text letters stand for, by letter.
  SignB,
  SignC,
  SignD,
  SignE,
  SignJ,
  SignK,
  SignL,
  SignP,
  SignR,
  SignS,
  SignT,
  SignV,
  SignDollar,
  SignQuestion,
  SignAmp,
  SignAt,
  SignBang,
  SignBackslash,
  SignLess,
  SignDot,
  SignGreater,
  SignCaret,
  SignBacktick,
  // Small waw ('u'): alone, after a damma, joined, joined after a damma;
  // small high waw ('w'): alone, before a joining letter.
  SmallWaw,
  SmallWawAfterDamma,
  SmallWawJoined,
  SmallWawJoinedAfterDamma,
  SmallHighWaw,
  SmallHighWawJoined,
  // Keheh with a swash, the variant '1' asks for: unjoined, joined.
  KehehSwash,
  KehehSwashJoined,
  // Code 48: yeh barree ('2' before a final yeh), the keheh that begins the
  // kaf-lam-alef ligature, keheh with alef, lam, free lam, meem, yeh
  // (unjoined, then joined), and meem-jeem.
  YehBarree,
  YehBarreeJoined,
  KehehLigatureStart,
  KehehWith0,
  KehehWith4 = KehehWith0 + 4,
  KehehJoinedWith0,
  KehehJoinedWith4 = KehehJoinedWith0 + 4,
  MeemJeem,
  // Code 49: marks placed on a tall stem and on a hamza (17 each, in the
  // order of the mark bytes), tanween staggered at a word end, and the
  // other fixed glyphs of its rules.
  StemMark0,
  StemMark16 = StemMark0 + 16,
  HamzaMark0,
  HamzaMark16 = HamzaMark0 + 16,
  ShaddaLamAlef,
  FathatanStaggered,
  DammatanStaggered,
  ShaddaOverTanween,
  StemKashida,
  StemDammaLam,
  StemDamma,
  HamzaTanween0,
  HamzaTanween3 = HamzaTanween0 + 3,
  HamzaShadda,
  KasraUnderWord,
  FathaOverWord,
  WordStroke,
  LamNoonJoin,
  NoonEnd,
  SmallHighMeem,
  RubElHizb,
  Sajda,
  SajdaTail,
  HehLoop,
  SignO,
  SignOOnLetter,
  SignY,
  StemShaddaKashida,
  JeemUnderLam,
  HahUnderLam,
  KhahUnderLam,
  MeemAfterLam,
  KehehMarkKashida,
  WawSalat,
  DaggerAlefOnMaksura,
  DaggerAlefMark,
  SukunMark,
  YehJeemShadda,
  NoonKhahSukun,
  Tanween0,
  Tanween11 = Tanween0 + 11,
  Count
};

// Face 11 (code 49 only), in byte order.
enum class F11 : int {
  // Digits of the number ornament: one set for a one-digit number, two for
  // a two-digit one (last digit, first digit), three for a three-digit one
  // (last, middle, first); the glyph of a digit is its set's base plus the
  // digit.
  One0,
  Two0 = One0 + 10,
  TwoFirst0 = Two0 + 10,
  Three0 = TwoFirst0 + 10,
  ThreeMiddle0 = Three0 + 10,
  ThreeFirst0 = ThreeMiddle0 + 10,
  // Marks over a ligature (17, in the order of the mark bytes).
  Mark0 = ThreeFirst0 + 10,
  Mark16 = Mark0 + 16,
  // The kaf-lam-alef ligature's keheh, yeh barree, keheh with alef, free
  // lam, meem, yeh, heh (unjoined, then joined).
  KehehLigatureStart,
  YehBarree,
  YehBarreeJoined,
  KehehWith0,
  KehehWith4 = KehehWith0 + 4,
  KehehJoinedWith0,
  KehehJoinedWith4 = KehehJoinedWith0 + 4,
  Count
};

// The backslash byte of faces 10 and 11: the tail of a final heh.
inline constexpr unsigned char kHehTail = 0x5C;

// The byte of the glyph at `index` of a face's order.
constexpr unsigned char FaceByte(int index) {
  const int b = 0x21 + index;
  return static_cast<unsigned char>(b >= 0x5C ? b + 1 : b);
}
constexpr unsigned char Face10(F10 g, int plus = 0) { return FaceByte(static_cast<int>(g) + plus); }
constexpr unsigned char Face11(F11 g, int plus = 0) { return FaceByte(static_cast<int>(g) + plus); }

// The face-10 glyph of a sign letter of letter text (one of
// "bcdejklprstv$?&@!\\<", the order of SignB on); 0 for any other byte.
unsigned char SignGlyph(unsigned char letter);

// A letter of letter text followed by a key letter, as one ligature glyph.
enum class LetterFace { Ten = 10, Eleven = 11 };
struct LigatureGlyph {
  LetterFace face;
  unsigned char glyph;
};

// The ligature of `letter` and `key` (letter-text bytes), joined to the
// letter before it or not; nullptr when the faces have none.
const LigatureGlyph* FindLigature(unsigned char letter, unsigned char key, bool joined);

// How many glyphs each face holds, the ligatures included (for the layout
// test: every byte must stay below 256).
std::size_t FaceGlyphCount(LetterFace face);

}  // namespace conv
