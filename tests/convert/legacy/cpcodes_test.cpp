// Codes 0, 2, 81, 85: code page 1256 text, each with the lists and rules of
// its own, on real text.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/legacy_test_helpers.h"
#include "platform/codepage.h"

namespace conv {

namespace {

// Code page 1256 has only the Arabic yeh: Persian text is written with it.
std::string Cp(std::string utf8) {
  for (std::size_t at; (at = utf8.find("\xDB\x8C")) != std::string::npos;) utf8.replace(at, 2, "\xD9\x8A");
  return platform::Utf8ToCp1256(utf8);
}

struct Case {
  std::string input, expected;
};

void Check(LegacyConverter& c, int code, std::initializer_list<Case> cases) {
  int i = 0;
  for (const Case& k : cases) {
    EXPECT_EQ(c.Run(k.input, code), k.expected) << "code " << code << " case " << i;
    ++i;
  }
}

TEST(CpCodes, Code0) {
  LegacyConverter c;
  const std::string behJoining = Storage("بب").substr(0, 1);
  Check(c, 0,
        {
            {Cp("سلام"), Storage("سلام")},
            {Cp("کتاب"), Storage("کتاب")},
            {Cp("شمس"), Storage("شمس")},
            {Cp("عین"), Storage("عین")},
            // The marks and the right-to-left mark give nothing; a mark does not
            // end the word, so the letter before it keeps its joining glyph.
            {Cp("بَ"), behJoining},
            {Cp("ب\u200F"), behJoining},
            // However many marks a letter carries, the letters around it join
            // (ain takes a form of its own for each side it joins).
            {Cp("بَّْع"), Storage("بع")},
            {Cp("سعًٌٍَُِّْع"), Storage("سعع")},
            // Lam and an alef: one glyph, or the lam and the final alef.
            {Cp("لا"), Storage("لا")},
            {Cp("لأ"), Storage("لأ")},
            // Before the end of a word the letters take their free glyph.
            {Cp("ب ب"), Storage("ب ب")},
            {Cp("کی "), Storage("کی ")},
            {Cp("ی"), Storage("ی")},
            // The prefix ham- before the rest of a word; the word ham alone.
            {Cp("همه"), Storage("همه")},
            {Cp("هم"), Storage("هم")},
            {Cp("مدرسة"), Storage("مدرسة")},
            // Digit runs reversed, brackets as code 1 stores them.
            {"1378 \xC8", "8731 " + Storage("ب")},
            {"12 \xC8", "21 " + Storage("ب")},
            {"12 a", "12 a"},
            {Cp("(12)"), Storage("(12)")},
        });
}

TEST(CpCodes, Code2) {
  LegacyConverter c;
  // Marks as code 2 writes them, each a glyph of its own.
  auto marks = [](std::initializer_list<const char*> each) {
    std::string glyphs;
    for (const char* mark : each) glyphs += Storage(mark);
    return glyphs;
  };
  Check(
      c, 2,
      {
          {Cp("سلام"), Storage("سلام")},
          {Cp("بلا"), Storage("بلا")},
          // Lam and an alef with a hamza: the lam and the final alef.
          {Cp("لأ"), Storage("لأ")},
          // A letter that joins only the letter before takes its final form
          // after a letter that joins it, never before one.
          {Cp("با"), Storage("با")},
          {Cp("اب"), Storage("اب")},
          {Cp("عبع"), Storage("عبع")},
          // Keheh is no joining letter of code 2.
          {Cp("کتاب"), Storage("ک") + Storage("تاب")},
          // No digit runs, no bracket choice; marks kept.
          {"1378 \xC8", "1378 " + Storage("ب")},
          {"(", "("},
          {Cp("بَ"), Storage("بَ")},
          {Cp("\u200F"), ""},
          // However many marks a letter carries, the letters around it join.
          {Cp("بَّْت"), Storage("بت").substr(0, 1) + marks({"َ", "ّ", "ْ"}) + Storage("بت").substr(1)},
          {Cp("سبًٌٍَُِّْت"), Storage("سبت").substr(0, 2) + marks({"ً", "ٌ", "ٍ", "َ", "ُ", "ِ", "ّ", "ْ"}) + Storage("بت").substr(1)},
      });
}

TEST(CpCodes, Code81) {
  LegacyConverter c;
  const std::string kashida = Storage("ـ");
  Check(c, 81,
        {
            {Cp("سلام"), Storage("سلام")},
            {Cp("لأ"), Storage("لأ")},
            {"\t", "\t"},
            // A text converted as it stands is a visual-order file's line,
            // turned whole between CR LF: a lone CR is no line end there.
            {"a\rb", "a\rb"},
            // A bracket beside Latin text or a number keeps its byte; any other
            // is stored as drawn in right-to-left text.
            {"(ab)", "(ab)"},
            {Cp("(12)"), "(21)"},
            {Cp("(ب)"), Storage("(ب)")},
            // Peh before an alef is drawn out with a kashida.
            {Cp("پا"), Storage("پ") + kashida + Storage("پا").substr(1)},
            {Cp("بث"), Storage("بث")},
            {"2nd", "2nd"},
            {Cp("\u200D\u200E"), ""},
        });
}

TEST(CpCodes, Code85) {
  LegacyConverter c;
  const std::string kashida = Storage("ـ");
  Check(c, 85,
        {
            {Cp("سلام"), Storage("سلام")},
            // An alef with fathatan that no letter joins keeps the mark; the
            // marks are dropped otherwise.
            {Cp("اً"), Storage("اً")},
            {Cp("باً"), Storage("با")},
            {Cp("بَ"), Storage("ب")},
            // Lam, a mark and an alef: the lam-alef, three bytes taken.
            {Cp("لًا"), Storage("لا")},
            // At the end of a word peh is drawn out with a kashida.
            {Cp("پ"), Storage("پ") + kashida},
            {"\t", "\t"},
            {"(12)", "(21)"},
        });
}

}  // namespace

}  // namespace conv
