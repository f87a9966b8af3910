// The rules of the exports into the visual layouts (40, 42, 43, 45, 51),
// row by row on real text: each row reaches one rule of its routine.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/exportlists.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

// Checks, byte for byte, the codes that five visual layouts give to shaped glyph text, then sends
// words out and back in to see that they survive. Words prepares the glyph pieces once per test,
// the rows join them into inputs that reach one rule at a time, and Run converts each input under
// the row's code. The second test feeds the output of an export to its import, so it needs both
// directions to agree.
struct Case {
  int code;
  // Takes no part in the check; it only tells failing rows of one code apart in the message.
  const char* rule;
  // Input holds storage glyph codes, expected holds layout codes. Values given as plain literals
  // end at their first zero byte, so a row that needs one must build its string with a length.
  std::string input, expected;
};

std::string Byte(unsigned char b) { return std::string(1, static_cast<char>(b)); }

// Glyphs of real words.
struct Words {
  // Marks are converted alone and appended to glyphs that are already shaped. That lets a row put
  // one or two of them between a letter and an alef without the text conversion choosing the forms
  // again.
  std::string fatha = Storage("\u064E"), damma = Storage("\u064F"), sukun = Storage("\u0652");
  std::string hamzaAbove = Storage("\u0654"), hamzaBelow = Storage("\u0655"), maddah = Storage("\u0653");
  std::string ba = Storage("با"), baMadda = Storage("بآ"), da = Storage("دا");
  // The first beh stands free, the second is cut from a pair and so has the form that joins the
  // next letter. The cuts here count bytes and rely on one byte per glyph.
  std::string beh = Storage("ب"), behJoining = Storage("بب").substr(0, 1);
  // The alef as it looks after a joining letter, which is the form the final alef rules look for;
  // a lone alef would be another glyph.
  std::string alefFinal = Storage("با").substr(1), kashida = Storage("ـ");
  // The last seen is cut off after it has made the lam medial. Rows can then add a final alef and
  // get lam and alef as two glyphs, a pair that whole words do not give.
  std::string sala = Storage("سلس").substr(0, 2);  // seen, medial lam
  std::string pelle = Storage("پله"), qalam = Storage("قلم"), kalah = Storage("کلاه");
  std::string keheh = Storage("ک"), pas = Storage("پس"), qaf = Storage("ق"), bastan = Storage("بستن");
  std::string masale = Storage("مسئله");
  // The seen is there only to make the lam medial; cutting it leaves two glyphs, which code 51
  // writes as the one code 0x8A.
  std::string lamKashida = Storage("سلـ").substr(1);
  // The ligatures fonts draw; text conversion never writes them.
  std::string lamAlefMadda = Byte(static_cast<unsigned char>(ExpLamAlef(U'\u0622', glyph::GlyphForm::Isol)));
  std::string lamAlefHamza = Byte(static_cast<unsigned char>(ExpLamAlef(U'\u0623', glyph::GlyphForm::Isol)));
};

struct VisualExports : ::testing::Test {
  std::string Run(std::string_view text, int code) { return converter.Run(text, code); }
  // One converter serves all rows of a test in turn, so the expected bytes also rely on a run
  // leaving nothing behind for the next.
  LegacyConverter converter;
  const Words w{};
};

