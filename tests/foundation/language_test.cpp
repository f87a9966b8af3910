/*
 * Pins the numbers and codes that stand for the three languages, since profiles and tables with a
 * row per language depend on them. Values read from outside come back as an optional, which is
 * empty when they name no language.
 */
#include <gtest/gtest.h>

#include "foundation/language.h"

using foundation::Language;

// A profile or file value is outside input: only 0..2 name a language.
TEST(Language, StoredNumbersOutsideTheThreeLanguagesAreRefused) {
  struct Case {
    long long stored;
    std::optional<Language> language;
  };
  // The low 32 bits of 1LL << 40 are all zero, so narrowing the value before the range check would
  // turn it into 0, which is Persian.
  const Case cases[] = {
      {0, Language::Persian}, {1, Language::Arabic}, {2, Language::English},
      {3, std::nullopt},      {-1, std::nullopt},    {1LL << 40, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(foundation::LanguageFromStored(c.stored), c.language) << c.stored;
  for (Language l : {Language::Persian, Language::Arabic, Language::English}) {
    EXPECT_EQ(foundation::LanguageFromStored(foundation::StoredLanguage(l)), l);
    EXPECT_EQ(foundation::LanguageFromCode(foundation::LanguageCode(l)), l);
  }
  EXPECT_EQ(foundation::LanguageFromCode("de"), std::nullopt);
}

TEST(Language, EnglishTextIsReadWithPersianLetterForms) {
  EXPECT_EQ(foundation::TextLanguageOf(Language::English), Language::Persian);
  EXPECT_EQ(foundation::TextLanguageOf(Language::Arabic), Language::Arabic);
  EXPECT_FALSE(foundation::IsRightToLeft(Language::English));
  EXPECT_TRUE(foundation::IsRightToLeft(Language::Arabic));
}

// Tables with a row per language are laid out in the stored order.
TEST(Language, EveryLanguageHasItsRowInStoredOrder) {
  // The loop alone would still pass if the last language were left out of the array, so the size
  // is checked first.
  ASSERT_EQ(std::size(foundation::kAllLanguages), static_cast<std::size_t>(foundation::kLanguageCount));
  for (std::size_t i = 0; i < std::size(foundation::kAllLanguages); ++i) {
    EXPECT_EQ(foundation::LanguageIndex(foundation::kAllLanguages[i]), i);
    EXPECT_EQ(foundation::LanguageFromStored(static_cast<long long>(i)), foundation::kAllLanguages[i]);
  }
}
