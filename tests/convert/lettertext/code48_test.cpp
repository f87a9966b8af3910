/*
 * Checks the conversion of letter text to code 48, whose output mixes glyph bytes with face
 * switches such as "\FA10@" and "\FA9@". Expected strings are built from glyph names with the
 * letter helpers, and most cases run through tables that Check compares one by one. The rule
 * tables cover ligatures, prefixes, marks and joining, while separate tests call the mark
 * functions and the counting interface directly. Number mode and the history of earlier letters
 * are state inside one conversion, so the last test runs texts in sequence through the program's
 * shared converter to see that nothing carries over.
 */
#include "convert/lettertext/code48.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/kxconvrt.h"
#include "convert/glyphtext_test_helpers.h"
#include "letter_test_helpers.h"

namespace conv {

using namespace lettertest;

namespace {

// A number object: its parameters, two zero bytes, a face-10 glyph a digit.
std::string Number(std::string_view digits) {
  // Indexed by the number of digits less one, so Number takes one to three digits; an empty string
  // would wrap the index. The entries hold no zero byte, which lets them be appended as C strings.
  static const char* const kParameters[] = {"\xB2\x02", "\x0C\x03", "\x64\x03"};
  std::string s = "\\PP\\LM";
  s += kParameters[digits.size() - 1];
  // Appended by count, since a zero inside a C string would end it.
  s.append(2, '\0');
  // The second argument is an offset from the glyph of zero, so '7' gives Digit0 plus 7. The
  // digits keep their order.
  for (const char d : digits) s += T10(F10::Digit0, d - '0');
  // The object itself returns to face 9, so text after it needs no switch of its own. Its size is
  // 6 + 2 + 2 + 8 bytes plus one for each digit: 19, 20 or 21.
  return s + "\\PP\\FA9@";
}

// Runs the cases in order and names each by its label, so one failure does not hide the following
// ones.
void Check(const std::vector<LetterCase>& cases) {
  for (const LetterCase& c : cases) EXPECT_LETTERS(Conv48(c.input), c.expected, c.what);
}

}  // namespace

// Covers the borders of a conversion: empty input, a text cut short by its end, and delimiters
// that have a meaning in one place only.
TEST(Code48, EdgeCases) {
  const Letters L;
  EXPECT_EQ(Conv48(""), "");
  // The paragraph mark ends the text and is not written itself.
  EXPECT_EQ(Conv48("\xB1"), "") << "a paragraph mark alone";
  EXPECT_NE(Conv48("ab").substr(0, 5), "\\FA0@") << "only a file begins with face 0";
  // ')' and 12: the face-10 run starts, then one 20-byte number object.
  const std::string twelve = Conv48(")12");
  EXPECT_LETTERS(twelve, "\\FA10@" + T10(F10::AyahEnd) + Number("12"), ")12");
  // The 7 bytes taken off are the six of "\FA10@" and one for the sign. What remains is 6 + 2 + 2
  // + 2 + 8 = 20.
  EXPECT_EQ(twelve.size() - 7, 20u);
  EXPECT_EQ(twelve.substr(twelve.size() - 8), "\\PP\\FA9@");
  // In a string "\[" is no verbatim block: its backslash is a character.
  EXPECT_LETTERS(Conv48("\\[a\\]"),
                 Run10(T10(F10::SignBackslash)) + Run10(T10(F10::ParenOpen)) + "@" + L.filler +
                     Run10(T10(F10::SignBackslash)) + Run10(T10(F10::ParenClose)) + "@",
                 "verbatim delimiters in a string");
  // A title block: "\ac" at its start, CR LF at its end unless the
  // paragraph mark stands third after the end's backslash.
  EXPECT_LETTERS(Conv48("\\Ya\\E"), "\\ac" + L.filler + "\r\n", "title");
  // Counted from the backslash of "\E", the 'E' is first, the 'a' second and the paragraph mark
  // third, so no CR LF is written. Each 'a' gives one filler, hence two.
  EXPECT_LETTERS(Conv48("\\Ya\\Ea\xB1"), "\\ac" + L.filler + L.filler, "title before a paragraph mark");
  EXPECT_LETTERS(Conv48("\\Eb"), Run10(T10(F10::SignBackslash)) + "E" + Run10(T10(F10::SignB)),
                 "an end without a title is converted");
  // A markup code at the very end ends the conversion.
  EXPECT_LETTERS(Conv48("a\\fs12"), L.filler + "\\fs12", "code at the end");
  // With no argument to read, the code is copied as it stands and the conversion must still end.
  EXPECT_LETTERS(Conv48("a\\FA"), L.filler + "\\FA", "code without argument at the end");
}

// The number before each label is the rule it reaches. Where a rule depends on joining, its cases
// come in pairs, alone and after beh, because the two sides can use different glyphs.
TEST(Code48, Rules) {
  const Letters L;
  // The kashida is written so often that it gets a short name.
  const std::string& k = L.k;
  const std::string allah = O(kAllah), allahJoined = B(face9::kAllahJoined);
  const std::string behInit = O(kBeh, F::Init), lamInit = O(kLam, F::Init), lamMedi = O(kLam, F::Medi);
  // Cases that put a mark after the first lam use word.substr(1), which drops that lam so that it
  // can be written again with the mark behind it. This relies on L.lam being one byte.
  const std::string word = L.lam + L.lam + L.sup + L.heh;
  // A trailing "b" shows how much input a rule has taken: after yeh with hamza it vanishes,
  // because the mark slot is consumed whatever it holds, while after a real mark it comes out as
  // its own sign. The two history cases of rule 4 differ in their first letter alone: beh gives
  // the joined word ligature, alef the unjoined one, though a beh stands before the lam in both.
  // In rule 23 the prefix "1" disappears if a ligature is found and stays as text if not, as with
  // beh and jeem while the flag is clear.
  Check({
      {"2: '(' writes nothing", "a(b", L.filler + Run10(T10(F10::SignB))},
      {"3: a tanween on a kashida, two bytes", L.kashida + L.fathatan + L.beh, "@" + O(kFathatan) + O(kBeh, F::Medi)},
      {"4: the word ligature replaces the first lam", word, allah},
      {"4: joined after a joining letter", L.beh + word, behInit + allahJoined},
      {"4: 'm' two before clears the joining", L.beh + "m" + word, behInit + B(face9::kSmallHighMeem) + allah},
      {"4: damma between the lams, back-up 2", L.lam + L.damma + word.substr(1), allah + O(kDamma)},
      {"4: the history byte joins", L.beh + L.beh + L.lam + L.damma + word.substr(1),
       behInit + O(kBeh, F::Medi) + allahJoined + O(kDamma)},
      {"4: the history byte does not join", L.alef + L.beh + L.lam + L.damma + word.substr(1),
       O(kAlef, F::Isol) + behInit + allah + O(kDamma)},
      {"4: maddah between, back-up 3", L.lam + L.maddah + word.substr(1), allah + O(kMaddah) + k},
      {"4: a mark after the heh is taken in", word + L.kasra + "b",
       allah + L.filler + O(kKasra) + Run10(T10(F10::SignB))},
      {"4: real text", Storage("للٰه"), allah},
      {"5: '\"' before a final heh", L.lam + L.fatha + "\"" + L.heh, lamInit + O(kFatha) + O(kHeh, F::Fina)},
      {"5: the form by the look-behind, not the flag", L.beh + L.fatha + L.shadda + L.lam + L.kasra + "\"" + L.heh,
       behInit + O(kFatha) + O(kShadda) + lamInit + O(kKasra) + O(kHeh, F::Fina)},
      {"5: not after a mark of two glyphs", L.lam + L.maddah + "\"" + L.heh,
       lamInit + L.filler + O(kMaddah) + O(U'"') + O(kHeh, F::Fina)},
      {"6: a final meem before 'a'", L.lam + L.fatha + L.meemFree + "a", lamInit + O(kFatha) + O(kMeem, F::Fina)},
      {"7: lam, a mark, an alef with hamza", L.lam + L.fatha + L.hamzaAlef, O(kLam, F::Isol, kAlefHamza) + O(kFatha)},
      {"7: joined", L.beh + L.lam + L.fatha + L.hamzaBelowAlef,
       behInit + O(kLam, F::Fina, kAlefHamzaBelow) + O(kFatha)},
      {"7: the first follower adds the maddah", L.lam + L.kasra + L.maddaAlef,
       O(kLam, F::Isol, kAlef) + O(kKasra) + O(kMaddah)},
      {"7: a mark after the alef", L.lam + L.fatha + L.hamzaAlef + L.shadda,
       O(kLam, F::Isol, kAlefHamza) + O(kFatha) + O(kShadda)},
      {"8: lam and an alef with hamza", Storage("لأ"), O(kLam, F::Isol, kAlefHamza)},
      {"8: lam and an alef with madda", L.lam + L.maddaAlef, O(kLam, F::Isol, kAlef) + O(kMaddah)},
      {"8: a mark after the alef stacks second", L.lam + L.hamzaAlef + L.fatha,
       O(kLam, F::Isol, kAlefHamza) + L.filler + O(kFatha)},
      {"9: lam, a mark, a plain alef", Storage("لَا"), O(kLam, F::Isol, kAlef) + O(kFatha)},
      {"9: a superscript alef after it takes a kashida", L.lam + L.fatha + L.alefFinal + L.sup,
       O(kLam, F::Isol, kAlef) + O(kFatha) + O(kSuperscriptAlef) + k},
      {"10: yeh with hamza and its mark", L.yehHamza + L.kasra, O(kYehHamza, F::Isol) + O(kKasra)},
      {"10: its mark slot is taken whatever it holds", L.yehHamza + "b", O(kYehHamza, F::Isol)},
      {"10: two marks", L.yehHamza + L.fatha + L.kasra, O(kYehHamza, F::Isol) + O(kFatha) + O(kKasra)},
      {"10: joined", L.beh + L.yehHamza + L.fatha, behInit + O(kYehHamza, F::Fina) + O(kFatha)},
      {"11: a mark after lam before a final noon and 'm'", L.lam + L.fatha + L.noonFree + "m",
       lamMedi + O(kFatha) + O(kNoon, F::Fina) + B(face9::kSmallHighMeem)},
      {"12: kasratan on teh marbuta", L.tehMarbuta + L.kasratan,
       O(kTehMarbuta, F::Fina) + O(kKasra) + B(face9::kSmallHighMeem)},
      {"15: '2' before a final yeh", "2" + L.yehFinal, Run10(T10(F10::YehBarree))},
      {"15: joined", L.beh + "2" + L.yehFinal, behInit + Run10(T10(F10::YehBarreeJoined))},
      {"18: '1' before keheh", "1" + L.keheh, Run10(T10(F10::KehehSwash))},
      {"18: joined", L.beh + "1" + L.keheh, behInit + Run10(T10(F10::KehehSwashJoined))},
      {"18: with its mark", "1" + L.keheh + L.fatha + "b",
       Run10(T10(F10::KehehSwash)) + O(kFatha) + Run10(T10(F10::SignB))},
      {"19: the kaf-lam-alef start before yeh with hamza", "2" + L.keheh + L.fatha + L.yehHamza + L.kasra,
       Run10(T10(F10::KehehLigatureStart) + O(kFatha)) + O(kKasra)},
      {"19: before lam and an alef", "2" + L.keheh + L.beh + L.lam + L.hamzaAlef + "b",
       Run10(T10(F10::KehehLigatureStart) + behInit) + Run10(T10(F10::SignB))},
      {"19: a mark between lam and alef is taken in", "2" + L.keheh + L.beh + L.lam + L.kasra + L.hamzaAlef + "b",
       Run10(T10(F10::KehehLigatureStart) + behInit) + O(kKasra) + Run10(T10(F10::SignB))},
      {"19 gives way to 20: a mark and lam after keheh", "2" + L.keheh + L.fatha + L.lam + L.hamzaAlef,
       Run10(T10(F10::KehehWith0, 1)) + O(kFatha) + O(kAlefHamza, F::Fina)},
      {"19: not when the history byte joins", L.beh + "z2" + L.keheh + L.fatha + L.yehHamza + L.kasra,
       behInit + k + O(kHamza) + "2" + O(kKeheh, F::Medi) + O(kFatha) + O(kYehHamza, F::Fina) + O(kKasra)},
      {"20: keheh and alef", "2" + L.keheh + L.alefFinal, Run10(T10(F10::KehehWith0))},
      {"20: joined, keheh and lam", L.beh + "2" + L.keheh + L.lam, behInit + Run10(T10(F10::KehehJoinedWith0, 1))},
      {"20: a mark between, a mark after", "2" + L.keheh + L.fatha + L.meemFree + L.kasra,
       Run10(T10(F10::KehehWith0, 3)) + O(kFatha) + O(kKasra)},
      {"21: lam before keheh takes a kashida", L.lam + L.keheh + L.meemFree,
       lamInit + k + O(kKeheh, F::Medi) + O(kMeem, F::Fina)},
      {"21: with a mark", L.lam + L.fatha + L.keheh, lamInit + O(kFatha) + k + O(kKeheh, F::Medi)},
      {"21: before '2' and keheh", L.lam + "2" + L.keheh + L.alefFinal,
       lamInit + k + Run10(T10(F10::KehehJoinedWith0))},
      {"22: keheh after a letter that does not join", L.alef + L.keheh + L.meemFree,
       O(kAlef, F::Isol) + "@" + O(kKeheh, F::Init) + O(kMeem, F::Fina)},
      {"22: '2' before keheh", L.alef + "2" + L.keheh + "b",
       O(kAlef, F::Isol) + "@2" + O(kKeheh, F::Init) + Run10(T10(F10::SignB))},
      {"22: after a mark", L.alef + L.fatha + L.keheh, O(kAlef, F::Isol) + O(kFatha) + "@" + O(kKeheh, F::Init)},
      {"22: after 'a'", L.dal + "a" + L.keheh, O(kDal, F::Isol) + L.filler + "@" + O(kKeheh, F::Init)},
      {"23: a key set only", L.beh + "1" + L.beh + L.jeem, behInit + Run10(Lig(L.beh, L.jeem, true))},
      {"23: not while the flag is clear", "1" + L.beh + L.jeem, "1" + behInit + O(kJeem, F::Medi)},
      {"23: a key clear only", "1" + L.beh + L.reh, Run10(Lig(L.beh, L.reh, false))},
      {"23: a key by the flag", L.beh + "1" + L.beh + L.yehFinal, behInit + Run10(Lig(L.beh, L.yehFinal, true))},
      {"23: a mark between and after", "1" + L.beh + L.fatha + L.reh + L.kasra,
       Run10(Lig(L.beh, L.reh, false)) + O(kFatha) + O(kKasra)},
      {"23: hah while joined", L.beh + "1" + L.teh + L.hah, behInit + Run10(Lig(L.teh, L.hah, true))},
      {"23: khah while joined", L.beh + "1" + L.noon + L.khah, behInit + Run10(Lig(L.noon, L.khah, true))},
      {"23: alef maksura, zain, noon while not",
       "1" + L.teh + L.maksura + " 1" + L.beh + L.zain + " 1" + L.beh + L.noon,
       Run10(Lig(L.teh, L.maksura, false)) + " " + Run10(Lig(L.beh, L.zain, false)) + " " +
           Run10(Lig(L.beh, L.noon, false))},
      {"23: a final heh either way", "1" + L.beh + L.heh + " " + L.beh + "1" + L.noon + L.heh,
       Run10(Lig(L.beh, L.heh, false)) + " " + behInit + Run10(Lig(L.noon, L.heh, true))},
      {"23: lam's own before jeem", "1" + L.lam + L.jeem, Run10(Lig(L.lam, L.jeem, false))},
      {"23: lam's own with a mark and meem", "1" + L.lam + L.fatha + L.meem,
       Run10(Lig(L.lam, L.meem, false)) + O(kFatha)},
      {"23: meem and jeem have a run of their own", "1" + L.meem + L.jeem, Run10(T10(F10::MeemJeem))},
      {"23: a ligature face 10 lacks", "1" + L.noon + L.hah, "1" + O(kNoon, F::Init) + O(kHah, F::Medi)},
      {"24: waw before a damma", Storage("وُ"), O(kWaw, F::Isol) + O(kDamma)},
      {"24: joined", L.beh + L.waw + L.damma, behInit + O(kWaw, F::Fina) + O(kDamma)},
      {"25: maddah alone stacks second", L.maddah, L.filler + O(kMaddah)},
      {"25: shadda with damma alone", L.shaddaDamma, L.filler + O(kShadda, F::None, kDamma)},
      {"25: the marks of one glyph", L.kasratan + L.shadda + L.sukun + L.shaddaFatha + L.shaddaKasra,
       O(kKasratan) + O(kShadda) + O(kSukun) + O(kShadda, F::None, kFatha) + O(kShadda, F::None, kKasra)},
  });
}

// Rule 16 is about ASCII letters and signs written without a change of face, rule 17 about those
// that need a face-10 run.
TEST(Code48, PlainLettersAndFaceTenLetters) {
  const Letters L;
  const std::string& k = L.k;
  const std::string behInit = O(kBeh, F::Init);
  // Several of these bytes depend on both neighbours. 'z' alone is a bare hamza; after beh it gets
  // a kashida before it, and a second one after it if the next letter takes a join, as noon does.
  // At the end of the text the second kashida is left out. 'u' likewise has four glyphs, chosen by
  // whether it is joined and whether a damma stands before it.
  Check({
      {"16: 'a' 'd' 'o'", "ado", L.filler + "." + O(kArabicComma)},
      {"16: mark letters alone", "himnqx",
       O(kHamzaBelow) + O(kMaddah) + B(face9::kSmallHighMeem) + B(face9::kSmallHighNoon) + B(face9::kSmallHighQaf) +
           B(face9::kSmallHighDots)},
      {"16: '*' '#' 'y'", "*#y", "#" + k + k + k + B(face9::kSmallYeh)},
      {"16: 'f' unjoined, and joining", "f" + L.beh + "f",
       O(kFeh, F::Init) + k + O(kBeh, F::Medi) + O(kFeh, F::Medi) + k},
      {"16: 'z' unjoined", "z", O(kHamza)},
      {"16: 'z' joined, before a letter that takes a join", L.beh + "z" + L.noonFree + L.beh + "z",
       behInit + k + O(kHamza) + k + O(kNoon, F::Fina) + behInit + k + O(kHamza)},
      {"16: heh before ';'", L.hehIsol + ";", O(kHeh, F::Init)},
      {"16: heh, a mark, ';'", L.hehIsol + L.fatha + ";", O(kHeh, F::Init) + O(kFatha)},
      {"16: heh alone", L.hehIsol, O(kHeh, F::Isol)},
      {"17: signs followed by plain glyphs", ".>^`",
       Run10(T10(F10::SignDot)) + k + Run10(T10(F10::SignGreater)) + k + k + Run10(T10(F10::SignCaret)) + k +
           Run10(T10(F10::SignBacktick)) + " "},
      {"17: brackets unjoined and joined", "[]" + L.beh + "[",
       Run10(T10(F10::ParenOpen)) + "@" + Run10(T10(F10::ParenClose)) + "@" + behInit + Run10(T10(F10::ParenOpen)) + k},
      {"17: 'u' alone, after a damma", "u" + L.damma + "u",
       Run10(T10(F10::SmallWaw)) + O(kDamma) + Run10(T10(F10::SmallWawAfterDamma))},
      {"17: 'u' joined before a letter, past a prefix", L.beh + "u" + L.behFree + L.beh + "u1" + L.behFree,
       behInit + Run10(T10(F10::SmallWawJoined)) + O(kBeh, F::Fina) + behInit + Run10(T10(F10::SmallWawJoined)) + "1" +
           O(kBeh, F::Fina)},
      {"17: 'u' joined after a damma", L.beh + L.damma + "u" + L.behFree,
       behInit + O(kDamma) + Run10(T10(F10::SmallWawJoinedAfterDamma)) + O(kBeh, F::Fina)},
      {"17: 'w'", "w" + L.behFree + "w",
       Run10(T10(F10::SmallHighWawJoined)) + O(kBeh, F::Isol) + Run10(T10(F10::SmallHighWaw))},
  });
  // The eighteen signs with a glyph of their own.
  const std::string signs = "bcejklprstv$?&@!\\<";
  // Paired with the string of signs by position, 18 of each, where the escaped backslash counts as
  // one. A sign added to one list needs its glyph at the same place in the other, since the loop
  // runs to the length of the string.
  const F10 glyphs[] = {F10::SignB,    F10::SignC,         F10::SignE,        F10::SignJ,   F10::SignK,
                        F10::SignL,    F10::SignP,         F10::SignR,        F10::SignS,   F10::SignT,
                        F10::SignV,    F10::SignDollar,    F10::SignQuestion, F10::SignAmp, F10::SignAt,
                        F10::SignBang, F10::SignBackslash, F10::SignLess};
  for (std::size_t i = 0; i < signs.size(); ++i) {
    // Each sign is converted by itself, so no neighbour can change its form or add a kashida.
    EXPECT_LETTERS(Conv48(signs.substr(i, 1)), Run10(T10(glyphs[i])), signs.substr(i, 1));
  }
}

// Letters that no special rule takes get their form here from the input byte and its neighbours.
TEST(Code48, PlainStep) {
  const Letters L;
  const std::string& k = L.k;
  const std::string behInit = O(kBeh, F::Init);
  // Bytes 128 and 129 of letter text are initial heh and alef with madda.
  EXPECT_EQ(L.hehIsol.size(), 1u);
  // This check and the next pin the byte values that the "128 and 129" case writes as a literal;
  // if the letter coding moved, that case would test other letters without saying so.
  EXPECT_EQ(In(kHeh, F::Init), 0x80);
  EXPECT_EQ(In(kAlefMadda, F::Isol), 0x81);
  // The same input byte can give different forms: behFree is isolated at the start of "a joined
  // form after a joining letter" and final at its end. Tah looks ahead for its form, past a mark
  // and then a second one, so tah, fatha, 'm' and beh still begin with an initial tah. A
  // non-joiner after lam makes it isolated, though the non-joiner itself is written as the filler.
  Check({
      {"a paragraph mark", L.beh + "\xB1", behInit},
      {"hamza below alone", L.hamzaBelow, L.filler + O(kHamzaBelow)},
      {"128 and 129", "\x80\x81", O(kHeh, F::Init) + k + O(kAlef, F::Isol) + O(kMaddah)},
      {"lam before a non-joiner", L.lam + L.zwnj + L.beh + L.lam + "a",
       O(kLam, F::Isol) + L.filler + behInit + O(kLam, F::Fina) + L.filler},
      {"tah alone, final, initial, medial",
       L.tah + " " + L.beh + L.tah + " " + L.tah + L.behFree + " " + L.beh + L.tah + L.behFree,
       O(kTah, F::Isol) + " " + behInit + O(kTah, F::Fina) + " " + O(kTah, F::Init) + O(kBeh, F::Fina) + " " + behInit +
           O(kTah, F::Medi) + O(kBeh, F::Fina)},
      {"tah looks through a mark and a second mark", L.tah + L.fatha + "m" + L.behFree,
       O(kTah, F::Init) + O(kFatha) + B(face9::kSmallHighMeem) + O(kBeh, F::Fina)},
      {"a joined form after a joining letter", L.behFree + L.beh + L.behFree,
       O(kBeh, F::Isol) + behInit + O(kBeh, F::Fina)},
      {"real text", Storage("کتاب"), O(kKeheh, F::Init) + O(kTeh, F::Medi) + O(kAlef, F::Fina) + O(kBeh, F::Isol)},
  });
}

// Calls the mark functions without a conversion, so the composition can be checked apart from the
// rules that gather the marks.
TEST(Code48, MarkStacks) {
  std::string out;
  // The index is looked up from a byte of the letter text, not from a code point, which is why In
  // translates first; 'y' is already such a byte.
  const int fatha = MarkIndex48(In(kFatha)), kasra = MarkIndex48(In(kKasra));
  const int sup = MarkIndex48(In(kSuperscriptAlef)), yeh = MarkIndex48('y');
  // The index -1 stands for no mark, and ComposeMarks48 takes the same value for an empty place.
  // Hamza below is still written in a conversion, by the plain step.
  EXPECT_EQ(MarkIndex48(In(kHamzaBelow)), -1) << "hamza below is no mark of the list";
  EXPECT_EQ(MarkIndex48(0), -1);
  ComposeMarks48(fatha, kasra, out);
  EXPECT_LETTERS(out, O(kFatha) + O(kKasra), "two marks");
  // Cleared before each further call, so that a check sees the glyphs of one call alone.
  out.clear();
  ComposeMarks48(-1, kasra, out);
  EXPECT_LETTERS(out, O(kZwnj) + O(kKasra), "only a second mark: the filler first");
  out.clear();
  // Each of these two marks brings a kashida with it, so two marks make four glyphs.
  ComposeMarks48(sup, yeh, out);
  EXPECT_LETTERS(out, O(kSuperscriptAlef) + O(kTatweel) + B(face9::kSmallYeh) + O(kTatweel), "four glyphs");
  out.clear();
  // The filler belongs to a second mark without a first; with neither mark nothing is written.
  ComposeMarks48(-1, -1, out);
  EXPECT_EQ(out, "");
}

// A ')' writes its sign in face 10 and leaves the conversion waiting for digits, which are then
// gathered into one object of at most three.
TEST(Code48, NumberObjects) {
  const Letters L;
  // There is no return to face 9 here, because the number object that follows brings it.
  const std::string open = "\\FA10@" + T10(F10::AyahEnd);
  EXPECT_LETTERS(Conv48(")7"), open + Number("7"), "one digit");
  EXPECT_EQ(Number("7").size(), 19u);
  EXPECT_LETTERS(Conv48(")123"), open + Number("123"), "three digits");
  EXPECT_EQ(Number("123").size(), 21u);
  // The object is complete at three digits and number mode is over, so "4" comes out as an
  // ordinary character.
  EXPECT_LETTERS(Conv48(")1234"), open + Number("123") + "4", "a fourth digit is plain");
  EXPECT_LETTERS(Conv48(")a5"), open + L.filler + Number("5"), "the digits may come later");
  // '2' that became a number object is no prefix to take back.
  EXPECT_LETTERS(Conv48(")2" + L.yehFinal), open + Number("2") + Run10(T10(F10::YehBarree)), "a back-up never cuts it");
  // The count of a conversion includes the zero bytes.
  SharedState state;
  std::string out;
  // The count is 7 bytes for the face switch and sign plus 20 for the object. Measuring the result
  // as a C string would stop at the first zero byte, after 15.
  EXPECT_EQ(ConvString48(")12", out, state), 27);
  EXPECT_EQ(KxConverter::Program().Convert(")12", out, 48), 27);
  // The same string was handed to both calls without being cleared, so 27 and not 54 shows that
  // Convert replaces what was there.
  EXPECT_EQ(out.size(), 27u);
}

// The order of the conversions matters: each one that is checked for a clean start follows one
// that would leave something behind.
TEST(Code48, StateBelongsToOneConversion) {
  // A ')' whose digits never come closes its face; the next conversion
  // starts without number mode.
  KxConverter& converter = KxConverter::Program();
  // With no number object to bring the return to face 9, the end of the text has to write it.
  EXPECT_LETTERS(converter.Convert(")", 48), "\\FA10@" + T10(F10::AyahEnd) + "\\FA9@", "unfinished number");
  // Were number mode still on, this digit would become a 19-byte number object.
  EXPECT_EQ(converter.Convert("5", 48), "5");
  // The history byte of one text does not reach the next.
  const Letters L;
  const std::string word = L.lam + L.damma + L.lam + L.sup + L.heh;
  // The result is not used; the four joining letters are there to fill the history.
  converter.Convert(L.beh + L.beh + L.beh + L.beh, 48);
  // A beh left in the history would give the joined ligature, as in the rule 4 case where the
  // history byte joins. The unjoined one shows that the history starts empty.
  EXPECT_LETTERS(converter.Convert(word, 48), O(kAllah) + O(kDamma), "fresh history");
}

}  // namespace conv
