// The rules of code 50, one or more rows each, in the rules' order. Inputs
// are letter text: storage text with the signs and prefixes of
// docs/converters.md put in; outputs are described glyph by glyph.

#include "convert/code50/code50.h"

#include <gtest/gtest.h>

#include <string>

#include "code50_test_helpers.h"

namespace conv {

namespace {

// One row of a rule table. A row goes through the whole string conversion, not a single rule in
// isolation, so a change to one rule can also alter rows labelled with another.
struct Case {
  // A label for the failure message; it does not select the rule that runs.
  const char* rule;
  // Words come through Storage(), while signs and prefixes such as 'w' or '1' are added as raw
  // ASCII bytes.
  std::string input;
  // Must match Describe50's text exactly: glyph names split by ", ", with brackets around a
  // second-font run. Two adjacent runs, "[a], [b]", are therefore a different result from one run,
  // "[a, b]".
  const char* glyphs;
};

// Marks as storage bytes, ready to be appended to a letter. The step counts at the end of this
// file rely on fatha and sukun taking one byte each.
const std::string fatha = Storage("\u064E"), damma = Storage("\u064F"), kasra = Storage("\u0650"),
                  shadda = Storage("\u0651"), sukun = Storage("\u0652"), superscriptAlef = Storage("\u0670"),
                  maddah = Storage("\u0653"), hamzaAbove = Storage("\u0654"), hamzaBelow = Storage("\u0655");
// Letters in the form the rules ask for, cut from words.
const std::string sadInitial = Storage("صب").substr(0, 1), hehInitial = Storage("هذا").substr(0, 1);
// The storage layout's own glyphs that text conversion never writes.
const std::string alefWasla = "\xBB", allahWord = "\x1E", sallaWord = "\x1F";

// Every row fails at this same source line, so the rule label is what tells the rows apart.
// EXPECT_EQ does not stop the test, and the rows after a failure are still checked.
void Check(const Case& c) { EXPECT_EQ(Describe50(Conv50(c.input)), c.glyphs) << "rule " << c.rule; }

}  // namespace

// In letter text ')' opens a number and '(' closes it: ")12(" becomes one second-font run of two
// digits and the end sign. For ")7" the end of the text closes the run without an end sign;
// Describe50 would show "(open)" if the run were left unclosed. The two kasra rows with a feh
// differ just in the beh before it, and that decides between the joined run and the unjoined
// ligature.
TEST(Code50, BracketedNumbersAndWordLigature) {
  const Case cases[] = {
      {"1", ")12(", "[ayah digit 1, ayah digit 2, end of ayah]"},
      {"1: ')' inside a number stays in its run", ")1)2(",
       "[ayah digit 1, ornate parenthesis, ayah digit 2, end of ayah]"},
      {"1: '(' outside a number is a parenthesis", "(", "left parenthesis"},
      {"1: a number open at the end is closed", ")7", "[ayah digit 7]"},
      {"2 joined", Storage("فللّه"), "feh/i, [lam-lam-heh/f, shadda]"},
      {"2 unjoined", Storage("للّه"), "allah ligature, shadda"},
      {"2 with kasra, history does not join", Storage("فلِلّه"), "feh/i, allah ligature, kasra, shadda"},
      {"2 with kasra, history joins", Storage("بفلِلّه"), "beh/i, feh/m, [lam-lam-heh/f, kasra, shadda]"},
      {"2 with kasra at the start", Storage("لِلّه"), "allah ligature, kasra, shadda"},
  };
  for (const Case& c : cases) Check(c);
}

// With() inserts the prefix before the letter at that index, so With("بک", 1, "1") is beh, '1',
// kaf. The prefix alone would print a tatweel, but here the swash glyph takes its place. In the
// rule 6 rows the sign '"' follows the fatha in the input, yet its tatweel comes out before the
// fatha, directly after the lam. The two shadda and fatha rows show that the extra tatweel depends
// on which mark follows the kaf.
TEST(Code50, MarksPrefixesAndTheStretchSign) {
  const Case cases[] = {
      {"3", Storage("سماءً"), "seen/i, meem/m, alef/f, [hamza before tanween], fathatan"},
      {"4", "w", "[small waw]"},
      {"4 with its form glyph", "u", "[rect zero], alef/f"},
      {"5 at the start of the output", With("ک", 0, "1"), "[swash kaf/n]"},
      {"5 joined", With("بک", 1, "1"), "beh/i, [swash kaf/f]"},
      {"5 with a mark", With("ک", 0, "1") + fatha, "[swash kaf/n], fatha"},
      {"5 with the designated mark", With("ک", 0, "1") + shadda, "[swash kaf/n], shadda, tatweel"},
      {"5 after '2'", With("بی", 1, "2"), "beh/i, [yeh barree/f]"},
      {"6", With("لَه", 2, "\""), "lam/i, tatweel, fatha, [heh/f stretched]"},
      {"6 joined", With("بلَه", 3, "\""), "beh/i, lam/m, tatweel, fatha, [heh/f stretched]"},
      {"6 looks past a mark", With("بَلَه", 4, "\""), "beh/i, fatha, lam/m, tatweel, fatha, [heh/f stretched]"},
      {"7", Storage("وَ"), "waw/n, fatha"},
      {"7 with madd", Storage("وَ") + "a", "[waw/n+maddah], fatha"},
      {"7 joined with madd", Storage("بوَ") + "a", "beh/i, [waw/f+maddah], fatha"},
  };
  for (const Case& c : cases) Check(c);
}

// The prefix '2' before the lam asks for the lam-meem ligature and leaves no glyph of its own. In
// the first madd row insert(3, "a") counts the prefix: the bytes are '2', lam, meem, 'a', hah.
// When both a mark and a pair are present, the 'a' is consumed but the glyphs stay the same as
// without it.
TEST(Code50, LamLigaturesAndAlefMadd) {
  const Case cases[] = {
      {"8", With("لمح", 0, "2"), "[lam/i-meem/m], hah/f"},
      {"8 joined before", With("بلمح", 1, "2"), "beh/i, [lam/m-meem/m], hah/f"},
      {"8 with a mark", With("لَمح", 0, "2"), "[lam/i-meem/m, fatha], hah/f"},
      {"8 with madd", With("لمح", 0, "2").insert(3, "a"), "[lam-meem+maddah], hah/f"},
      {"8 mark and pair", With("لَمْ", 0, "2"), "[lam-meem/n, fatha, sukun]"},
      {"8 mark and pair with madd", With("لَمْ", 0, "2") + "a", "[lam-meem/n, fatha, sukun]"},
      {"9", Storage("ا") + "a", "alef with madda/n"},
      {"9 joined", Storage("با") + "a", "beh/i, alef with madda/f"},
      {"9 without madd", Storage("با"), "beh/i, alef/f"},
  };
  for (const Case& c : cases) Check(c);
}

// Several signs depend on their surroundings. 'Y' gives a final form when joined before a blank, a
// medial one when joined before a letter, and an isolated one when unjoined. 'T' is chosen by what
// follows: "T;;" must be matched before "T;", or the second ';' would come out as a glyph of its
// own. In " T." the '.' belongs to the sign, so no full stop is printed.
TEST(Code50, FixedSigns) {
  const Case cases[] = {
      {"10", "z", "[rounded zero]"},
      {"10 run and glyph", "A", "[open fathatan], alef/f"},
      {"10 high byte", alefWasla, "[alef wasla/n]"},
      {"10 sets the flag", "K" + Storage("ب"), "tatweel, tatweel, beh/f"},
      {"10 clears the flag", With("بب", 1, "|"), "beh/i, zero width non-joiner, beh/n"},
      {"10 joined before a blank", With("بب", 1, "Y "), "beh/i, [alef maksura/f+superscript alef], space, beh/n"},
      {"10 joined", With("بب", 1, "Y"), "beh/i, [yeh/m+superscript alef], beh/f"},
      {"10 unjoined", "Y", "[alef maksura/n+superscript alef]"},
      {"10 ;", "T;", "[small high tah]"},
      {"10 ;;", "T;;", "[small high zain]"},
      {"10 between a blank and '.'", " T.", "space, [small high alef-lam-yeh]"},
      {"11", "b", "[sad-lam-alef maksura]"},
      {"11", "d", "[qaf-lam-alef maksura]"},
      {"11", "t", "[high meem initial]"},
      {"11", "$", "[lam-alef sign]"},
      {"11", "&", "[small high jeem]"},
      {"11", "*", "[three dots]"},
      {"11", "!", "[small high seen sign]"},
      {"11", "@", "[empty centre low stop]"},
      {"11", "?", "[empty centre high stop]"},
      {"11", "<", "[rounded high stop]"},
      {"11", "y", "[small low meem]"},
      {"11", "e", "space, [rub el hizb]"},
      {"11", "^", "space, [end of ayah sign], space, space"},
      {"11", ">", "space, [sajdah], space"},
      {"11", "h", "hamza"},
      {"11", "i", "arabic comma"},
      {"11", "n", "arabic semicolon"},
      {"11", "o", "left guillemet"},
      {"11", "q", "right guillemet"},
      {"11", "x", "ellipsis dot, ellipsis dot"},
      {"11: a backslash that starts no control sequence", "\\/", "reverse solidus, reverse solidus, solidus"},
  };
  for (const Case& c : cases) Check(c);
  // 'T' with neither follows the general path: the byte is kept.
  EXPECT_EQ(Conv50("T"), "T");
}

// With an alef the lam forms a ligature, and the mark typed between them moves behind it: lam,
// fatha, alef gives the ligature and then the fatha. With a heh there is no ligature, so the fatha
// keeps its place between the two glyphs.
TEST(Code50, LamWithMarkAndFinal) {
  const Case cases[] = {
      {"12 alef", Storage("لَإ"), "lam with alef with hamza below/n, fatha"},
      {"12 alef and the designated mark", Storage("لَإُ"), "lam with alef with hamza below/n, fatha, damma"},
      {"12 heh", Storage("لَه"), "lam/i, fatha, [heh/f after lam]"},
      {"12 heh joined with the designated mark", Storage("بلَهُ"), "beh/i, lam/m, fatha, [heh/f after lam], damma"},
      {"13", Storage("لَا"), "lam with alef/n, fatha"},
      {"13 joined", Storage("بلَا"), "beh/i, lam with alef/f, fatha"},
      {"13 hamza", Storage("لَأ"), "lam with alef with hamza above/n, fatha"},
      {"13 with madd", Storage("لَا") + "a", "[lam-alef/n+maddah], fatha"},
  };
  for (const Case& c : cases) Check(c);
}

// Here a prefix before the letter and a key mark after it merge into one second-font glyph. The
// prefix's own tatweel must disappear even if the letter has no such glyph: '1', beh, 'w' gives a
// joined beh and a separate small waw. In 14.7 the maddah stands three bytes after the ain, the
// farthest byte a single step is given. The teh rows of 14.14 differ by joining: unjoined it
// merges with the sign, joined it stays apart.
TEST(Code50, KeyMarkFamilies) {
  const Case cases[] = {
      {"14.1 joined", With("به", 1, "1") + "w", "beh/i, [heh/f+small waw]"},
      {"14.1 either", "1" + Storage("ه") + "w", "[heh/n+small waw]"},
      {"14.1 with a mark", With("به", 1, "1") + damma + "w", "beh/i, [heh/f+small waw, damma]"},
      // The letter after '1' takes its joined form (rule 23) and replaces the prefix.
      {"14.1: a letter of no list still replaces the prefix", "1" + Storage("ب") + "w", "beh/f, [small waw]"},
      {"14.2", With("با", 1, "1") + hamzaAbove, "beh/i, [alef/f+hamza above]"},
      {"14.2 designated letter", With("با", 1, "1") + fatha + hamzaAbove, "beh/i, [alef/f+hamza above, fatha, fatha]"},
      {"14.2 designated mark", With("بی", 1, "1") + shadda + hamzaAbove,
       "beh/i, [yeh/f+hamza above, shadda, mark lift]"},
      {"14.2 not joined", "1" + Storage("ا") + hamzaAbove, "alef/n, hamza above"},
      {"14.3", "1" + Storage("ن") + maddah, "[noon/n+maddah]"},
      {"14.3 joined", With("بن", 1, "1") + maddah, "beh/i, [noon/f+maddah]"},
      {"14.4", With("با", 1, "1") + hamzaBelow, "beh/i, [alef/f+hamza below]"},
      {"14.5 one run", "2" + Storage("ل") + maddah, "[lam/n, maddah sign]"},
      {"14.5 two runs", "2" + Storage("ك") + hamzaBelow, "[arabic kaf/n], [hamza below sign]"},
      {"14.5 joined", With("بل", 1, "2") + maddah, "beh/i, [lam/f, maddah sign]"},
      {"14.6", Storage("لَ") + "2" + maddah, "lam/n, fatha, [maddah sign]"},
      {"14.7", With("عل", 0, "2") + "2" + maddah, "[ain/i+maddah sign], lam/f, zero width non-joiner, maddah above"},
      {"14.8", With("به", 1, "1") + "j", "beh/i, [heh/f+small yeh]"},
      {"14.9", "1" + sadInitial + "s", "[sad/i+small high seen]"},
      {"14.10", "1" + Storage("ن") + "M", "[noon/n+small high meem]"},
      {"14.11", "1" + sadInitial + "S", "[sad/i+small low seen]"},
      {"14.12", "1" + hehInitial + superscriptAlef, "[heh/i+superscript alef]"},
      {"14.13", "1" + superscriptAlef + hehInitial, "[heh/i+superscript alef]"},
      {"14.13 with a mark", "1" + superscriptAlef + fatha + hehInitial, "[heh/i+superscript alef, fatha]"},
      {"14.14", Storage("د") + sukun + "z", "[dal/n+rounded zero, sukun]"},
      {"14.14 joined", Storage("بب") + fatha + "z", "beh/i, [beh/f+rounded zero, fatha]"},
      {"14.14 unjoined twelfth letter", Storage("ت") + fatha + "z", "[teh/n+rounded zero, fatha]"},
      {"14.14 joined twelfth letter", Storage("بت") + fatha + "z", "beh/i, teh/f, fatha, [rounded zero]"},
      {"14.15", Storage("ا") + "u", "[alef/n+rect zero]"},
      {"14.15 joined", Storage("با") + "u", "beh/i, [alef/f+rect zero]"},
      {"15", Storage("نعمةٌ"), "noon/i, ain/m, meem/m, teh marbuta/f, damma, [small high meem]"},
      {"14.16", Storage("اَ") + "u", "[alef/n+vowel+rect zero, fatha]"},
      {"14.16 with sukun", Storage("اَ") + "u" + sukun, "[alef/n+vowel+rect zero+sukun, fatha, small sukun]"},
  };
  for (const Case& c : cases) Check(c);
}

// Tah and zah have no form of their own in storage, so rule 22 chooses one from the neighbours,
// looking past a mark and even a '"' after it. That sign then prints as a guillemet, unlike in
// rule 6. A lone tah still has to pass rule 23 to become isolated. In the rule 21 row after '1'
// the tatweel stays and the lam joins to it, giving the medial ligature.
TEST(Code50, RulesSixteenToTwentyThree) {
  const Case cases[] = {
      {"16", ")30(", "[ayah digit 3, ayah digit 0, end of ayah]"},
      {"17", Storage("مِنْ"), "meem/i, kasra, [noon/f, small high meem]"},
      {"17 unjoined", Storage("نْ"), "[noon/n, small high meem]"},
      {"18", Storage("إلٰه"), "alef with hamza below/n, lam/i, [superscript alef raised], heh/f"},
      {"18 not after the ligature letter", Storage("لَلٰه"), "lam/i, fatha, lam/m, superscript alef, heh/f"},
      {"19", allahWord, "allah ligature, superscript alef"},
      {"19", sallaWord, "space, salla ligature"},
      {"20", Storage("بِت"), "beh/i, [kasra low], teh/f"},
      {"21 after '1'", With("لَم", 0, "1"), "tatweel, [lam/m-meem/f, fatha]"},
      {"21 lam-alef", Storage("لأ"), "lam with alef with hamza above/n"},
      {"21 lam-alef joined", Storage("بلأ"), "beh/i, lam with alef with hamza above/f"},
      {"22 initial", Storage("طب"), "tah/i, beh/f"},
      {"22 medial", Storage("بطب"), "beh/i, tah/m, beh/f"},
      {"22 final", Storage("بط"), "beh/i, tah/f"},
      {"22 then 23: isolated", Storage("ط"), "tah/n"},
      {"22 across a mark", Storage("ظَب"), "zah/i, fatha, beh/f"},
      {"22 across a mark and the stretch sign", With("طَب", 2, "\""), "tah/i, fatha, left guillemet, beh/f"},
      {"23", Storage("ب"), "beh/n"},
      {"23 joined", Storage("بب"), "beh/i, beh/f"},
      {"23 after the prefix '1'", With("اب", 1, "1"), "alef/n, tatweel, beh/f"},
      {"23 after a kashida", Storage("اـب"), "alef/n, tatweel, beh/f"},
  };
  for (const Case& c : cases) Check(c);
}

// The flag carries the joining from one step to the next. A kashida does not set it: directly
// before a beh it gives the final form (rule 23 above), but with a full stop between them the beh
// is isolated, because the alef before the kashida does not join.
TEST(Code50, JoiningFlag) {
  const Case cases[] = {
      {"a blank breaks", Storage("ب ب"), "beh/n, space, beh/n"},
      {"a blank breaks a flag a sign set", "K " + Storage("ب"), "tatweel, tatweel, space, beh/n"},
      {"ASCII and marks leave it", With("بب", 1, "."), "beh/i, full stop, beh/f"},
      {"a kashida leaves it", Storage("اـ") + "." + Storage("ب"), "alef/n, tatweel, full stop, beh/n"},
      {"the last high byte of a step sets it", Storage("بلأب"), "beh/i, lam with alef with hamza above/f, beh/n"},
  };
  for (const Case& c : cases) Check(c);
  // In a string the paragraph mark goes through the rules: the form table
  // keeps it, and it breaks the joining.
  EXPECT_EQ(Conv50(With("بب", 1, "\xB1")),
            ScreenOf(0x0628, glyph::GlyphForm::Init) + "\xB1" + ScreenOf(0x0628, glyph::GlyphForm::Isol));
}

// Calls the single step directly, since the string form hides its two results: how many input
// bytes it used, counted from the current one, and how many bytes already written must be taken
// back, as a negative number. An error in either would drop or repeat text in the callers.
TEST(Code50, ConsumedCountsAndBackUps) {
  // Needs a context of at least seven bytes, because the bytes are read without a bounds check;
  // ctx below builds exactly that many.
  const auto step = [](std::string_view context, std::string* out = nullptr) {
    // context: three bytes before, the current byte, three after.
    SharedState shared;
    // Receives the glyphs when the caller passes no string of its own; the rows below compare just
    // the counts.
    std::string scratch;
    // Starts at a value no row expects, so an expected 0 proves that the step wrote it.
    int backup = 7;
    // Without the cast, bytes from 0x80 up would turn negative where char is signed and match none
    // of the letter codes.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(context[i]); };
    // The order is oldest byte first: b(0) to b(2) lie before the current byte b(3), and b(4) to
    // b(6) after it.
    const int consumed = ConvChar50(b(0), b(1), b(2), b(3), b(4), b(5), b(6), out ? *out : scratch, &backup, shared);
    return std::pair{consumed, backup};
  };
  // `before` may hold at most three bytes: the subtraction is unsigned and would wrap to a huge
  // length for a longer one.
  const auto ctx = [](const std::string& before, const std::string& rest) {
    // Blanks fill the left side, so the bytes before act as the start of a word.
    std::string s = std::string(3 - before.size(), ' ') + before + rest;
    // Zeros stand for the end of the text. A `rest` of more than four bytes would be cut here
    // without notice.
    s.resize(7, '\0');
    return s;
  };
  // Four bytes: lam, lam, shadda, heh. The first lam goes into the history as already written.
  const std::string lillah = Storage("للّه");
  // The ligature is recognised at the second lam: it uses lam, shadda and heh, and takes back the
  // first lam's glyph.
  EXPECT_EQ(step(ctx(lillah.substr(0, 1), lillah.substr(1))), std::pair(3, -1));
  EXPECT_EQ(step(ctx("1", Storage("ک"))), std::pair(1, -1));
  // The mark is used together with the kaf, raising the count from 1 to 2; just the prefix's one
  // byte is taken back in both cases.
  EXPECT_EQ(step(ctx("1", Storage("ک") + fatha)), std::pair(2, -1));
  // Cut from a word so that it is the lam's byte before a joining letter.
  const std::string lam = Storage("لم").substr(0, 1);
  // The step starts at the fatha, after '2' and the lam have been written. It uses fatha, meem,
  // sukun and 'a', and takes back the two earlier bytes.
  EXPECT_EQ(step(ctx("2" + lam, fatha + Storage("مْ") + "a")), std::pair(4, -2));
  EXPECT_EQ(step(ctx("2" + lam, Storage("مح").substr(0, 1) + "a")), std::pair(2, -2));
  // Starts at the lam itself, so the whole group lies ahead and nothing written has to be taken
  // back.
  EXPECT_EQ(step(ctx("", Storage("لَا") + "a")), std::pair(4, 0));
  EXPECT_EQ(step(ctx("", Storage("اَ") + "u" + sukun)), std::pair(4, 0));
  EXPECT_EQ(step(ctx("", "T;;")), std::pair(3, 0));
  // Past the end the context is 0, which is in no list: waw at the end is
  // one byte, not waw with a mark.
  EXPECT_EQ(step(ctx("", Storage("و"))), std::pair(1, 0));
  // A '2', a lam and a mark could begin the rule 8 ligature, but no meem follows. The step must
  // then use the fatha alone and leave the written prefix and lam in place.
  EXPECT_EQ(step(ctx("2" + lam, fatha)), std::pair(1, 0));
}

}  // namespace conv
