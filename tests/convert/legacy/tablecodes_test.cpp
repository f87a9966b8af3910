// The table converters of codes that no file type names, on real text:
// each rule reached by a case.

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvcodetable.h"
#include "convert/kxconvrt.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtext.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace {


// A glyph text in the layout of a code.
std::string Layout(int code, std::string_view glyphs) {
  std::string out;
  for (const char g : glyphs) out.push_back(static_cast<char>(ExtTables(code).out[static_cast<unsigned char>(g)]));
  return out;
}

struct TableCodes : ::testing::Test {
  TableCodes() : converter(table) { RegisterLegacyConverters(table); }
  std::string Run(std::string_view text, int code) { return converter.Convert(text, code); }
  KxConvCodeTable table;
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
  // Code 16 looks at the glyph after it.
  const std::string initialHeh = Storage("هم").substr(0, 1), meem = Storage("م");
  EXPECT_EQ(Run(Layout(16, heh + meem), 16), initialHeh + meem);
  EXPECT_EQ(Run(Layout(16, heh), 16), heh);
}

TEST_F(TableCodes, LamAndAlefAreOneGlyph) {
  const std::string lam = Storage("ل"), alef = Storage("ا"), hamza = Storage("أ");
  for (int code : {22, 24, 26}) {
    EXPECT_EQ(Run(Layout(code, lam + alef), code), Storage("لا")) << code;
    // At the end of the text the lead stands alone.
    EXPECT_EQ(Run(Layout(code, lam), code), lam) << code;
  }
  // Text conversion makes no lam-alef glyph with a hamza: the partners
  // after the plain alef stay two glyphs.
  EXPECT_EQ(Run(Layout(22, lam + hamza), 22), lam + hamza);
}

}  // namespace
