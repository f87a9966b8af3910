// Captions and texts of the sample library's books: the book's language
// decides the shapes they are shown in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "data/kxtavlinfo.h"
#include "data/shellservices.h"
#include "foundation/glyphconvert.h"
#include "foundation/fontsample.h"
#include "foundation/glyphtext.h"
#include "foundation/printmarkup.h"

namespace {

// The shell of an Arabic interface: the Arabic page word.
class ArabicInterface final : public data::ShellServices {
 public:
  ArabicInterface() { data::SetShellServices(this); }
  ~ArabicInterface() override { data::SetShellServices(nullptr); }
  std::size_t Convert(const char* src, char* dst, std::size_t size, foundation::ConverterCode code,
                      foundation::Language language) override {
    return standIn_.Convert(src, dst, size, code, language);
  }
  const std::uint8_t* CollateTable() override { return standIn_.CollateTable(); }
  const char* PageWord() override { return word_.c_str(); }
  foundation::Language PageWordLanguage() override { return foundation::Language::Arabic; }
  std::uint8_t PunctuationGlyph(std::uint8_t token) override { return standIn_.PunctuationGlyph(token); }
  const char* FootnoteSign() override { return standIn_.FootnoteSign(); }
  std::uint8_t LinkSign() override { return standIn_.LinkSign(); }
  std::uint8_t PrintGuillemet(bool opening) override { return standIn_.PrintGuillemet(opening); }

 private:
  data::StandInShellServices standIn_;
  std::string word_ = glyph::Utf8ToGlyphs("صفحة").glyphs;
};

// A book's title and text keep its own letters and digits; the page word of
// a page's caption is the interface's, and its number follows it, so a
// caption never reads «صفحه ٥»; a hit's page takes the interface's digits
// too.
TEST(KxTavlCaption, ABooksCaptionKeepsItsLettersAndThePageNumberTakesThePageWordsDigits) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  // Book 0 is Persian («تدبیر منزل دهستانی»), book 37 Arabic («الأصول في العلم»).
  EXPECT_EQ(info.GetBookLanguage(0), foundation::Language::Persian);
  EXPECT_EQ(info.GetBookLanguage(37), foundation::Language::Arabic);
  const std::string arabicFour(1, static_cast<char>(glyph::ArabicDigitScreenByte('4')));
  const std::string persianYeh = foundation::ScreenGlyphsFromUtf8("نی"),
                    arabicYeh = foundation::ScreenGlyphsFromUtf8("ني");
  ASSERT_NE(persianYeh, arabicYeh);
  const std::string persianWord = foundation::ScreenGlyphsFromUtf8("صفحه"),
                    arabicWord = foundation::ScreenGlyphsFromUtf8("صفحة");
  ASSERT_NE(persianWord, arabicWord);
  // A paragraph of a book's fourth page.
  auto page4Of = [&](int book) {
    std::int32_t parag = info.GetBookFirstParag(book);
    int b = 0, s = 0, p = 0;
    while (parag < info.GetBookParagEnd(book) && info.GetParagAddress(parag, &b, &s, &p) && p != 3) ++parag;
    EXPECT_EQ(p, 3) << "book " << book;
    return parag;
  };
  const std::int32_t page4 = page4Of(0), arabicPage4 = page4Of(37);
  std::unique_ptr<ArabicInterface> arabic;
  struct Case {
    const char* what;
    bool arabicInterface;
    std::function<std::string()> caption;
    bool arabicFour, persianYeh;
  };
  const Case cases[] = {
      {"Persian book, Persian interface", false, [&] { return std::string(info.MakeAddressCaption(1, 1, 4)); }, false,
       true},
      {"Arabic book, Persian interface", false, [&] { return std::string(info.MakeAddressCaption(38, 1, 4)); }, false,
       false},
      {"Persian book, Arabic interface", true, [&] { return std::string(info.MakeAddressCaption(1, 1, 4)); }, true,
       true},
      {"Arabic book, Arabic interface", true, [&] { return std::string(info.MakeAddressCaption(38, 1, 4)); }, true,
       false},
      // A hit's page is a number the program writes: the interface's
      // digits, whatever the book's.
      {"hit caption of the Persian book", false, [&] { return std::string(info.GetCaption(page4)); }, false, true},
      {"hit caption of the Arabic book", false, [&] { return std::string(info.GetCaption(arabicPage4)); }, false,
       false},
      {"hit caption of the Persian book, Arabic interface", true, [&] { return std::string(info.GetCaption(page4)); },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.arabicInterface && !arabic) arabic = std::make_unique<ArabicInterface>();
    if (!c.arabicInterface) arabic.reset();
    const std::string caption = c.caption();
    EXPECT_EQ(caption.find(arabicFour) != std::string::npos, c.arabicFour) << "the page's 4";
    EXPECT_EQ(caption.find('4') != std::string::npos, !c.arabicFour) << "the page's 4";
    if (c.persianYeh) {
      EXPECT_NE(caption.find(persianYeh), std::string::npos) << "دهستانی";
      EXPECT_EQ(caption.find(arabicYeh), std::string::npos);
    }
    if (std::string_view(c.what).starts_with("hit")) continue;
    EXPECT_NE(caption.find(c.arabicInterface ? arabicWord : persianWord), std::string::npos) << "the page word";
  }
}

