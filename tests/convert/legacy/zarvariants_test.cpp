// The Zarnegar imports of codes 87 to 93 besides 90: document bodies and
// language-marked text, each rule of each code reached by a case.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/zarnegar_test_helpers.h"
#include "convert/legacy/zartables.h"

namespace conv {

namespace {

// One row of a rule table, filled by position, so the order of the fields matters. The input is a
// bare document body in DocumentRules and language-marked text in LanguageMarkedRules; the rule
// text goes into the failure message.
struct Case {
  int code;
  const char* rule;
  std::string input, expected;
};

// Takes the byte from the layout's own table, so a row names a glyph and need not repeat its code.
// The argument is used as an index and must lie from 0 to 255.
std::string D(int g) { return B({ZarDocLayout().toDoc[static_cast<std::size_t>(g)]}); }
// The text layout keeps a string for a glyph where the document layout keeps one byte, so a row
// must not assume that this adds exactly one byte.
std::string P(int g) { return ZarPlainLayout().toPlain[static_cast<std::size_t>(g)]; }

using ZarVariants = ZarFixture;

// Import puts the document header before each body, so the rows hold nothing but records and
// codes. A row belongs to its code: "&" gives F1 F1 07 E1 in code 87, but F1 F1 E1 in code 88.
TEST_F(ZarVariants, DocumentRules) {
  const ZarDocTables& t = ZarDocLayout();
  const std::string fatha = D(0x01), seenInit = D(0xA3);
  // Font records count from 1, so 23 selects index 22 of the font list, a Latin font. Its run
  // "abc" comes out reversed as "cba", and the byte 0x13 becomes CR LF.
  const std::string latin = FontRecord(23) + "abc" + B({0x13});
  // Some rows run a rule twice to reach both of its outcomes. In rule 1 of code 93 the first
  // kashida is doubled and passes over "12", so "3" survives; the second finds just "4" left and
  // passes over that. In rule 6 of code 93 the lead with an alef gives BA and then the mark 01,
  // while without an alef it gives F0 and 01, and the "1" after it is still read as text.
  const Case cases[] = {
      {87, "common: Latin font and line end", latin, "cba\r\n"},
      {87, "1: lead, mark, filler, alef: the ligature and the mark", B({0xBF}) + fatha + B({0xE4}) + D(0x85),
       B({0xB5, 0x01})},
      {87, "2: the two dots", B({'B', 0x8B}), B({0x8C})},
      {87, "3, 4: yeh and alef with the hamza sign and the filler", B({'B', 0xD0, 'A', 0xD0, 'B', 0xE4, 'A', 0xE4}),
       B({0xF8, 0x86, 0x8D, 0x81})},
      {87, "5: waw and the hamza mark", B({0xB0, 0xC7}), B({0xAF})},
      {87, "6: a connecting glyph drawn with a kashida", seenInit, B({0xA3, 0xFD})},
      {87, "7: the word allah", "&", B({0xF1, 0xF1, 0x07, 0xE1})},
      {87, "D1: the hamza mark and free codes are dropped", B({0xC7, 'x', 'y'}) + "1", "1"},
      {88, "D1: every code from 0xD0 up is dropped", D(0x8E) + fatha + D(0xB2), B({0x8E})},
      {88, "1: alef and the hamza sign", B({'A', 0xD0}), B({0x86})},
      {88, "2: allah without the shadda", "&", B({0xF1, 0xF1, 0xE1})},
      {89, "D1: the marks are dropped", D(0x8F) + fatha, B({0x8F})},
      {89, "1: waw and the hamza mark", B({0xB1, 0xC7}), B({0xAF})},
      {89, "2: codes of two glyphs", B({static_cast<unsigned char>(t.listF[3])}) + seenInit,
       B({0xE1, 0x0F, 0xA3, 0xFD})},
      {89, "3: a lead and its alef as one ligature", B({0xBF}) + D(0x83) + B({0xC0}) + D(0x85), B({0xF0, 0xB6})},
      {89, "4: alef and a sign", B({'A', 0xD0, 'A', 0xD3, 'A', 0xDD}), B({0x86, 0x81, 0x88})},
      {89, "5: alef and the hamza mark", B({'A', 0xC7}), B({0x86})},
      {91, "1: an isolated alef after a connecting code", D(0xEF) + D(0x82), B({0xEF, 0x83})},
      {91, "2: an isolated yeh after a connecting code", D(0xEF) + B({'B'}), B({0xEF, 0xFC})},
      {91, "3: codes of two glyphs", B({static_cast<unsigned char>(t.listF[0])}), B({0xFE, 0x0F})},
      {91, "4: waw and the hamza mark", B({0xB0, 0xC7}), B({0xAF})},
      {92, "1: alef and the maddah", B({'A', 0xD3}), B({0x81})},
      {92, "2: waw and the hamza mark", B({0xB1, 0xC7}), B({0xAF})},
      {92, "3, 4: alef and the hamza sign, yeh and the hamza above", B({'A', 0xD0, 'B', 0xD1}), B({0x86, 0xF8})},
      {92, "5: codes of two glyphs", B({static_cast<unsigned char>(t.listF[1])}), B({0xFE, 0x0F})},
      {93, "1: the kashida passes over two bytes", D(0xFD) + "12" + "3" + D(0xFD) + "4",
       B({0xFD, 0xFD}) + "3" + B({0xFD, 0xFD})},
      {93, "2: yeh and the hamza sign", B({'B', 0xD0}) + D(0xFC) + B({0xD0}), B({0xF8, 0xF7})},
      {93, "3: letters and the hamza above", B({0xB0, 0xD1, 'A', 0xD1}), B({0xAF, 0x86})},
      {93, "4: yeh and 0xE1", B({'B', 0xE1}), B({0x8D})},
      {93, "5: the lead and its alef", B({0xBF}) + D(0x85) + B({0xC0}) + D(0x87), B({0xB5, 0xB8})},
      {93, "6: lead, mark, filler and alef or none",
       B({0xBF}) + fatha + B({0xE4}) + D(0x89) + B({0xBF}) + fatha + B({0xE4}) + "1",
       B({0xBA, 0x01, 0xF0, 0x01}) + "1"},
      {93, "7: waw and the hamza mark", B({0xB0, 0xC7}), B({0xAF})},
  };
  // A failed row does not stop the loop, so the message needs the code and the rule to tell the
  // rows apart.
  for (const Case& c : cases) EXPECT_EQ(Import(c.input, c.code), c.expected) << c.code << " " << c.rule;
}

// These rows go straight to the converter, with neither a header nor a "/Far/" mark, so the text
// must read as Persian from its first byte.
TEST_F(ZarVariants, LanguageMarkedRules) {
  const ZarPlainTables& t = ZarPlainLayout();
  const std::string alef = B({0x90}), lam = P(0xF1), beh = P(0x8E), madda = B({0xC3}), sign = B({t.hamzaSign});
  const std::string maksura = B({static_cast<unsigned char>(t.pairLeads[0])}), first = B({t.threeByteSign});
  // Many rows turn on the joining of neighbours. Three behs in code 91 give 8E 8E 8F: the last has
  // nothing after it and takes the other form. In code 92 lam after beh merges with a following
  // alef into F0, but stays F1 before another beh.
  const Case cases[] = {
      {87, "1: lam before the madda sign and an alef", lam + madda + alef, B({0xF1, 0x82})},
      {87, "2: alef and the madda sign", alef + madda, B({0x81})},
      {87, "3: alef after a joining letter", lam + alef, B({0xF1, 0x83})},
      {87, "suffixes: tailed letters and the kaf letters at a word end", P(0xA4) + " " + P(0xE7),
       B({0xA4, 0xB0, ' ', 0xE7, 0xFD})},
      {87, "drop: the filler always", beh + B({0x8B}) + beh, B({0x8F, 0x8F})},
      {88, "1: alef after a joining letter", lam + alef, B({0xF1, 0x83})},
      {88, "no table: the byte itself; marks are dropped", alef + P(0x01) + "x", alef + "x"},
      {89, "1: teh marbuta after a joining letter", beh + B({0x8D}), B({0x8F, 0xAD})},
      {89, "2: alef after a joining letter", beh + alef, B({0x8E, 0x83})},
      {89, "3: alef and waw with the madda sign", alef + madda + P(0xF3) + madda, B({0x81, 0xF3})},
      {89, "4: alef and waw with the hamza sign", alef + sign + P(0xF3) + sign, B({0x86, 0xAF})},
      {89, "5: lam and alef", lam + alef, B({0xF0})},
      {91, "four forms of every letter", beh + beh + beh, B({0x8E, 0x8E, 0x8F})},
      {91, "1: lam-kashida and lam-alef as two glyphs", B({t.lamKashida, t.lamAlef}), B({0xF1, 0xFD, 0xF1, 0x83})},
      {92, "1: lam after a joining letter, before alef", beh + lam + alef + " " + beh + lam + beh,
       B({0x8E, 0xF0, ' ', 0x8E, 0xF1, 0x8F})},
      {92, "2: lam and alef with hamza", lam + P(0x87), B({0xB7})},
      {92, "3: waw and the hamza sign", P(0xF3) + sign, B({0xAF})},
      {92, "marks give nothing", beh + P(0x01), B({0x8F})},
      {93, "alef, lam and the pair leads with their signs",
       alef + madda + beh + alef + madda + " " + lam + madda + " " + alef + sign,
       B({0x81, 0x8E, 0x85, ' ', 0xB5, ' ', 0x86})},
      {93, "the first pair sign after the leads", maksura + first + beh + maksura + first, B({0x8D, 0x8E, 0xFB})},
  };
  for (const Case& c : cases) EXPECT_EQ(converter.Convert(c.input, c.code), c.expected) << c.code << " " << c.rule;
}

TEST_F(ZarVariants, SymbolKeysArePhrasesOrGlyphs) {
  // A font named SMB is the symbol font: "5" is a phrase for codes 87 to 90
  // and 92, one glyph for codes 91 and 93.
  std::string doc = "ZARNEGAR" + std::string("6000   ");
  // The entry is the name, two bytes and 17 zeros, 22 bytes in all. The zeros are made by count
  // because a literal would end at the first one.
  doc += "SMB" + B({1, 'R'}) + std::string(17, '\0');
  // The filling between the font entry and the body must leave no trace in the result. The body is
  // the last three bytes: the record that selects font 1, then the key.
  doc += std::string(200, '\0') + B({1}) + std::string(53, 'h') + B({0x1C, 1}) + "5";
  const std::string& phrase = ZarDocLayout().symbols[4];
  for (int code : {87, 88, 89, 90, 92}) EXPECT_EQ(Open(doc, code), phrase) << code;
  // The single glyph is the first byte of the same phrase, so both loops follow one table entry.
  for (int code : {91, 93}) EXPECT_EQ(Open(doc, code), phrase.substr(0, 1)) << code;
}

// A broad check that each code accepts both kinds of saved text: with tags Save writes a document,
// without them marked text. It does not compare the Persian letters.
TEST_F(ZarVariants, EveryCodeReadsAWrittenDocument) {
  const std::string text = Storage("سلام علیکم، کتاب فارسی Tavelon است");
  const std::string doc = Save(text, ConvTags::On), marked = Save(text);
  for (int code : {87, 88, 89, 91, 92, 93}) {
    EXPECT_FALSE(Open(doc, code).empty()) << code;
    // The Latin word is looked for with its letters reversed, as these codes leave it.
    EXPECT_NE(Open(marked, code).find("nolevaT"), std::string::npos) << code;
  }
}

}  // namespace

}  // namespace conv
