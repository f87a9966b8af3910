// Code 90: the rules of the document reader and of the language-marked
// reader, each reached by a case; the inputs are the codes real text takes.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/zarnegar_test_helpers.h"
#include "convert/legacy/zartables.h"

namespace conv {

namespace {

// Feeds layout codes to the two readers of code 90 and compares the storage glyphs they give.
// Document rows go through Import, language-marked rows through the converter, and the symbol font
// case opens a document built by hand. Most input codes are looked up in the writer's tables by
// glyph, so a row states which glyph must come back.
struct Case {
  const char* rule;
  std::string input, expected;
};

// Looks up the document code of a glyph in its unjoined form, so the reader is expected to turn
// D(0x01) back into 0x01. The argument indexes the table directly and must be a valid glyph code,
// never negative.
std::string D(int g) { return B({ZarDocLayout().toDoc[static_cast<std::size_t>(g)]}); }
std::string G(std::string_view utf8) { return Storage(utf8); }

using ZarImport = ZarFixture;

TEST_F(ZarImport, RulesOfTheDocumentReader) {
  const ZarDocTables& t = ZarDocLayout();
  // Bare mark codes, without the 0xD8 prefix. Rows add the prefix where they test it; the others
  // show that a mark is read without it too.
  const std::string fatha = D(0x01), damma = D(0x02);
  // Many codes depend on what stands before them. 0xC7 after waw turns 0xB0 into the single glyph
  // 0xAF, even over two marks, which then follow it; after a space it is the hamza 0x84, and after
  // beh it vanishes. Likewise 0xD0 completes a yeh after B but is dropped elsewhere. Keep such
  // rows together when changing one meaning.
  const Case cases[] = {
      {"1: marks after the prefix", B({0xD8}) + fatha + B({0xD8, 0xD7}), B({0x01, 0x07})},
      {"2: the lead and its alef", B({0xBF}) + D(0x85) + B({0xC0}) + D(0x87), G("لآ") + G("لأ")},
      {"3: lead, mark, filler, alef", B({0xBF}) + fatha + B({0xE4}) + D(0x89), B({0xF1, 0x01, 0x89})},
      {"3: lead, mark, filler and no alef: the plain alef", B({0xBF}) + fatha + B({0xE4}) + "1",
       B({0xF1, 0x01, 0x83}) + "1"},
      {"4, 5: yeh with the hamza sign, with the filler", B({'B', 0xD0, ' ', 'B', 0xE4}), G("ئ ى")},
      {"6: a code of a glyph and the hamza above", B({static_cast<unsigned char>(t.listF[3])}), B({0xE1, 0x0F})},
      {"7: the two dots: Arabic yeh, teh marbuta, Arabic kaf", B({'B', 0x8B, ' '}) + D(0xD5) + B({0x8B}), G("ي ة")},
      {"8: waw and the hamza mark, over marks",
       B({0xB0, 0xC7, ' ', 0xB0}) + fatha + B({0xC7, ' ', 0xB0}) + fatha + damma + B({0xC7}),
       B({0xAF, ' ', 0xAF, 0x01, ' ', 0xAF, 0x01, 0x02})},
      {"8: alef and the hamza mark; after a space the mark is a hamza", B({'A', 0xC7, ' ', 0xC7}),
       B({0x86, ' ', 0x84})},
      {"D1: the hamza mark after another letter gives nothing", D(0x8F) + B({0xC7}), B({0x8F})},
      {"9: the word allah", "&", B({0xF1, 0xF1, 0x07, 0xE1})},
      {"D1: 0x10 as three spaces, 0x13 as a line end", B({0x10, 0x13}), "   \r\n"},
      {"D1: the drop list in a Persian font", B({0x7F, 0xD0}) + "1", "1"},
      {"D6: the table", Doc("کتاب فارسی"), G("کتاب فارسی")},
  };
  for (const Case& c : cases) EXPECT_EQ(Import(c.input), c.expected) << c.rule;
}

TEST_F(ZarImport, LatinRunsOfTheDocumentReader) {
  // 23 and 18 are 0x17 and 0x12, the bytes the writer's tests expect after 0x1C for the Latin and
  // the Persian font.
  const std::string latin = FontRecord(23), persian = FontRecord(18);
  // Documents hold Latin in reading order and storage holds it reversed, hence abc and cba. In the
  // long row the line end comes before the second run, and the space turns up after the b. After
  // the direction record the order stays as given, so a and 0xA8 are not swapped.
  const Case cases[] = {
      {"D2, D3: the run ends at 0x13, which is then a line end", latin + "abc" + B({0x13}), "cba\r\n"},
      {"D2: 0xA6 and 0xC8..0xCD vanish, DEL is collected", latin + B({'a', 0xA6, 0xC9, 0x7F, 'b'}),
       B({'b', 0x7F, 'a'})},
      {"D3: a run of 75 bytes ends at a space with a line end", latin + std::string(75, 'a') + " b" + persian + "1",
       std::string(75, 'a') + "\r\nb 1"},
      {"direction record: bytes at once", B({0x02, 0x00, 0x00, 0x00}) + latin + B({'a', 0xA8}), " a'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Import(c.input), c.expected) << c.rule;
}

TEST_F(ZarImport, SymbolFontKeys) {
  // A font named SMB is the symbol font.
  std::string doc = "ZARNEGAR" + std::string("6000   ");
  doc += "SMB" + B({1, 'R'}) + std::string(17, '\0');
  // The zero bytes are added by count, as a literal would stop at the first. At the end 0x1C 1
  // selects the font, so 5 and ( are read as symbol keys.
  doc += std::string(200, '\0') + B({1}) + std::string(53, 'h') + B({0x1C, 1}) + "5(";
  const std::string& phrase = ZarDocLayout().symbols[4];
  EXPECT_EQ(Open(doc), phrase + ZarDocLayout().symbols[14]);
  // The check above takes its expected value from the table itself; this one ties entry 4 to
  // written text.
  EXPECT_EQ(phrase, G("صلی الله علیه و آله"));
}

TEST_F(ZarImport, RulesOfTheLanguageMarkedReader) {
  const ZarPlainTables& t = ZarPlainLayout();
  // Indexed by glyph, but the result is an unshaped letter code, so the reader must choose the
  // form from the neighbours.
  auto p = [&](int g) { return t.toPlain[static_cast<std::size_t>(g)]; };
  const std::string fatha = p(0x01), shadda = p(0x07), lam = p(0xF1), alef = B({0x90});
  // The cast comes before the widening to int: where char is signed, a glyph code above 0x7F would
  // turn negative and index far outside the table.
  const std::string ain = p(static_cast<unsigned char>(G("ع")[0]));
  // Rows without a marker are read as Persian from the start. Forms come from the neighbours: beh,
  // beh, fatha, beh gives 0x8E 0x8E 0x01 0x8F, the mark being looked through, while the filler
  // 0x8B between two behs leaves both as the free 0x8F. The lam-alef code gives 0xF0 alone, but
  // splits into 0xF1 and an alef when the madda sign or the filler follows.
  const Case cases[] = {
      {"markers: Latin copied, Persian shaped", "/Lat/abc/Far/" + p(0x8E) + p(0x8E), "abc" + G("بب")},
      {"medial over a mark, final at the end", p(0x8E) + p(0x8E) + fatha + p(0x8E), B({0x8E, 0x8E, 0x01, 0x8F})},
      {"medial over two marks", p(0x8E) + fatha + shadda + p(0x8E), B({0x8E, 0x01, 0x07, 0x8F})},
      {"ain joins both sides over three marks on it", p(0x8E) + ain + fatha + shadda + p(0x0B) + p(0x8E) + p(0x8E),
       G("بعبب").substr(0, 2) + B({0x01, 0x07, 0x0B}) + G("بعبب").substr(2)},
      {"the filler after a letter is dropped and keeps it from joining", p(0x8E) + B({0x8B}) + p(0x8E),
       B({0x8F, 0x8F})},
      {"a: shadda and a vowel", shadda + fatha + shadda + shadda, B({0x13, 0x07})},
      {"b: doubled parentheses are guillemets", "((x))", B({0xD8}) + "x" + B({0xD9})},
      {"c: lam and kashida", B({t.lamKashida}), G("لـ")},
      {"d: the pair leads with their sign, by the letter before",
       B({static_cast<unsigned char>(t.pairLeads[0]), t.threeByteSign}) + p(0x8E) +
           B({static_cast<unsigned char>(t.pairLeads[0]), 0xBF, t.threeByteSign}),
       B({0x8D, 0x8E, 0xFB})},
      {"e: lam-alef with the madda sign or the filler", B({t.lamAlef, 0xC3, ' ', t.lamAlef, 0x8B, ' ', t.lamAlef}),
       B({0xF1, 0x85, ' ', 0xF1, 0x83, ' ', 0xF0})},
      {"f: alef with the madda sign, unjoined and joined", alef + B({0xC3}) + lam + alef + B({0xC3}), G("آ") + G("لآ")},
      {"g: alef and alef with hamza after a joining letter", lam + alef + " " + lam + p(0x87) + " " + alef,
       B({0xF1, 0x83, ' ', 0xF1, 0x87, ' ', 0x82})},
      {"drop: DEL, the separator, the madda sign", B({0x7F, 0xBF, 0xC3}) + "1", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(converter.Convert(c.input, 90), c.expected) << c.rule;
}

}  // namespace

}  // namespace conv