// Each row reaches one rule of its code; the expected bytes are the
// layouts' codes (docs/legacy-encodings.md).
TEST_F(VisualExports, EachRuleOnRealText) {
  // The same input is repeated under several codes because the layouts differ. Joining beh, two
  // marks and a final alef end in 0xF7 under 43, 42 and 40, but in 0x85, the ordinary alef, under
  // 45. Beh, kashida and alef keep the kashida as 0xE3 under 45, while 51 drops it and still joins
  // the alef as 0xFB. A change to one list should therefore be checked against the rows of its own
  // code.
  const Case cases[] = {
      {45, "marks are dropped", w.beh + w.fatha, "\x91"},
      {45, "paragraph mark", "\xB1", "\r\n"},
      {45, "final alef after a joining glyph", w.ba, "\x90\xF7"},
      {45, "the alef with madda too", w.baMadda, "\x90\xF8"},
      {45, "over one mark", w.behJoining + w.fatha + w.alefFinal, "\x90\xF7"},
      {45, "not over two", w.behJoining + w.fatha + w.sukun + w.alefFinal, "\x90\x85"},
      {45, "the kashida is not in the joining set", w.behJoining + w.kashida + w.alefFinal, "\x90\xE3\x85"},
      {45, "lam and final heh", w.pelle, "\x92\xFB"},
      {45, "lam and final meem", w.qalam, "\xCA\xFC"},
      {45, "lam and final alef: the lam-alef", w.sala + w.alefFinal, "\xA5\xD6"},
      {45, "a lam at the end", w.sala, "\xA5\xD7"},
      {45, "keheh with its stroke", w.keheh, "\xCD\xF6"},
      {45, "free seen with its tail", w.pas, "\x92\xA6\x7F"},
      {45, "connecting seen as it is, free noon with its tail", w.bastan, "\x90\xA5\x94\xD8\x7F"},
      {45, "the table", w.da, "\xA0\x84"},
      {43, "marks are dropped", w.beh + w.fatha, "\xD5"},
      {43, "paragraph mark", "\xB1", "\r\n"},
      {43, "final alef after a joining glyph", w.ba, "\xD4\xF7"},
      {43, "over two marks: the joining set holds the marks", w.behJoining + w.fatha + w.sukun + w.alefFinal,
       "\xD4\xF7"},
      {43, "no ligature", w.pelle, "\xD6\xB6\xA6"},
      {43, "keheh with its stroke", w.keheh, "\xAC\xF6"},
      {43, "free seen with its tail", w.pas, "\xD6\x85\x7F"},
      {43, "the table", w.da, "\xE4\xC8"},
      {42, "marks are dropped", w.beh + w.fatha, "\xC3"},
      {42, "paragraph mark", "\xB1", "\r\n"},
      {42, "final alef after a joining glyph", w.ba, "\xC2\xF7"},
      {42, "over one mark", w.behJoining + w.fatha + w.alefFinal, "\xC2\xF7"},
      {42, "over two marks", w.behJoining + w.fatha + w.sukun + w.alefFinal, "\xC2\xF7"},
      {42, "a mark two back decides whatever stands between", w.behJoining + w.fatha + " " + w.alefFinal,
       "\xC2\x20\xF7"},
      {42, "only the plain alef", w.baMadda, "\xC2\xB9"},
      {42, "the kashida does not join", w.behJoining + w.kashida + w.alefFinal, "\xC2\xB0\xB7"},
      {42, "no split glyphs", w.keheh, "\x9A"},
      {51, "marks are dropped", w.beh + w.fatha, "\x80"},
      {51, "but the hamza above", w.masale, "\xC6\x97\xD7\xF3\xCA\xBA"},
      {51, "a kashida alone", w.kashida, ""},
      {51, "paragraph mark", "\xB1", "\r\n"},
      {51, "final alef after a joining glyph", w.ba, "\xE8\xFB"},
      {51, "over a kashida (dropped, so transparent)", w.behJoining + w.kashida + w.alefFinal, "\xE8\xFB"},
      {51, "lam and kashida: one code", w.lamKashida, "\x8A"},
      {51, "keheh with its stroke", w.keheh, "\xC0\xFA"},
      {51, "free seen with its tail", w.pas, "\x81\x98\x7F"},
      {51, "no ligature", w.pelle, "\x81\xCA\xBA"},
      {40, "paragraph mark", "\xB1", "\r\n"},
      {40, "the signs no file carries", "\x19\x1D", ""},
      {40, "marks are kept", w.beh + w.fatha, "\xB2\xE5"},
      {40, "final alef after a joining glyph", w.ba, "\xB1\xF7"},
      {40, "over two marks", w.behJoining + w.fatha + w.sukun + w.alefFinal, "\xB1\xE5\xEC\xF7"},
      {40, "lam and final heh", w.pelle, "\xB3\xFB"},
      {40, "the hamza below goes into it", w.pelle + w.hamzaBelow, "\xB3\xFB"},
      {40, "another mark stays", w.pelle + w.damma, "\xB3\xFB\xE6"},
      {40, "lam and final meem", w.qalam, "\x86\xFC"},
      {40, "lam and final alef", w.sala + w.alefFinal, "\xC6\x92"},
      {40, "with a maddah", w.sala + w.alefFinal + w.maddah, "\xC6\xD7"},
      {40, "with a hamza above", w.sala + w.alefFinal + w.hamzaAbove, "\xC6\xD9"},
      {40, "with another mark", w.sala + w.alefFinal + w.fatha, "\xC6\x92\xE5"},
      {40, "keheh with its stroke", w.keheh, "\x89\xF6"},
      {40, "free qaf with its tail", w.qaf, "\x87\x7F"},
      {40, "the table", w.da, "\xC1\xA5"},
  };
  // EXPECT goes on after a failure, so one run shows every broken row.
  for (const Case& c : cases) EXPECT_EQ(Run(c.input, c.code), c.expected) << c.code << ": " << c.rule;
}

