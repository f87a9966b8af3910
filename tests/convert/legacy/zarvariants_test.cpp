// The Zarnegar imports of codes 87 to 93 besides 90: language-marked text
// and document bodies, each rule reached by a case.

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



int Z(std::string_view utf8) { return TablesZar().toZar[static_cast<unsigned char>(Storage(utf8)[0])]; }

struct Variants : ::testing::Test {
  Variants() : converter(table), file(converter) { RegisterLegacyConverters(table); }
  std::string Body(std::string_view body, int code, int font = 0) {
    std::string doc = ZarDocumentHeader();
    if (font) doc += B({0x1C, font});
    doc += body;
    std::string out;
    EXPECT_EQ(file.ConvertBytes(doc, out, code), ConvFileStatus::Ok);
    return out;
  }
  KxConvCodeTable table;
  KxConverter converter;
  KxConvFile file;
};

TEST_F(Variants, LanguageMarkedTextReadsBackWithEveryCode) {
  const std::string text = Storage("سلام علیکم، کتاب فارسی Tavelon است");
  std::string saved;
  file.ConvertToBytes(text, saved, 55);
  for (int code : {87, 88, 89, 91, 92, 93}) {
    std::string opened;
    ASSERT_EQ(file.ConvertBytes(saved, opened, code), ConvFileStatus::Ok);
    // Codes 87, 89 and 92 write keheh with a kashida after it.
    std::string expected = text;
    if (code == 87 || code == 89 || code == 92) {
      const std::string keheh = Storage("ک");
      for (std::size_t at = 0; (at = expected.find(keheh, at)) != std::string::npos; at += 2) {
        expected.insert(at + 1, Storage("ـ"));
      }
    }
    EXPECT_EQ(opened, expected) << code;
  }
  // Code 88 copies the bytes its table does not name; code 91 drops 0xBF.
  EXPECT_EQ(converter.Convert(B({0xE4}), 88), "");
  EXPECT_EQ(converter.Convert(B({0xBF}), 91), "");
  EXPECT_EQ(converter.Convert(B({0xBF}), 88), B({0xBF}));
}

TEST_F(Variants, DocumentBodiesWithTheCommonSteps) {
  // Latin font, line ends, the symbol font's keys.
  for (int code : {87, 88, 89, 91, 92, 93}) {
    EXPECT_EQ(Body("abc" + B({0x13}), code, 23), "cba\r\n") << code;
  }
  EXPECT_EQ(Body(B({Z("ب"), 0x8B}), 87), Storage("ب"));  // 0x8B is dropped
  EXPECT_EQ(Body(B({Z("ب"), 0xD5}), 88), Storage("ب"));  // 88 drops from 0xD0 up
}

TEST_F(Variants, OwnRulesOfEachCode) {
  const std::string lamAlef = Storage("لا");
  const int lam = Z("ل"), alef = Z("ا"), markCode = TablesZar().toZar[static_cast<unsigned char>(Storage("\u064E")[0])];
  struct Case {
    int code;
    std::string body, expected;
  };
  const Case cases[] = {
      {87, B({0xBF, markCode, 0xE4, alef}), lamAlef + Storage("\u064E")},
      {87, B({lam, 0x8B}), lamAlef},
      {87, B({Z("ی"), 0xD0}), Storage("ئ")},
      {87, B({Z("و"), 0xC7}), Storage("ؤ")},
      {88, B({'A', 0xD0}), Storage("أ")},
      {89, B({0xB0, 0xC7}), Storage("آ")},
      {89, B({lam, alef}), lamAlef},
      {89, B({'A', 0xE4}), Storage("آ")},
      {91, B({lam, alef}), Storage("ل") + Storage("با").substr(1)},
      {92, B({'A', 0xD3}), Storage("آ")},
      {92, B({'B', 0xD1}), Storage("ئ")},
      {93, B({0xC7, 'x', 'y', 'z'}), Storage("ـ") + "z"},
      {93, B({Z("و"), 0xD1}), Storage("ؤ")},
      {93, B({0xBF, alef}), lamAlef},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Body(c.body, c.code), c.expected) << c.code;
  }
}

TEST_F(Variants, SymbolKeysArePhrasesOrGlyphs) {
  // A font named SMB is the symbol font; the table of a written document
  // has none, so the flag is set through a document of our own.
  std::string doc = "ZARNEGAR" + std::string("6000   ");
  doc += "SMB" + B({1, 'R'}) + std::string(17, '\0');
  doc += std::string(200, '\0') + B({1}) + std::string(53, 'h') + B({0x1C, 1}) + "5";
  std::string phrase, glyph;
  file.ConvertBytes(doc, phrase, 87);
  file.ConvertBytes(doc, glyph, 91);
  EXPECT_GT(phrase.size(), 1u);
  EXPECT_EQ(glyph.size(), 1u);
  EXPECT_EQ(glyph[0], phrase[0]);
}

}  // namespace
