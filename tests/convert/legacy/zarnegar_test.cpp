// Zarnegar import and export on real text: language-marked text and
// documents written by the code-55 writer and read back by code 90.

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvcodetable.h"
#include "convert/legacy/kxconvfile.h"
#include "convert/legacy/legacyconverters.h"
#include "convert/legacy/zarexport.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtext.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace {


struct Fixture : ::testing::Test {
  Fixture() : converter(table), file(converter) { RegisterLegacyConverters(table); }
  KxConvCodeTable table;
  KxConverter converter;
  KxConvFile file;
};

using ZarnegarText = Fixture;
using ZarnegarDocument = Fixture;

const char* const kSentences[] = {
    "کتاب‌های فارسی را می‌خوانم",
    "سلام علیکم، حال شما چطور است؟",
    "الله اکبر و لا اله الا الله",
    "در سال 1378 چاپ شد",
    "نام برنامه Tavelon است و برای خواندن است",
    "«گفتم» (آری) بیست و یک",
};

TEST_F(ZarnegarText, SavedAndOpenedAgainGivesTheSameText) {
  for (const char* utf8 : kSentences) {
    const std::string text = Storage(utf8);
    std::string saved, opened;
    ASSERT_EQ(file.ConvertToBytes(text, saved, 55), ConvFileStatus::Ok);
    EXPECT_EQ(saved.substr(0, 5), "/Far/");
    ASSERT_EQ(file.ConvertBytes(saved, opened, 90), ConvFileStatus::Ok);
    EXPECT_EQ(opened, text) << utf8;
  }
}

TEST_F(ZarnegarText, LatinWordsAreMarkedWithTheSpaceInFront) {
  const std::string text = Storage("نام Tavelon است");
  std::string saved;
  file.ConvertToBytes(text, saved, 55);
  // Latin runs stay as storage keeps them (reversed in right-to-left text).
  EXPECT_NE(saved.find("/Lat/ nolevaT/Far/"), std::string::npos) << saved;
}

TEST_F(ZarnegarText, LetterFormsComeFromTheNeighbours) {
  // Zarnegar text holds unshaped letters: the import shapes them.
  const ZarTables& t = TablesZar();
  const std::string word = Storage("بیم");  // beh, yeh, meem: joined
  std::string unshaped;
  for (char g : Storage("ب")) unshaped += t.plain[static_cast<unsigned char>(g)];
  for (char g : Storage("ی")) unshaped += t.plain[static_cast<unsigned char>(g)];
  for (char g : Storage("م")) unshaped += t.plain[static_cast<unsigned char>(g)];
  EXPECT_EQ(converter.Convert(unshaped, 90), word);
}

TEST_F(ZarnegarText, LatinModeEndsWithEachConversion) {
  EXPECT_EQ(converter.Convert("/Lat/abc", 90), "abc");
  // The next text does not begin inside the previous text's Latin run.
  const ZarTables& t = TablesZar();
  const std::string alef = Storage("ا");
  EXPECT_EQ(converter.Convert(t.plain[static_cast<unsigned char>(alef[0])], 90), alef);
}

TEST_F(ZarnegarDocument, WrittenDocumentIsReadBackWithFontsAndLatinRuns) {
  const std::string text = Storage("نام برنامه Tavelon است\r\nسطر دوم");
  std::string doc, opened;
  ASSERT_EQ(file.ConvertBytes(text, doc, 55, ConvLineMode::Whole, 0, 0, ConvTags::On),
            ConvFileStatus::Ok);
  EXPECT_EQ(doc.substr(0, 12), "ZARNEGAR7500");
  EXPECT_EQ(doc.size() > 5962, true);
  EXPECT_EQ(doc.substr(doc.size() - 9), std::string("\xDF\xFF\x05\0\0\0\0\0\0", 9));
  ASSERT_EQ(file.ConvertBytes(doc, opened, 90), ConvFileStatus::Ok);
  ASSERT_EQ(file.Fonts().size(), 30u);
  EXPECT_STREQ(file.Fonts()[22].name, "TMS");
  EXPECT_EQ(file.Fonts()[22].kind, 0);
  EXPECT_EQ(file.Fonts()[19].size, 18);
  // Every record begins with the space of its line record.
  EXPECT_EQ(opened, " " + Storage("نام برنامه Tavelon است") + "\r\n " + Storage("سطر دوم")) << opened;
}

TEST_F(ZarnegarDocument, TaggedTextNamesFontsOfTheDocument) {
  const std::string text = Storage("یک Latin word");
  std::string doc, opened;
  file.ConvertBytes(text, doc, 55, ConvLineMode::Whole, 0, 0, ConvTags::On);
  file.ConvertBytes(doc, opened, 90, ConvLineMode::Whole, 0, 0, ConvTags::On);
  EXPECT_NE(opened.find("<F = bdr10 St='R'>"), std::string::npos) << opened;
  EXPECT_NE(opened.find("</F><F = tms8 St='R'>"), std::string::npos) << opened;
}

TEST_F(ZarnegarDocument, LongLinesAreCutIntoRecordsTheLengthByteCanHold) {
  std::string line;
  for (int i = 0; i < 40; ++i) line += Storage("کلمه ");
  std::string doc;
  file.ConvertBytes(line, doc, 55, ConvLineMode::Whole, 0, 0, ConvTags::On);
  // Walk the records after the header: each one's length byte is exact.
  std::size_t pos = 5962, records = 0;
  while (pos + 4 <= doc.size() && doc[pos] == 0x01) {
    const std::size_t n = static_cast<unsigned char>(doc[pos + 2]);
    std::size_t end = doc.find(std::string("\x01\x00", 2), pos + 4);
    if (end == std::string::npos) end = doc.size() - 9;
    EXPECT_EQ(end - pos - 4, n);
    pos = end;
    ++records;
  }
  EXPECT_GT(records, 1u);
}

}  // namespace
