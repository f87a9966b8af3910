// Captions of the sample library's books: the book's language decides the
// shapes its caption is shown in.
#include <gtest/gtest.h>

#include <string>

#include "data/kxtavlinfo.h"
#include "foundation/glyphconvert.h"
#include "foundation/fontsample.h"

namespace {

TEST(KxTavlCaption, APersianBooksCaptionKeepsPersianDigitsAndYehAnArabicBooksTakesTheArabic) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  // Book 0 is Persian («تدبیر منزل دهستانی»), book 37 Arabic («الأصول في العلم»).
  EXPECT_EQ(info.GetBookLanguage(0), 0);
  EXPECT_EQ(info.GetBookLanguage(37), 1);
  const std::string arabicFour(1, static_cast<char>(glyph::ArabicDigitScreenByte('4')));
  const std::string persianYeh = foundation::ScreenGlyphsFromUtf8("نی"),
                    arabicYeh = foundation::ScreenGlyphsFromUtf8("ني");
  ASSERT_NE(persianYeh, arabicYeh);
  struct Case {
    std::string caption;
    bool arabic;
  };
  // A paragraph of the Persian book's fourth page.
  std::int32_t page4 = info.GetBookFirstParag(0);
  int b = 0, s = 0, p = 0;
  while (page4 < info.GetBookParagEnd(0) && info.GetParagAddress(page4, &b, &s, &p) && p != 3) ++page4;
  ASSERT_EQ(p, 3);
  const Case cases[] = {
      {std::string(info.MakeAddressCaption(1, 1, 4)), false},
      {std::string(info.GetCaption(page4)), false},
      {std::string(info.MakeAddressCaption(38, 1, 4)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arabic ? "Arabic book" : "Persian book");
    EXPECT_EQ(c.caption.find(arabicFour) != std::string::npos, c.arabic) << "the page's 4";
    EXPECT_EQ(c.caption.find('4') != std::string::npos, !c.arabic) << "the page's 4";
    if (!c.arabic) {
      EXPECT_NE(c.caption.find(persianYeh), std::string::npos) << "دهستانی";
      EXPECT_EQ(c.caption.find(arabicYeh), std::string::npos);
    }
  }
}

}  // namespace
