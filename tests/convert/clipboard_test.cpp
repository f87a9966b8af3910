// The clipboard path: storage text -> code 38 -> code page 1256 -> Unicode,
// and back through code page 1256 and code 1.

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvrt.h"
#include "glyphtext_test_helpers.h"
#include "platform/clipboard.h"

namespace conv {

namespace {

struct Sentence {
  const char* utf8;
  int language;  // option word of codes 1 and 38: 0 Persian, 1 Arabic
};

const Sentence kSentences[] = {
    {"کتاب را به دوستم دادم.", 0},
    {"این کتاب در سال 1385 چاپ شد.", 0},
    {"می‌خواهم فردا به کتابخانه بروم؛ آیا می‌آیی؟", 0},
    {"گفت: «زندگی زیباست» (صفحه 12).", 0},
    {"لا إله إلا الله", 1},
    {"قالَ الرّجُلُ: إنّ العِلمَ نورٌ.", 1},
    {"العِلمُ نورٌ والجهلُ ظلامٌ", 1},
    {"في عام 2024 زرتُ الدارَ (المجلد 3).", 1},
    {"زرتُ المكتبةَ وقرأتُ كتاباً.", 1},
    {"ذهب الطالب إلى المدرسة، ثم عاد إلى البيت.", 1},
};

}  // namespace

TEST(Clipboard, SentencesGoOutAsTheirUnicodeText) {
  KxConverter& converter = KxConverter::Program();
  for (const Sentence& s : kSentences) {
    ASSERT_TRUE(platform::SetClipboardCp1256(converter.Convert(Storage(s.utf8), 38, s.language)));
    const auto unicode = platform::GetClipboardUnicode();
    ASSERT_TRUE(unicode.has_value());
    EXPECT_EQ(platform::Utf16ToUtf8(*unicode), AsCp1256Holds(s.utf8)) << s.utf8;
  }
}

TEST(Clipboard, SentencesComeBackAsTheStorageTheyWere) {
  KxConverter& converter = KxConverter::Program();
  for (const Sentence& s : kSentences) {
    const std::string stored = Storage(s.utf8);
    ASSERT_TRUE(platform::SetClipboardCp1256(converter.Convert(stored, 38, s.language)));
    const auto unicode = platform::GetClipboardUnicode();
    ASSERT_TRUE(unicode.has_value());
    ASSERT_TRUE(platform::SetClipboardUnicode(*unicode));
    const auto cp1256 = platform::GetClipboardCp1256();
    ASSERT_TRUE(cp1256.has_value());
    EXPECT_EQ(converter.Convert(*cp1256, 1, s.language), stored) << s.utf8;
  }
}

TEST(Clipboard, PastedTextIsShapedAsTheEncodingShapesIt) {
  // Code 1 against the encoding's own UTF-8 converter.
  KxConverter& converter = KxConverter::Program();
  for (const Sentence& s : kSentences) {
    EXPECT_EQ(converter.Convert(Utf8ToCp1256(s.utf8), 1, s.language), Storage(s.utf8)) << s.utf8;
  }
}

TEST(Clipboard, ArabicNumberSeparatorsGoOutAsTheAsciiOnes) {
  // Code page 1256 has neither sign; the ASCII ones keep what they mean.
  KxConverter& converter = KxConverter::Program();
  ASSERT_TRUE(platform::SetClipboardCp1256(converter.Convert(Storage("الف ٬ ب ٫ ج"), 38, 0)));
  const auto unicode = platform::GetClipboardUnicode();
  ASSERT_TRUE(unicode.has_value());
  EXPECT_EQ(platform::Utf16ToUtf8(*unicode), "الف , ب . ج");
}

}  // namespace conv
