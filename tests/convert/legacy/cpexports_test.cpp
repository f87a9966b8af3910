// The rules of the code page 1256 exports 53 and 54 (file types 4099,
// 4109) and 39, row by row on real text.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/exportlists.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

// Feeds glyph text through one converter and compares the bytes that codes 53, 54 and 39 write for
// it. The fixture cuts single glyphs out of converted words, so that a row can put a letter in a
// chosen joining form next to a mark, a separator or nothing. Codes 53 and 54 must agree on one
// table of rows, while 39 has its own. The rule text only labels a failure.
struct Case {
  const char* rule;
  std::string input, expected;
  // Handed to the converter as its third argument; rows that leave it out run with 0.
  int option = 0;
};

struct CpExports : ::testing::Test {
  template <std::size_t N>
  void Check(int code, const Case (&cases)[N]) {
    // EXPECT_EQ does not stop the loop, so one run reports each failing row. The rows share the
    // fixture's converter.
    for (const Case& c : cases) {
      EXPECT_EQ(converter.converter.Convert(c.input, code, c.option), c.expected) << code << ": " << c.rule;
    }
  }
  LegacyConverter converter;
  // Glyphs of real words.
  std::string beh = Storage("بب").substr(0, 1);  // joins the next glyph
  // Exports to 0xC8 just as the joining beh does; the two differ only in whether 0xDC may follow.
  std::string behFree = Storage("ب");
  std::string fatha = Storage("\u064E"), sukun = Storage("\u0652");
  // The lam stands between two seens, so the middle byte is its medial glyph.
  std::string lamMedial = Storage("سلس").substr(1, 1);
  // Cut after a beh, since a lam before the alef would give the single lam-alef glyph instead.
  std::string alef = Storage("با").substr(1), alefMadda = Storage("بآ").substr(1);
  std::string alefHamza = Storage("بأ").substr(1);
  std::string waw = Storage("و"), ari = Storage("آری");
  std::string lamAlefMadda = B({ExpLamAlef(U'\u0622', glyph::GlyphForm::Isol)});
};

TEST_F(CpExports, Codes53And54) {
  // A digit run is reversed, but not inside a Latin word: after "2nd" a tab ends the word and "21"
  // becomes "12", while 0x1E vanishes without ending it and "21" stays. The joiner 0xDC goes after
  // the mark, right before the next glyph. Some literals are split because a hex escape would
  // swallow the digits or the D that follow it.
  const Case cases[] = {
      {"the signs no file carries", "\x19\x1D", ""},
      {"a digit run goes out in reading order", "4002 " + waw, "2004 \xE6"},
      {"punctuation between digits stays in the run", "3/21", "12/3"},
      {"digits before a letter are a Latin word", "2nd", "2nd"},
      {"a glyph ends the Latin word", "2nd " + waw + " 21", "2nd \xE6 12"},
      {"a control byte ends it too", "2nd\t21", "2nd\t12"},
      {"the word ligatures do not",
       "2nd\x1E"
       "21",
       "2nd21"},
      {"a bracket beside Latin text", ")ba(", "(ba)"},
      {"a bracket beside Persian text", ")" + ari + "(", "(\xC2\xD1\xED)"},
      {"guillemets", Storage("«و»"), "\xAB\xE6\xBB"},
      {"paragraph mark", "\xB1", "\r\n"},
      {"a vowel before its shadda", Storage("\u064E\u0651"), "\xF8\xF3"},
      {"lam-alef: lam, then its alef", Storage("لا"), "\xE1\xC7"},
      {"lam-alef with madda", lamAlefMadda, "\xE1\xC2"},
      {"a joining letter before a glyph", Storage("بب"), "\xC8\xDC\xC8"},
      {"over a mark", beh + fatha + behFree, "\xC8\xF3\xDC\xC8"},
      {"not before ASCII", beh + " ", "\xC8 "},
      {"not at the end", beh, "\xC8"},
      {"nor with a mark at the end", beh + fatha, "\xC8\xF3"},
      {"the typed full stop keeps to the Persian text", "\xDD", "\xFE."},
      {"after a number too", "2041\xDD", "1402\xFE."},
      {"between digits it is the number's",
       "41\xDD"
       "3",
       "3.14"},
      {"and a Latin word's",
       "12\xDD"
       "DOC " +
           waw +
           " DOC\xDD"
           "12",
       "12.DOC \xE6 DOC.12"},
      {"the table", waw, "\xE6"},
  };
  Check(53, cases);
  Check(54, cases);
}

TEST_F(CpExports, Code39) {
  // Unlike 53 and 54, this code leaves digits in their order and puts 0xFE after the full stop,
  // not before it. Option 1 changes two results: keheh becomes 0x98 instead of 0xDF, and a medial
  // lam before a final alef gets 0xDC between them.
  const Case cases[] = {
      {"paragraph mark", "\xB1", "\r\n"},
      {"keheh as kaf", Storage("ک"), "\xDF"},
      {"the connecting keheh keeps its join", Storage("کت"), "\xDF\xDC\xCA"},
      {"gaf, peh, tcheh, jeh, yeh", Storage("گ پ چ ژ ی"), "\xDF \xC8 \xCC \xD2 \xED"},
      {"not with the option 1", Storage("ک"), "\x98", 1},
      {"the lam-alef", Storage("لا"), "\xE1\xC7"},
      {"lam before a final alef", lamMedial + alef, "\xE1\xC7"},
      {"lam before a final alef with madda", lamMedial + alefMadda, "\xE1\xC2"},
      {"with the option 1 the lam joins", lamMedial + alef, "\xE1\xDC\xC7", 1},
      {"lam before a final alef with hamza", lamMedial + alefHamza, "\xE1\xC3"},
      {"a joining letter before a letter", Storage("بب"), "\xC8\xDC\xC8"},
      {"over a mark", beh + fatha + behFree, "\xC8\xF3\xDC\xC8"},
      {"not before a separator", beh + " " + behFree, "\xC8 \xC8"},
      {"not at the end", beh, "\xC8"},
      {"nor with a mark at the end", beh + fatha, "\xC8\xF3"},
      {"not before a mark and a separator", beh + fatha + ".", "\xC8\xF3."},
      {"guillemets keep to the Persian text", Storage("«و»"), "\xAB\xFE\xE6\xBB\xFE"},
      {"the typed full stop too", "\xDD", ".\xFE"},
      {"digits stay as they are", "1378", "1378"},
      {"the table", Storage("و"), "\xE6"},
  };
  Check(39, cases);
}

}  // namespace

}  // namespace conv