// What a visual layout can carry comes back from its import: ligatures,
// split glyphs and final alefs of real words. (Marks are not drawn by 4098,
// 4101 but the hamza above, 4102, 4103.)
TEST_F(VisualExports, WordsComeBackFromTheImport) {
  struct Type {
    int exportCode, importCode;
  };
  // The first number writes and the second reads. Run takes either kind of code, so a swapped pair
  // would compile and fail only in the comparison.
  const Type types[] = {{45, 32}, {43, 25}, {42, 19}, {51, 70}, {40, 8}};
  // No word here carries a vowel mark, since 45, 43, 42 and 51 drop the fatha on export and the
  // comparison could not hold.
  const std::string words[] = {w.pelle,
                               w.qalam,
                               w.kalah,
                               w.pas,
                               w.bastan,
                               Storage("نقش رقص عوض وطن"),
                               Storage("کتاب‌های فارسی"),
                               Storage("آسمان و باران"),
                               w.keheh + w.qaf};
  for (const Type& t : types) {
    for (const std::string& word : words) {
      // The inner call exports, the outer one imports. Under 45, for example, the three glyphs of
      // the first word become 0x92 0xFB, and 32 has to split 0xFB into lam and final heh again.
      EXPECT_EQ(Run(Run(word, t.exportCode), t.importCode), word) << t.exportCode;
    }
  }
  // Only this pair is asked to bring a hamza above back: 51 writes the word as six codes, the
  // hamza having its own.
  EXPECT_EQ(Run(Run(w.masale, 51), 70), w.masale);
  // By design of the layouts: a lam before a final alef (text conversion
  // writes the lam-alef instead) comes back as the lam-alef; in 4104 a
  // maddah after it makes the madda ligature, and a hamza below after lam
  // and final heh is not carried.
  const std::string lamAlef = Storage("لا");
  // Three glyphs go out as 0xA5 0xD6 and two come back, because 0xD6 already stands for lam and
  // alef together.
  EXPECT_EQ(Run(Run(w.sala + w.alefFinal, 45), 32), w.sala.substr(0, 1) + lamAlef);
  EXPECT_EQ(Run(Run(w.sala + w.alefFinal + w.maddah, 40), 8), w.sala.substr(0, 1) + w.lamAlefMadda);
  // With or without the hamza below the export is 0xB3 0xFB, so the import cannot tell the two
  // inputs apart.
  EXPECT_EQ(Run(Run(w.pelle + w.hamzaBelow, 40), 8), w.pelle);
}

}  // namespace

}  // namespace conv
