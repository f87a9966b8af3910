#include "convert/code52.h"

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvrt.h"
#include "foundation/glyphconvert.h"
#include "glyphtext_test_helpers.h"

namespace conv {

namespace {

std::string Screen(const std::string& storage, int arabic = 1, int english = 0) {
  return KxConverter::Program().Convert(storage, 52, arabic, english);
}

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

}  // namespace

TEST(Code52, WordsTakeTheirScreenForms) {
  const struct {
    const char* utf8;
    const char* screen;
  } cases[] = {
      {"سلام", "س/i لا/f م/n"},
      {"کتاب", "ک/i ت/m ا/f ب/n"},
      {"به", "ب/i ه/f"},
      {"عین", "ع/i ی/m ن/f"},
      {"نعمت", "ن/i ع/m م/m ت/f"},
      {"می‌روم", "م/i ی/f \xE2\x80\x8C ر/n و/n م/n"},
      {"لا", "لا/n"},
      {"الله", "ا/n ل/i ل/m ه/f"},
      {"في", "ف/i ي/f"},
      {"مسئله", "م/i س/m ی/m \xD9\x94 ل/m ه/f"},
      {"دانشگاه", "د/n ا/n ن/i ش/m گ/m ا/f ه/n"},
      // Tah and zah have one storage byte for all forms: both neighbours choose.
      {"طب", "ط/i ب/f"},
      {"بطب", "ب/i ط/m ب/f"},
      {"بط", "ب/i ط/f"},
      {"ط ب", "ط/n   ب/n"},
      {"ظلم", "ظ/i ل/m م/f"},
      {"نظَر", "ن/i ظ/m \xD9\x8E ر/f"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeScreen(Screen(Storage(c.utf8))), c.screen) << c.utf8;
  }
}

TEST(Code52, DigitsInArabicTextAndLatinRuns) {
  std::string arabicDigits = "1";
  for (const char d : std::string("245"))
    arabicDigits += Byte(glyph::ArabicDigitScreenByte(static_cast<std::uint8_t>(d)));
  EXPECT_EQ(Screen("1245", 1, 0), arabicDigits);
  EXPECT_EQ(Screen("1245", 0, 0), "1245");
  // After "\G" with 2 (raw or escaped) digits and letters pass unchanged.
  EXPECT_EQ(Screen("\\G\\0022Ab", 1, 0), "\\G\\0022Ab");
  EXPECT_EQ(Screen("\\G\x02"
                   "2\\G\x01"
                   "2",
                   0, 0),
            "\\G\x02"
            "2\\G\x01" +
                arabicDigits.substr(1, 1));
  // "\G" with 0 turns both flags off.
  EXPECT_EQ(Screen("\\G\\0002", 1, 0), "\\G\\0002");
}

TEST(Code52, LanguageSwitchesDoNotReachTheCaller) {
  int arabic = 1, english = 0;
  std::string out;
  SharedState shared;
  ConvString52("\\G\x02x", out, &arabic, &english, shared);
  EXPECT_EQ(english, 1);  // the driver itself hands them back ...
  std::string destination;
  const int a4 = 1, a5 = 0;
  KxConverter::Program().Convert("\\G\x02x", destination, 52, a4, a5);
  EXPECT_EQ(a4, 1);  // ... the converter object keeps the caller's values
  EXPECT_EQ(a5, 0);
}

TEST(Code52, LineBreaksAndQuotes) {
  const glyph::QuotePair q = glyph::QuoteScreenGlyphs();
  EXPECT_EQ(Screen("1\r\n2", 0), "1 2");
  EXPECT_EQ(Screen("1\xB1\r\n2", 0), Screen("1\xB1", 0) + "2");
  EXPECT_EQ(Screen("\"1\"\"2", 0), Byte(q.open) + "1" + Byte(q.close) + Byte(q.open) + "2");
  // Every text starts with an opening quote, whatever the text before it left.
  EXPECT_EQ(Screen("\"x"), Screen("\"x"));
  EXPECT_EQ(Screen("\"").front(), static_cast<char>(q.open));
}

TEST(Code52, ControlSequencesPassAndJoiningSurvivesThem) {
  const std::string word = Storage("بم");
  // A control sequence between two letters does not break their joining.
  const std::string split = word.substr(0, 1) + "\\i\x01" + word.substr(1);
  const std::string screen = Screen(split);
  EXPECT_EQ(screen, Screen(word).substr(0, 1) + "\\i\x01" + Screen(word).substr(1));
}

TEST(Code52, ALetterAtTheEndWithNothingBeforeIsIsolated) {
  EXPECT_EQ(DescribeScreen(Screen(Storage("ع"))), "ع/n");
  EXPECT_EQ(DescribeScreen(Screen(Storage("ی"))), "ی/n");
}

}  // namespace conv