// A printout says the language of its text, so that its glyphs shared by
// Persian and Arabic letters read back as the book's: a paragraph before
// its words, a page caption before its title and again, in the page word's
// language, before the page word.
TEST(KxTavlCaption, PrintTextsSayTheBooksLanguageAndThePageWordsOwn) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  const std::string persian = foundation::PrintLanguageCode(foundation::Language::Persian),
                    arabic = foundation::PrintLanguageCode(foundation::Language::Arabic);
  const struct {
    int book;
    const std::string& language;
  } cases[] = {{0, persian}, {37, arabic}};
  for (const auto& c : cases) {
    SCOPED_TRACE("book " + std::to_string(c.book));
    const std::string text(info.GetPrintText(info.GetBookFirstParag(c.book) + 1, 0));
    const std::size_t said = text.find(c.language);
    ASSERT_NE(said, std::string::npos) << text;
    ASSERT_LT(said + c.language.size(), text.size());
    EXPECT_NE(text[said + c.language.size()] & 0x80, 0) << "right before the first word's letters";
    const std::string caption(info.MakePrintAddressCaption(c.book + 1, 1, 4));
    EXPECT_EQ(caption.find(c.language), caption.find("\\la")) << "the title's language first";
    EXPECT_NE(caption.rfind(persian), std::string::npos) << "the Persian interface's page word";
  }
}

// The hit caption's jumps: the title's column stays at 110; the contents
// column moves out so that the widest volume and page fit, within bounds.
TEST(KxTavlCaption, TheContentsColumnMakesRoomForTheWidestAddress) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  auto jump = [](int x) {
    const std::string code = {'\\', 'j', '\\'};
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%03d\\%03d", x & 0xFF, x >> 8);
    return code + bytes;
  };
  const std::int32_t parag = info.GetBookFirstParag(0);
  EXPECT_EQ(info.GetContentsColumn(), 160) << "before any fitting";
  struct Case {
    int pixelsPerByte;
    int column;
  };
  // No address is empty, so the narrowest fit is the 50 pixels; a huge
  // width stops at three times that.
  const Case cases[] = {{0, 160}, {1000, 110 + 150}};
  for (const Case& c : cases) {
    info.FitCaptionColumns(
        [&](std::string_view text, foundation::Language) { return c.pixelsPerByte * static_cast<int>(text.size()); });
    EXPECT_EQ(info.GetContentsColumn(), c.column);
    const std::string caption(info.GetCaption(parag));
    EXPECT_NE(caption.find(jump(110)), std::string::npos);
    EXPECT_NE(caption.find(jump(c.column)), std::string::npos) << c.column;
  }
  // In between, the widest address measured plus a gap.
  int widest = 0;
  info.FitCaptionColumns([&](std::string_view text, foundation::Language) {
    widest = std::max(widest, 7 * static_cast<int>(text.size()));
    return 7 * static_cast<int>(text.size());
  });
  EXPECT_EQ(info.GetContentsColumn(), 110 + std::clamp(widest + KxTavlInfo::kColumnGap, 50, 150));
  EXPECT_GT(widest + KxTavlInfo::kColumnGap, 50) << "a volume's name and page in the sample library";
}

}  // namespace

namespace {

// The text of the book's paragraph holding the number, as drawn in the
// view; empty when none holds it in either shape.
std::string ParagWith(KxTavlInfo& info, int book, const std::string& persian, const std::string& arabic) {
  for (std::int32_t p = info.GetBookFirstParag(book); p < info.GetBookParagEnd(book); ++p) {
    const std::string text(info.GetParagText(p));
    if (text.find(persian) != std::string::npos || text.find(arabic) != std::string::npos) return text;
  }
  return {};
}

TEST(KxTavlCaption, ABooksTextKeepsItsLanguagesDigits) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  auto arabicShapes = [](std::string digits) {
    for (char& c : digits)
      if (const int a = glyph::ArabicDigitScreenByte(static_cast<std::uint8_t>(c)); a > 0) c = static_cast<char>(a);
    return digits;
  };
  struct Case {
    int book;
    const char* number;  // as the view holds it: numbers are stored reversed
    bool arabic;
  };
  const Case cases[] = {
      {5, "216", false},   // «سال 612» in a Persian book
      {21, "386", false},  // «سال 683»
      {9, "247", true},    // «سنة 742» in an Arabic commentary
      {10, "247", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("book " + std::to_string(c.book) + " number " + c.number);
    ASSERT_EQ(info.GetBookLanguage(c.book), c.arabic ? foundation::Language::Arabic : foundation::Language::Persian);
    const std::string persian = c.number, arabic = arabicShapes(c.number);
    ASSERT_NE(persian, arabic);
    const std::string text = ParagWith(info, c.book, persian, arabic);
    ASSERT_FALSE(text.empty()) << "no paragraph holds the number";
    EXPECT_NE(text.find(c.arabic ? arabic : persian), std::string::npos);
    EXPECT_EQ(text.find(c.arabic ? persian : arabic), std::string::npos);
  }
}

}  // namespace
