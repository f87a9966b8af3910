/*
 * Checks how code 49 turns one-byte letter text into print-face text, in its string form and its
 * file form. Inputs are joined from the ready-made bytes in Letters, and most rows go through
 * Check, which converts each one with a new state. Face-9 glyphs stand bare in the output, while
 * glyphs of faces 10 and 11 sit between a face selection and the return to face 9. Expected bytes
 * come from the In, Out, Face10, Face11 and FindLigature lookups instead of literals, so a glyph
 * value changed in those tables changes the expectation with it. The number that opens a row name
 * is local to its test: 4 in the marks test and 4 in the key test are different cases.
 */
#include "convert/lettertext/code49.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/kxconvrt.h"
#include "convert/glyphtext_test_helpers.h"
#include "letter_test_helpers.h"

namespace conv {

using namespace lettertest;

namespace {

// The three helpers look up the same mark byte in different tables, depending on what carries it.
// The rows below use Stem and OnHamza inside face 10 and OnLigature inside face 11, so swapping
// one for another needs the matching face too. Only the first byte is read, and the cast to
// unsigned char keeps bytes above 0x7F from turning negative.
std::string Stem(const std::string& mark) { return B(StemMark49(static_cast<unsigned char>(mark[0]))); }
std::string OnHamza(const std::string& mark) { return B(HamzaMark49(static_cast<unsigned char>(mark[0]))); }
std::string OnLigature(const std::string& mark) { return B(LigatureMark49(static_cast<unsigned char>(mark[0]))); }
std::string Run11(const std::string& glyphs) { return Run(11, glyphs); }

// Every expectation begins with the face-9 selection of the first step.
void Check(const std::vector<LetterCase>& cases) {
  // Conv49 makes a new SharedState for each row, so rows can be reordered or removed without
  // affecting one another.
  for (const LetterCase& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and c.what tells which one failed.
    // Because the start selection is added here, a row that expects an empty string still demands
    // "\FA9@", and a row that opens with a face-10 run really compares "\FA9@\FA10@...".
    EXPECT_LETTERS(Conv49(c.input), std::string(kStart49) + c.expected, c.what);
  }
}

}  // namespace

TEST(Code49, EdgeCases) {
  const Letters L;
  // Empty input yields nothing, not even the start selection, so this case cannot be a row of
  // Check. A character that is dropped, such as the paragraph mark below, does still bring the
  // selection out.
  EXPECT_EQ(Conv49(""), "");
  // Every conversion, not only the first of the run, begins with face 9.
  KxConverter& converter = KxConverter::Program();
  // Program() hands out the converter by reference and both calls go through it, unlike Conv49
  // with its new state per call. If the selection were remembered as already written, the second
  // of these equal assertions would fail.
  EXPECT_EQ(converter.Convert("a", 49), std::string(kStart49) + L.filler);
  EXPECT_EQ(converter.Convert("a", 49), std::string(kStart49) + L.filler);
  // ')' 1 2 3: the ayah sign, the ornament digits last first, a blank; a
  // fourth digit is converted normally.
  const std::string ornament =
      "\\FA11@" + T11(F11::Three0, 3) + T11(F11::ThreeMiddle0, 2) + T11(F11::ThreeFirst0, 1) + "\\FA9@ ";
  // The sign's own run returns to face 9 before the ornament opens face 11. Each digit position
  // has its own glyph base, to which the digit's value is added: 123 gives Three0 + 3, then
  // ThreeMiddle0 + 2, then ThreeFirst0 + 1.
  EXPECT_LETTERS(Conv49(")123"), std::string(kStart49) + Run10(T10(F10::AyahEnd)) + ornament, ")123");
  EXPECT_LETTERS(Conv49(")1234"), std::string(kStart49) + Run10(T10(F10::AyahEnd)) + ornament + "4", ")1234");
  // A backslash has several outcomes here. In "\Eb" no title is open, so it becomes the face-10
  // sign and 'E' stays a letter; "\fs5" goes through unchanged; and "\[" is read as two ordinary
  // characters, because only the file form knows verbatim blocks (see TheFileForm).
  Check({
      {"'(' is dropped", "a(b", L.filler + Run10(T10(F10::SignB))},
      {"a paragraph mark is dropped", "\xB1", ""},
      {"\\E without a title is a backslash and 'E'", "\\Eb",
       Run10(T10(F10::SignBackslash)) + "E" + Run10(T10(F10::SignB))},
      {"'#' arguments that are not valid", "a\\fs5", L.filler + "\\fs" + "5"},
      {"\\[ in a string is no verbatim block", "\\[a", Run10(T10(F10::SignBackslash)) + O(U'[') + L.filler},
  });
  // The face-9 selection is written just before the first converted character, so markup ahead of
  // it comes out first: "\ac" here and "\BE\BD" below. That order is why these cases spell out the
  // start instead of using Check. In the string form the end of the title adds a line break, which
  // the file form does not.
  EXPECT_LETTERS(Conv49("\\Ya\\E"), "\\ac" + std::string(kStart49) + L.filler + "\r\n", "title block");
  // Consecutive codes without arguments all pass.
  EXPECT_LETTERS(Conv49("\\BE\\BDa"), "\\BE\\BD" + std::string(kStart49) + L.filler, "codes in a row");
  // The word ligature after a kasra written as a one-glyph run backs up
  // over that run and the lam: 13 bytes.
  EXPECT_EQ(Run10("x").size() + 1, 13u);
  // By the time the word is recognised, the first lam and its kasra are already in the output. The
  // run is 6 bytes of "\FA10@", 1 glyph and 5 bytes of "\FA9@", and the lam adds 1, making 13. All
  // of it is replaced by the word glyph, and the kasra returns after it as a glyph of its own.
  // Backing up by a wrong count would leave part of a face selection behind.
  EXPECT_LETTERS(Conv49(Storage("لِلٰه")), std::string(kStart49) + O(kAllah) + Run10(T10(F10::KasraUnderWord)),
                 "13-byte back-up");
}

// One mark byte has several glyphs, and the letter before it decides which. Fatha, for example,
// takes the stem table and a kashida after lam, but the hamza table and no kashida after a hamza.
TEST(Code49, MarksPlacedByTheLetterBefore) {
  const Letters L;
  const std::string lamInit = O(kLam, F::Init), maksura = O(kAlefMaksura, F::Fina);
  // A combined shadda and tanween byte is split in the rows numbered 5: the staggered tanween
  // comes first, then the shadda, which is a plain face-9 glyph after the run on teh marbuta, a
  // raised one on alef maksura, and a face-10 glyph inside the run on a hamza. In the rows
  // numbered 25 the mark picks an even offset from Tanween0 (dammatan 0, kasratan 2, shadda with
  // fatha 4, up to 10), and the letter before can add 1: dammatan is 0 after beh and 1 after reh.
  Check({
      {"4: shadda on lam-alef", I(kLam, F::Isol, kAlef) + L.shadda,
       O(kLam, F::Isol, kAlef) + Run10(T10(F10::ShaddaLamAlef))},
      {"5: fathatan at a word end", L.maksura + L.fathatan, maksura + Run10(T10(F10::FathatanStaggered))},
      {"5: dammatan", L.maksura + L.dammatan, maksura + Run10(T10(F10::DammatanStaggered))},
      {"5: its shadda on a teh marbuta", L.tehMarbuta + L.shaddaFathatan,
       O(kTehMarbuta, F::Fina) + Run10(T10(F10::FathatanStaggered)) + O(kShadda)},
      {"5: its shadda raised", L.maksura + L.shaddaDammatan,
       maksura + Run10(T10(F10::DammatanStaggered)) + B(face9::kShaddaRaised)},
      {"5: its shadda in the run on a hamza", L.hamza + L.shaddaFathatan,
       O(kHamza) + Run10(T10(F10::FathatanStaggered) + T10(F10::ShaddaOverTanween))},
      {"6: a mark on a tall letter", L.lam + L.kasra + L.beh, lamInit + Run10(Stem(L.kasra)) + O(kBeh, F::Medi)},
      {"6: fatha adds a kashida", L.lam + L.fatha + L.beh,
       lamInit + Run10(Stem(L.fatha) + T10(F10::StemKashida)) + O(kBeh, F::Medi)},
      {"6: damma, by the letter", L.lam + L.damma + L.gaf + L.damma,
       lamInit + Run10(Stem(L.damma) + T10(F10::StemDammaLam)) + O(kGaf, F::Medi) +
           Run10(Stem(L.damma) + T10(F10::StemDamma))},
      {"7: a mark on a hamza", L.hamza + L.fatha, O(kHamza) + Run10(OnHamza(L.fatha))},
      {"7: a tanween on a carrier", L.wawHamza + L.fathatan,
       O(kWaw, F::Isol) + O(kHamzaAbove) + Run10(T10(F10::HamzaTanween0))},
      {"7: after key D, with its shadda", L.khah + L.shaddaFathatan,
       O(kKhah, F::Init) + Run10(T10(F10::HamzaTanween0, 1) + T10(F10::HamzaShadda))},
      {"24: superscript alef alone", L.sup, L.filler + Run10(T10(F10::DaggerAlefMark))},
      {"24: between joined letters on a kashida", L.beh + L.sup + L.behFree,
       O(kBeh, F::Init) + L.k + Run10(T10(F10::DaggerAlefMark)) + O(kBeh, F::Fina)},
      {"24: sukun", L.sukun, L.filler + Run10(T10(F10::SukunMark))},
      {"25: placed by the letter before", L.beh + L.dammatan + L.reh + L.dammatan,
       O(kBeh, F::Init) + Run10(T10(F10::Tanween0)) + O(kReh, F::Fina) + Run10(T10(F10::Tanween0, 1))},
      {"25: the six marks", L.kasratan + L.shaddaFatha + L.shaddaDamma + L.shaddaKasra + L.shaddaDammatan,
       Run10(T10(F10::Tanween0, 2)) + Run10(T10(F10::Tanween0, 4)) + Run10(T10(F10::Tanween0, 6)) +
           Run10(T10(F10::Tanween0, 8)) + Run10(T10(F10::Tanween0, 10))},
  });
}

// A digit before a letter asks for another shape, but it is not consumed in all rows. '2' vanishes
// in the rows numbered 10 and 19, and '1' in those numbered 21, whereas in the rows numbered 8 the
// '2' stays in the output even when the keheh ligature is formed.
TEST(Code49, LigaturesAndPrefixes) {
  const Letters L;
  const std::string behInit = O(kBeh, F::Init), lamInit = O(kLam, F::Init), lamMedi = O(kLam, F::Medi);
  const std::string allah = O(kAllah);
  // Four input bytes that become a single glyph. The row with a fatha uses word.substr(1) to put
  // the mark between the first lam and the rest.
  const std::string word = L.lam + L.lam + L.sup + L.heh;
  // Goes from face 11 straight to face 10 without passing through face 9, which Run cannot
  // express. The rows that use it must therefore add the closing "\FA9@" themselves.
  const std::string kaflam = "\\FA11@" + T11(F11::KehehLigatureStart) + "\\FA10@";
  // The back-up of 14 is the 13 of the kasra case plus one, since a fatha on lam also puts a
  // kashida glyph in its run. In the rows numbered 16 the mark is written after the final letter,
  // although it stands between the two in the input. '~' leaves no output of its own: after lam
  // and jeem it gives the medial lam with the jeem below, after lam and meem the lam stays
  // initial. The offset from KehehWith0 follows the second letter: alef 0, meem 2, yeh 3.
  Check({
      {"8: keheh, a mark, yeh with hamza", "2" + L.keheh + L.fatha + L.yehHamza + L.kasra,
       "2" + kaflam + Stem(L.fatha) + Stem(L.kasra) + "\\FA9@"},
      {"8: 'm' after them", "2" + L.keheh + L.fatha + L.yehHamza + L.kasra + "m",
       "2" + kaflam + Stem(L.fatha) + Stem(L.kasra) + T10(F10::SmallHighMeem) + "\\FA9@"},
      {"8: keheh, a mark, lam and an alef", "2" + L.keheh + L.fatha + L.lam + L.hamzaAlef,
       "2" + kaflam + Stem(L.fatha) + "\\FA9@"},
      {"8: not when the history byte joins", L.beh + "z2" + L.keheh + L.fatha + L.yehHamza + L.kasra,
       behInit + O(kYehHamza, F::Medi) + "2" + O(kKeheh, F::Medi) + O(kFatha) + O(kYehHamza, F::Fina) +
           Run10(OnHamza(L.kasra))},
      {"9: the word ligature", word, allah},
      {"9: joined", L.beh + word, behInit + B(face9::kAllahJoined)},
      {"9: 'm' two before clears the joining", L.beh + "m" + word, behInit + Run10(T10(F10::SmallHighMeem)) + allah},
      {"9: a fatha between, back-up 14", L.lam + L.fatha + word.substr(1),
       allah + Run10(T10(F10::FathaOverWord) + T10(F10::WordStroke))},
      {"10: '2' before a final yeh", "2" + L.yehFinal, Run11(T11(F11::YehBarree))},
      {"10: joined, its mark after the run", L.beh + "2" + L.yehFinal + L.damma,
       behInit + Run11(T11(F11::YehBarreeJoined)) + O(kDamma)},
      {"10: a tanween as a vowel and a small noon", "2" + L.yehFinal + L.fathatan,
       Run11(T11(F11::YehBarree)) + O(kFatha) + B(face9::kSmallHighNoon)},
      {"11: a marked lam before '\"' and heh", L.lam + L.hamzaAbove + "\"" + L.heh,
       lamInit + Run10(Stem(L.hamzaAbove)) + O(kHeh, F::Fina)},
      {"12: its final noon before 'a'", L.lam + L.hamzaAbove + L.noonFree + "a",
       lamInit + Run10(T10(F10::LamNoonJoin) + Stem(L.hamzaAbove) + T10(F10::NoonEnd))},
      {"16: lam and a final meem", L.lam + L.meemFree, lamInit + O(kMeem, F::Fina)},
      {"16: a mark between", L.lam + L.fatha + L.maksura, lamInit + O(kAlefMaksura, F::Fina) + Run10(Stem(L.fatha))},
      {"16: a shadda adds a kashida", L.lam + L.shadda + L.yehFinal,
       lamInit + O(kYeh, F::Fina) + Run10(Stem(L.shadda) + T10(F10::StemShaddaKashida))},
      {"17: yeh with hamza and its mark", L.yehHamza + L.kasra, O(kYehHamza, F::Isol) + Run10(OnHamza(L.kasra))},
      {"17: 'm' after the mark", L.beh + L.yehHamza + L.kasra + "m",
       behInit + O(kYehHamza, F::Fina) + Run10(OnHamza(L.kasra) + T10(F10::SmallHighMeem))},
      {"18: jeem under lam", L.lam + L.jeem + "~m",
       lamMedi + Run10(T10(F10::JeemUnderLam)) + Run10(T10(F10::SmallHighMeem))},
      {"18: meem after lam", L.lam + L.meem + "~", lamInit + Run10(T10(F10::MeemAfterLam))},
      {"19: keheh and alef", "2" + L.keheh + L.alefFinal, Run11(T11(F11::KehehWith0))},
      {"19: joined, keheh and heh", L.beh + "2" + L.keheh + L.heh, behInit + Run11(T11(F11::KehehJoinedWith0, 4))},
      {"19: a mark in face 10 between", "2" + L.keheh + L.fatha + L.meemFree,
       "\\FA11@" + T11(F11::KehehWith0, 2) + "\\FA10@" + Stem(L.fatha) + "\\FA9@"},
      {"19: a shadda after the run, a further mark", "2" + L.keheh + L.shadda + L.yehFinal + L.kasra,
       "\\FA11@" + T11(F11::KehehWith0, 3) + "\\FA9@" + O(kShadda) + O(kKasra)},
      {"21: '1' before keheh", "1" + L.keheh, Run10(T10(F10::KehehSwash))},
      {"21: joined, with a mark", L.beh + "1" + L.keheh + L.fatha,
       behInit + Run10(T10(F10::KehehSwashJoined) + Stem(L.fatha))},
      {"21: a shadda adds a kashida", "1" + L.keheh + L.shadda,
       Run10(T10(F10::KehehSwash) + Stem(L.shadda) + T10(F10::KehehMarkKashida))},
      {"22: waw with a superscript alef", Storage("وٰ"), Run10(T10(F10::WawSalat)) + O(kSuperscriptAlef)},
      {"23: alef maksura with a superscript alef", L.beh + L.maksura + L.sup,
       behInit + O(kAlefMaksura, F::Fina) + Run10(T10(F10::DaggerAlefOnMaksura)) + L.filler},
  });
}

// '1', a letter, an optional mark and a key letter ask for a ligature. The prefix disappears when
// the pair is handled, even where the letters are then set separately as in the joined row 13, and
// stays as a digit when there is no key, as before dal. The rows numbered 18 need no prefix. Lig
// finds the glyph but not its face, so each row states the face through Run10 or Run11.
TEST(Code49, KeyFamilies) {
  const Letters L;
  const std::string behInit = O(kBeh, F::Init);
  const std::string seen = I(kSeen, kConn);
  // A mark between the two letters can end up in different places: in a face-10 stretch entered
  // directly from face 11 (2), after the run in face 9 with a kashida (4), or inside the
  // ligature's own run (5, 7, 9, 12, 14). Some combinations have one glyph for letters and mark
  // together, such as yeh, shadda, jeem. Lam and meem after a joining letter still expect the
  // unjoined glyph, hence the false in that row.
  Check({
      {"1: meem, unjoined", "1" + L.beh + L.meem, Run11(Lig(L.beh, L.meem, false))},
      {"1: joined", L.beh + "1" + L.beh + L.meem, behInit + Run11(Lig(L.beh, L.meem, true))},
      {"2: a mark in a face-10 run", "1" + L.beh + L.fatha + L.meem,
       "\\FA11@" + Lig(L.beh, L.meem, false) + "\\FA10@" + Stem(L.fatha) + "\\FA9@"},
      {"2: the other table after noon", "1" + L.noon + L.fatha + L.meem,
       "\\FA11@" + Lig(L.noon, L.meem, false) + "\\FA10@" + OnHamza(L.fatha) + "\\FA9@"},
      {"3: lam and jeem, unjoined", "1" + L.lam + L.jeem, Run10(Lig(L.lam, L.jeem, false))},
      {"3: joined", L.beh + "1" + L.lam + L.jeem, behInit + Run11(Lig(L.lam, L.jeem, true))},
      {"3: joined, from the second list", L.beh + "1" + L.lam + L.meem, behInit + Run10(Lig(L.lam, L.meem, false))},
      {"4: a mark after the run", "1" + L.lam + L.fatha + L.meem, Run10(Lig(L.lam, L.meem, false)) + O(kFatha) + L.k},
      {"4: face 11 for yeh", "1" + L.lam + L.fatha + L.yeh, Run11(Lig(L.lam, L.yeh, false)) + O(kFatha) + L.k},
      {"5: joined, the mark in the run", L.beh + "1" + L.lam + L.fatha + L.khah,
       behInit + Run11(Lig(L.lam, L.khah, true) + OnLigature(L.fatha))},
      {"6: jeem", L.beh + "1" + L.beh + L.jeem, behInit + Run10(Lig(L.beh, L.jeem, true))},
      {"6: a mark after the key", L.beh + "1" + L.beh + L.jeem + L.kasra + "b",
       behInit + Run10(Lig(L.beh, L.jeem, true) + Stem(L.kasra)) + Run10(T10(F10::SignB))},
      {"7: a mark between", L.beh + "1" + L.teh + L.fatha + L.jeem,
       behInit + Run10(Lig(L.teh, L.jeem, true) + Stem(L.fatha))},
      {"7: yeh, shadda, jeem", L.beh + "1" + L.yeh + L.shadda + L.jeem, behInit + Run10(T10(F10::YehJeemShadda))},
      {"8: hah, joined", L.beh + "1" + L.beh + L.hah, behInit + Run10(Lig(L.beh, L.hah, true))},
      {"8: hah, unjoined", "1" + L.beh + L.hah, Run11(Lig(L.beh, L.hah, false))},
      {"9: hah with a mark", "1" + L.teh + L.fatha + L.hah, Run11(Lig(L.teh, L.hah, false) + OnLigature(L.fatha))},
      {"10: khah", L.beh + "1" + L.beh + L.khah, behInit + Run10(Lig(L.beh, L.khah, true))},
      {"10: noon, sukun, khah", L.beh + "1" + L.noon + L.sukun + L.khah, behInit + Run10(T10(F10::NoonKhahSukun))},
      {"11: a final yeh", "1" + L.beh + L.yehFinal, Run10(Lig(L.beh, L.yehFinal, false))},
      {"11: the seventh letter in face 11", "1" + seen + L.yehFinal, Run11(Lig(seen, L.yehFinal, false))},
      {"12: with a mark, joined", L.beh + "1" + L.beh + L.fatha + L.yehFinal,
       behInit + Run10(Lig(L.beh, L.yehFinal, true) + Stem(L.fatha))},
      {"13: alef maksura", "1" + L.beh + L.maksura, Run10(Lig(L.beh, L.maksura, false))},
      {"13: set, the prefix goes", L.beh + "1" + L.beh + L.maksura,
       behInit + O(kBeh, F::Medi) + O(kAlefMaksura, F::Fina)},
      {"14: reh with a mark", "1" + L.beh + L.fatha + L.reh, Run10(Lig(L.beh, L.reh, false) + Stem(L.fatha))},
      {"15: zain, face 11 for noon", "1" + L.noon + L.zain, Run11(Lig(L.noon, L.zain, false))},
      {"16: before noon", "1" + L.beh + L.noon, Run10(Lig(L.beh, L.noon, false))},
      {"16: meem before noon in face 11", "1" + L.meem + L.noon, Run11(Lig(L.meem, L.noon, false))},
      {"17: noon before a letter of its list", "1" + L.noon + L.teh, Run10(Lig(L.noon, L.teh, false))},
      {"18: beh and heh, without a prefix", Storage("به"), Run10(Lig(L.beh, L.heh, false))},
      {"18: joined", L.beh + L.beh + L.heh, behInit + Run10(Lig(L.beh, L.heh, true))},
      {"18: noon and heh: the heh's tail doubled", L.noon + L.heh, Run10(Lig(L.noon, L.heh, false) + "\\\\")},
      {"18: lam and heh in face 11, a mark between", L.lam + L.sup + L.heh,
       Run11(Lig(L.lam, L.heh, false) + OnLigature(L.sup))},
      {"18: the other key with a mark", L.beh + L.fatha + I(kHeh, F::Medi),
       Run10(Lig(L.beh, L.heh, false) + Stem(L.fatha))},
      {"no key: the prefix stays", "1" + L.dal, "1" + O(kDal, F::Isol)},
  });
}

// Latin letters and signs whose output depends on their neighbours. 'z' alone is a hamza, but
// after a joining beh it is a medial yeh with hamza, even when a fatha stands between them.
TEST(Code49, LettersWithOutputsOfTheirOwn) {
  const Letters L;
  const std::string& k = L.k;
  const std::string behInit = O(kBeh, F::Init);
  // In the last row the letter after 'x' or 'X' is expected as the input byte itself: L.beh, not a
  // beh glyph from O, and a plain 'b' where 'b' would otherwise become a face-10 sign.
  Check({
      {"13: 'a' '#' 'f' (after '#', which joins)", "a#f", L.filler + k + k + O(kFeh, F::Medi) + k},
      {"13: 'z' alone, after a joining letter, past a mark", "z" + L.beh + "z " + L.beh + L.fatha + "z",
       O(kHamza) + behInit + O(kYehHamza, F::Medi) + " " + behInit + O(kFatha) + O(kYehHamza, F::Medi)},
      {"13: 'm' '*'", "m*", Run10(T10(F10::SmallHighMeem)) + Run10(T10(F10::RubElHizb))},
      {"13: 'g' unjoined and joined", "g" + L.beh + "g",
       Run10(T10(F10::Sajda) + T10(F10::SajdaTail)) + behInit + k + Run10(T10(F10::Sajda)) + k},
      {"13: heh, a mark, ';'", L.hehIsol + L.fatha + ";", O(kHeh, F::Init) + Run10(Stem(L.fatha) + T10(F10::HehLoop))},
      {"15: heh and ';'", L.hehIsol + ";", O(kHeh, F::Init) + Run10(T10(F10::HehLoop))},
      {"14: small letters alone are written in full", "hinqx",
       O(kHamza) + O(kAlefMadda, F::Isol) + O(kNoon, F::Isol) + O(kQaf, F::Isol) + B(face9::kSmallHighDots)},
      {"14: after a letter they are marks", L.beh + "h" + L.beh + "n",
       behInit + O(kHamzaBelow) + O(kBeh, F::Medi) + B(face9::kSmallHighNoon)},
      {"14: 'e' 'o'", "eo" + L.beh + "o",
       Run10(T10(F10::SignE)) + k + Run10(T10(F10::SignO)) + O(kBeh, F::Medi) + Run10(T10(F10::SignOOnLetter))},
      {"14: 'u' 'w'", "u" + L.beh + "u" + L.behFree + "w" + L.behFree,
       Run10(T10(F10::SmallWaw)) + behInit + Run10(T10(F10::SmallWawJoined)) + O(kBeh, F::Fina) +
           Run10(T10(F10::SmallHighWawJoined)) + O(kBeh, F::Isol)},
      {"14: 'y' by the letter two before", "y" + L.beh + "ay",
       Run10(T10(F10::SignY)) + behInit + L.filler + Run10(T10(F10::SignY)) + k},
      {"14: '.' '`' '^' '>'", ".`^>",
       Run10(T10(F10::SignDot)) + k + Run10(T10(F10::SignBacktick)) + " " + Run10(T10(F10::SignCaret)) + k +
           Run10(T10(F10::SignGreater)) + k + k},
      {"the letter after 'x' is copied", "x" + L.beh + "Xb" + "x5",
       B(face9::kSmallHighDots) + L.beh + "X" + "b" + B(face9::kSmallHighDots) + "5"},
  });
  // Parallel to glyphs below: both hold 17 entries in the same order. The loop runs to
  // signs.size(), so a character added here without its glyph would read past the end of the
  // array.
  const std::string signs = "bcdjklprstv$&@?\\<";
  const F10 glyphs[] = {F10::SignB,   F10::SignC,  F10::SignD,        F10::SignJ,         F10::SignK,   F10::SignL,
                        F10::SignP,   F10::SignR,  F10::SignS,        F10::SignT,         F10::SignV,   F10::SignDollar,
                        F10::SignAmp, F10::SignAt, F10::SignQuestion, F10::SignBackslash, F10::SignLess};
  // Each sign is converted on its own, so that no neighbour can alter its output, and doubles as
  // the failure label. At index 15 the input is a lone backslash, which becomes a face-10 sign and
  // not the start of a code.
  for (std::size_t i = 0; i < signs.size(); ++i) {
    EXPECT_LETTERS(Conv49(signs.substr(i, 1)), std::string(kStart49) + Run10(T10(glyphs[i])), signs.substr(i, 1));
  }
}

// Letters written without a ligature or prefix. Alef with madda and the hamza carriers come out as
// a bare seat followed by the mark. Yeh with hamza is thus an alef maksura glyph plus a hamza
// here, while with a kasra after it, in row 17 of LigaturesAndPrefixes, it keeps its single glyph.
TEST(Code49, PlainStep) {
  const Letters L;
  const std::string behInit = O(kBeh, F::Init);
  Check({
      {"a vowel on alef maksura stands", L.maksuraIsol + L.fatha, O(kAlefMaksura, F::Isol) + O(kSuperscriptAlef)},
      {"fathatan after an alef is set back", L.alef + L.fathatan + " " + L.alefFinal + L.shaddaFathatan,
       O(kAlef, F::Isol) + B(face9::kFathatanSetBack) + " " + O(kAlef, F::Fina) + B(face9::kShaddaFathatanSetBack)},
      {"alef with madda", I(kAlefMadda, F::Isol) + L.beh + L.maddaAlef,
       O(kAlef, F::Isol) + O(kMaddah) + behInit + O(kAlef, F::Fina) + O(kMaddah)},
      {"letters with hamza: seat and mark", I(kAlefHamza, F::Isol) + L.beh + L.hamzaBelowAlef + L.wawHamza + L.yehHamza,
       O(kAlef, F::Isol) + O(kHamzaAbove) + behInit + O(kAlef, F::Fina) + O(kHamzaBelow) + O(kWaw, F::Isol) +
           O(kHamzaAbove) + O(kAlefMaksura, F::Isol) + O(kHamzaAbove)},
      {"yeh with hamza, final", L.beh + L.yehHamzaFinal, behInit + O(kAlefMaksura, F::Fina) + O(kHamzaAbove)},
      {"tah by what follows", L.tah + L.behFree + " " + L.beh + L.tah,
       O(kTah, F::Init) + O(kBeh, F::Fina) + " " + behInit + O(kTah, F::Fina)},
      {"tah alone", L.tah, O(kTah, F::Isol)},
      {"real text", Storage("کتاب"), O(kKeheh, F::Init) + O(kTeh, F::Medi) + O(kAlef, F::Fina) + O(kBeh, F::Isol)},
  });
  SharedState state;
  std::string out;
  // Calls the plain step directly, because the full conversion gives these three characters
  // face-10 glyphs before their plain forms could show. The calls append to one string, and no
  // start selection appears since it is not part of this step.
  for (const unsigned char c : {'&', '*', '\\'}) ConvCharPlain49(' ', c, 0, 0, 0, out, state);
  EXPECT_LETTERS(out, O(kWaw, F::Isol) + "#\\", "'&' and '*' have forms of their own; a backslash stays single");
}

// Covers where the file form departs from the string form: verbatim blocks work, the end of a
// title adds no line break, and the letter after 'x' is converted.
TEST(Code49, TheFileForm) {
  const Letters L;
  // Each call starts with its own state and output. The status check has to be an EXPECT, because
  // the fatal ASSERT macros cannot be used in a function that returns a value.
  auto file = [](const std::string& text) {
    SharedState state;
    std::string out;
    EXPECT_EQ(ConvFile49(text, out, {}, state), ConvFileStatus::Ok);
    return out;
  };
  // A verbatim block is copied without its delimiters, markup inside it too.
  EXPECT_LETTERS(file("a\\[\\fs12@b\\]b"), std::string(kStart49) + L.filler + "\\fs12@b" + Run10(T10(F10::SignB)),
                 "verbatim block");
  // With no closing "\]" the rest of the text counts as verbatim, so 'b' comes out as itself and
  // not as its face-10 sign.
  EXPECT_LETTERS(file("a\\[b"), std::string(kStart49) + L.filler + "b", "a block without its end");
  // The end of a title writes nothing; no letter after 'x' is copied.
  EXPECT_LETTERS(file("\\Ya\\E"), "\\ac" + std::string(kStart49) + L.filler, "title in a file");
  // The same kind of input in the string form, "Xb" in LettersWithOutputsOfTheirOwn, leaves the
  // 'b' as it is.
  EXPECT_LETTERS(file("xb"), std::string(kStart49) + B(face9::kSmallHighDots) + Run10(T10(F10::SignB)),
                 "no copy after 'x'");
  // The look-behind skips markup, but a back-up never removes it.
  EXPECT_LETTERS(file(L.lam + "\\BE" + L.lam + L.sup + L.heh),
                 std::string(kStart49) + O(kLam, F::Init) + "\\BE" + O(kAllah), "markup between the lams");
  // Verbatim bytes are look-behind and set the joining flag.
  EXPECT_LETTERS(file("\\[" + L.beh + "\\]2" + L.yehFinal),
                 L.beh + std::string(kStart49) + Run11(T11(F11::YehBarreeJoined)), "a verbatim letter before '2'");
}

}  // namespace conv
