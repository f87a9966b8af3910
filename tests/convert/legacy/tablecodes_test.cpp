// The table converters of codes that no file type names, on real text:
// each rule reached by a case.

#include <gtest/gtest.h>

#include <string>

#include "convert/codetable.h"
#include "convert/kxconvrt.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtext.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

// A glyph text in the layout of a code.
struct TableCodes : ::testing::Test {
  TableCodes() : converter(table) { RegisterLegacyConverters(table); }
  std::string Run(std::string_view text, int code) { return converter.Convert(text, code); }
  CodeTable table;
  KxConverter converter;
};

TEST_F(TableCodes, WordsReadThroughEachLayout) {
  const std::string word = Storage("کتاب‌های فارسی");
  for (int code : {5, 6, 7, 12, 14, 16, 17, 18, 20, 22, 23, 24, 26, 74, 75}) {
    EXPECT_EQ(Run(Layout(code, word), code), word) << code;
  }
}

TEST_F(TableCodes, MarksAreDroppedAsFarAsTheDropListGoes) {
  struct Case {
    int code, drop;
  };
  for (const Case& c : {Case{5, 16}, Case{6, 14}, Case{23, 2}, Case{74, 17}, Case{12, 4}, Case{14, 0}}) {
    const ExtEncoding& e = ExtTables(c.code);
    for (int i = 0; i < static_cast<int>(e.markCodes.size()); ++i) {
      const std::string out = Run(e.markCodes.substr(static_cast<std::size_t>(i), 1), c.code);
      EXPECT_EQ(out.empty(), i < c.drop) << c.code << " mark " << i;
    }
  }
}

TEST_F(TableCodes, SplitCodesAreALetterAndAKashida) {
  const std::string seenKashida = Storage("سـ");
  for (int code : {12, 75, 16, 17, 18, 20}) {
    const ExtEncoding& e = ExtTables(code);
    EXPECT_EQ(Run(std::string(1, static_cast<char>(e.alternates[0])), code), seenKashida) << code;
  }
  // Code 5 has no split list: the code reads as its table entry.
  EXPECT_NE(Run(std::string(1, static_cast<char>(ExtTables(5).alternates[0])), 5), seenKashida);
}

TEST_F(TableCodes, HehTakesItsFormFromTheNeighbour) {
  const std::string heh = Storage("ه"), behMedial = Storage("به").substr(0, 1);
  const std::string joinedHeh = Storage("به").substr(1);
  for (int code : {17, 18, 20}) {
    EXPECT_EQ(Run(Layout(code, behMedial + heh), code), behMedial + joinedHeh) << code;
    EXPECT_EQ(Run(Layout(code, heh), code), heh) << code;
  }
  // Code 16 looks at the glyph after it: one that joins on both sides.
  const std::string initialHeh = Storage("همه").substr(0, 1), medialMeem = Storage("همه").substr(1, 1);
  EXPECT_EQ(Run(Layout(16, heh + medialMeem), 16), initialHeh + medialMeem);
  EXPECT_EQ(Run(Layout(16, heh + Storage("م")), 16), heh + Storage("م"));
  EXPECT_EQ(Run(Layout(16, heh), 16), heh);
  // Codes 17, 18, 20: the stroke after keheh is drawn in the join.
  for (int code : {17, 18, 20}) {
    const std::string stroke(1, static_cast<char>(ExtTables(code).stroke));
    EXPECT_EQ(Run(stroke + Layout(code, heh), code), joinedHeh) << code;
  }
}

TEST_F(TableCodes, LamAndAlefAreOneGlyph) {
  const std::string lam = Storage("ل"), alef = Storage("ا"), hamza = Storage("أ");
  for (int code : {22, 24, 26}) {
    EXPECT_EQ(Run(Layout(code, lam + alef), code), Storage("لا")) << code;
    // At the end of the text the lead stands alone.
    EXPECT_EQ(Run(Layout(code, lam), code), lam) << code;
  }
  // Storage text writes the lam-alef of an alef with a hamza as the lam
  // and the alef, joined.
  EXPECT_EQ(Run(Layout(22, lam + hamza), 22), Storage("لأ"));
  EXPECT_EQ(Run(Layout(24, lam + hamza), 24), Storage("لأ"));
  EXPECT_EQ(Run(Layout(22, lam + Storage("إ")), 22), Storage("لإ"));
  EXPECT_EQ(Run(Layout(24, lam + Storage("إ")), 24), lam + Storage("إ"));  // not a partner of 24
  // Code 26: every code of an alef without hamza or madda gives the one
  // lam-alef glyph; an alef with a hamza is no partner.
  const std::string finalAlef = Storage("با").substr(1);
  EXPECT_EQ(Run(Layout(26, lam + finalAlef), 26), Storage("لا"));
  EXPECT_EQ(Run(Layout(26, lam + hamza), 26), lam + hamza);
}

}  // namespace

namespace {

std::string Code(int code, int glyph) { return std::string(1, static_cast<char>(ExtTables(code).out[glyph])); }
std::string Raw(unsigned char b) { return std::string(1, static_cast<char>(b)); }

TEST_F(TableCodes, DropAndSplitListsOfEachSize) {
  const std::string lamMadda = Storage("لآ"), lamHamza = Storage("لأ"), lamHamzaBelow = Storage("لإ");
  const std::string lamHeh = Storage("سله").substr(1), lamMeem = Storage("سلم").substr(1);
  constexpr int kLamMaddaIsol = 0xB5, kLamHamzaBelowIsol = 0xBA, kLamHamzaBelowFina = 0xB9;
  struct Case {
    int code;
    std::string input, expected;
  };
  const Case cases[] = {
      // Code 12: six split codes, the pair codes the last two of them.
      {12, Raw(ExtTables(12).pairCodes[0]), lamHeh},
      {12, Raw(ExtTables(12).pairCodes[1]), lamMeem},
      {12, Code(12, kLamMaddaIsol), Raw(kLamMaddaIsol)},  // not in its list
      // The eleven split codes: the lam-alef glyphs storage text never holds.
      {16, Code(16, kLamMaddaIsol), lamMadda},
      {17, Code(17, 0xB8), lamHamza},
      {75, Code(75, kLamHamzaBelowIsol), lamHamzaBelow},
      {20, Code(20, kLamHamzaBelowFina), Raw(kLamHamzaBelowFina)},  // the twelfth stays its glyph
      // Code 74: the marks and both strokes; code 5 keeps the strokes' table entries.
      {74, Raw(ExtTables(74).stroke) + "\x7F" + "a", "a"},
      // Code 75: also control bytes, free codes and the glyphs text conversion never writes.
      {75, "\x01\x1F" + Raw(0xFE) + Code(75, 0x1E) + Code(75, kLamHamzaBelowFina) + "a", "a"},
      {74, Code(74, 0x1E), Raw(0x1E)},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.input, c.code), c.expected) << c.code << " case " << (&c - cases);
}

}  // namespace

}  // namespace conv
