// Code 55: the rules of the language-marked writer, of the document line
// and of the whole-file writer, each reached by real text.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/zarnegar_test_helpers.h"
#include "convert/legacy/zartables.h"

namespace conv {

namespace {

struct Case {
  const char* rule;
  std::string input, expected;
};

// The unshaped code of a letter of language-marked text.
std::string P(std::string_view utf8) { return ZarPlainLayout().toPlain[static_cast<unsigned char>(Storage(utf8)[0])]; }
std::string PGlyph(int g) { return ZarPlainLayout().toPlain[static_cast<std::size_t>(g)]; }
// The code of a glyph in a document's Persian font, unjoined before.
std::string D(int g) { return std::string(1, static_cast<char>(ZarDocLayout().toDoc[static_cast<std::size_t>(g)])); }

const std::string kFiller = B({0x8B});

using ZarExport = ZarFixture;

TEST_F(ZarExport, RulesOfTheLanguageMarkedWriter) {
  const ZarPlainTables& t = ZarPlainLayout();
  const std::string lamAlef = B({t.lamAlef}), lamKashida = B({t.lamKashida});
  const std::string maksura = B({static_cast<unsigned char>(t.pairLeads[0]), t.threeByteSign});
  const std::string yehHamza = B({static_cast<unsigned char>(t.pairLeads[1]), t.threeByteSign});
  const Case cases[] = {
      {"1: a Latin run with the space in front", Storage("نام Tavelon"),
       P("ن") + B({0x90, 0x8B}) + P("م") + kFiller + "/Lat/ nolevaT/Far/"},
      {"1: digits alone go through the table", Storage("سال 1378"),
       P("س") + B({0x90, 0x8B}) + P("ل") + kFiller + " 8731"},
      {"1: trailing spaces and ')' are given back", "abc) " + Storage("ب"), "/Lat/abc/Far/) " + P("ب") + kFiller},
      {"1: a lone CR before a letter is no run", "\rab", "\r/Lat/ab/Far/"},
      {"2: guillemets as doubled parentheses", B({0xD8, 0xD9}), "(())"},
      {"3: shadda with fatha: the shadda, then the vowel", B({0x13, 0x14}),
       PGlyph(0x07) + PGlyph(0x01) + PGlyph(0x07) + PGlyph(0x02)},
      {"4: the paragraph mark and CR LF", B({0xB1, '\r', '\n'}), "\r\n\r\n"},
      {"5: alef maksura and yeh with hamza", Storage("ى ئ") + B({0xFB}),
       maksura + kFiller + " " + yehHamza + kFiller + maksura},
      {"6: a free form and the non-joiner with the filler", B({0x8F, 0xB0}), P("ب") + kFiller + PGlyph(0xB0) + kFiller},
      {"7: lam and alef with madda, lam and the plain alef", Storage("لآ") + B({0xF1, 0x83}),
       lamAlef + B({0xC3}) + lamAlef + kFiller},
      {"8: lam and a kashida", Storage("لـ"), lamKashida},
      {"9: lam, a mark and a kashida", B({0xF1, 0x01, 0xFD}), lamKashida + PGlyph(0x01)},
      {"10: alef with madda and the final alef alone", Storage("آ") + B({0x83}), B({0x90, 0xC3, 0x90, 0x8B})},
      {"11: the table", Storage("ر"), P("ر")},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_EQ(file.ConvertToBytes(c.input, out, 55), ConvFileStatus::Ok);
    EXPECT_EQ(out, "/Far/" + c.expected) << c.rule;
  }
}

TEST(ZarDocLine, RulesOfTheDocumentLine) {
  const ZarDocTables& t = ZarDocLayout();
  auto joined = [&](int g) {
    return B({static_cast<unsigned char>(t.twoFormCodes[t.twoForms.find(static_cast<char>(g))])});
  };
  auto tah = [&](std::size_t form) { return B({static_cast<unsigned char>(t.fourFormCodes[form][0])}); };
  const Case cases[] = {
      {"1: a Latin run in the Latin font, in reading order", Storage("Tavelon") + " " + Storage("ب"),
       "\x1C\x17Tavelon\x1C\x12 " + D(0x8F)},
      {"1: no Persian font before a line end", Storage("Tavelon") + "\r\n", "\x1C\x17Tavelon\r\n"},
      {"1: digits alone go through the table", "8731", "8731"},
      {"2: the paragraph mark and CR LF", B({0xB1, '\r', '\n'}), "\r\n\r\n"},
      {"3, 4: fatha and the shadda after the prefix", B({0x01, 0x07}), B({0xD8}) + D(0x01) + B({0xD8, 0xD7})},
      {"5: lam and alef with madda, unjoined and joined before", Storage("لآ بلآ"),
       B({0xBF}) + D(0x85) + " " + D(0x8E) + B({0xC0}) + D(0x85)},
      {"6: the lead, a mark, the filler and the alef", B({0xF1, 0x01, 0x87}),
       B({0xBF}) + D(0x01) + B({0xE4}) + D(0x87)},
      {"8: the yeh family: the yeh and a sign", Storage("ئ ى ي"), B({'B', 0xD0, ' ', 'B', 0xE4, ' ', 'B', 0x8B})},
      {"9: yeh and heh with the hamza above", Storage("هیئت خانهٔ"),
       D(0x80) + joined(0xFE) + B({static_cast<unsigned char>(t.pairBJoined[0])}) + joined(0x93) + " " + D(0x9C) +
           D(0x83) + D(0xEF) + B({static_cast<unsigned char>(t.pairBJoined[2])})},
      {"10: tah alone, final, initial, medial", Storage("ط بط طب بطب"),
       D(0xAB) + " " + D(0x8E) + tah(0) + " " + tah(2) + joined(0x8F) + " " + D(0x8E) + tah(1) + joined(0x8F)},
      {"11: the form after a joining glyph; the first letter never joins before", Storage("بب با"),
       D(0x8E) + joined(0x8F) + " " + D(0x8E) + D(0x83)},
      {"12: the table", Storage("ر"), D(0xA0)},
      // However many marks a letter carries, its neighbours join it: fatha,
      // shadda and sukun on a tah between two behs.
      {"10, 11: over one mark", B({0x8E}) + Storage("ط") + B({0x01, 0x8F}),
       D(0x8E) + tah(1) + B({0xD8}) + D(0x01) + joined(0x8F)},
      {"10, 11: over two marks", B({0x8E}) + Storage("ط") + B({0x01, 0x07, 0x8F}),
       D(0x8E) + tah(1) + B({0xD8}) + D(0x01) + B({0xD8, 0xD7}) + joined(0x8F)},
      {"10, 11: over three marks", B({0x8E}) + Storage("ط") + B({0x01, 0x07, 0x0B, 0x8F}),
       D(0x8E) + tah(1) + B({0xD8}) + D(0x01) + B({0xD8, 0xD7}) + D(0x0B) + joined(0x8F)},
  };
  for (const Case& c : cases) EXPECT_EQ(DocCodes(c.input), c.expected) << c.rule;
}

// The records after the header: each one's body.
std::vector<std::string> Records(const std::string& doc) {
  std::vector<std::string> records;
  std::size_t pos = 5962;
  while (pos + 4 <= doc.size() && doc[pos] == 0x01 && doc[pos + 1] == 0x00) {
    const std::size_t n = static_cast<unsigned char>(doc[pos + 2]);
    records.push_back(doc.substr(pos + 4, n));
    pos += 4 + n;
  }
  EXPECT_EQ(doc.substr(pos), std::string("\xDF\xFF\x05\0\0\0\0\0\0", 9));
  return records;
}

TEST_F(ZarExport, TheDocumentWriter) {
  // An empty text: the header and the trailer, or "/Far/" alone.
  EXPECT_EQ(Save("", ConvTags::On), ZarDocumentHeader() + std::string("\xDF\xFF\x05\0\0\0\0\0\0", 9));
  EXPECT_EQ(Save(""), "/Far/");
  // One line without a line end is one record, in the Persian font.
  EXPECT_EQ(Records(Save(Storage("کتاب"), ConvTags::On)), std::vector<std::string>{"\x1C\x12" + Doc("کتاب")});
  // A paragraph end closes its record with 0x1C 0x7D 0x1A.
  EXPECT_EQ(Records(Save(Storage("یک") + "\r\n" + Storage("دو"), ConvTags::On)),
            (std::vector<std::string>{"\x1C\x12" + Doc("یک") + "\x1C\x7D\x1A", "\x1C\x12" + Doc("دو")}));
  // A line that begins with a Latin run begins in the Latin font.
  EXPECT_EQ(Records(Save(Storage("Tavelon"), ConvTags::On)), std::vector<std::string>{"\x1C\x17Tavelon\x1C\x12"});
  // The word allah with shadda: one code in place of the lam before it.
  EXPECT_EQ(Records(Save(Storage("اللّه"), ConvTags::On)), std::vector<std::string>{"\x1C\x12" + D(0x82) + "&"});
}

TEST_F(ZarExport, LongLinesAreCutAtBreakBytes) {
  // 200 letters without a break byte stay one record.
  const std::string word(200, static_cast<char>(0x8E));
  ASSERT_EQ(Records(Save(word + "\r\n", ConvTags::On)).size(), 1u);
  // With a space after 160 bytes the line is cut there, the space ending
  // the first record.
  const std::string spaced = std::string(160, static_cast<char>(0x8E)) + " " + std::string(39, static_cast<char>(0x8E));
  const std::vector<std::string> records = Records(Save(spaced + "\r\n", ConvTags::On));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].size(), 2u + 161u);
  EXPECT_EQ(records[0].back(), ' ');
  // No record outgrows its length byte, and a long Latin run goes on in the
  // Latin font.
  const std::vector<std::string> latin = Records(Save(std::string(600, 'a'), ConvTags::On));
  ASSERT_EQ(latin.size(), 3u);
  for (const std::string& r : latin) {
    EXPECT_LE(r.size(), 240u);
    EXPECT_EQ(r.substr(0, 2), "\x1C\x17");
  }
}

}  // namespace

}  // namespace conv
