// The shell's sources and services over the sample library: the string
// source with insertion, the font set's files, and the provider's
// punctuation and page word once the shell's services are in.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/tavlformat.h"
#include "data/kxtavlinfo.h"
#include "foundation/fontsample.h"
#include "shell/kxastpar.h"
#include "shell/servicesfixture.h"
#include "shell/kxtavlfntmngr.h"
#include "shell/kxtvllang.h"

namespace {

using Sources = shell::test::ServicesTest;

TEST_F(Sources, TheStringSourceInsertsAnywhereAndRefusesOutside) {
  KxAppStrParag source;
  EXPECT_TRUE(source.AddParag("b"));
  EXPECT_TRUE(source.InsertAt(0, "a"));
  EXPECT_TRUE(source.InsertAt(2, "c"));
  EXPECT_FALSE(source.InsertAt(4, "x"));
  EXPECT_FALSE(source.InsertAt(-1, "x"));
  ASSERT_EQ(source.GetParagCount(), 3);
  EXPECT_EQ(source.GetParagText(0), "a");
  EXPECT_EQ(source.GetParagText(2), "c");
  EXPECT_TRUE(source.SetParag(1, "B"));
  EXPECT_EQ(source.GetParagText(1), "B");
  EXPECT_FALSE(source.SetParag(3, "x"));
  EXPECT_FALSE(source.DeleteParag(3));
  EXPECT_TRUE(source.DeleteParag(0));
  EXPECT_EQ(source.GetParagText(0), "B");
}

TEST_F(Sources, TheFontSetNamesItsFilesThroughTheProvider) {
  KxTavlFntMngr fonts(TAVELON_LIBRARY_DIR, provider);
  EXPECT_EQ(fonts.GetErabFile(0), provider.GetDataFileName(91));
  EXPECT_EQ(fonts.GetEnglishFontFile(3), provider.GetDataFileName(96));
  EXPECT_TRUE(fonts.LastError().empty());
  // An index without a file is reported, not answered with the last name.
  EXPECT_EQ(fonts.GetEnglishFontFile(7), "");
  EXPECT_NE(fonts.LastError().find("No data file"), std::string::npos);
  EXPECT_TRUE(fonts.OpenErabData());
  fonts.FreeFonts();
}

TEST_F(Sources, ThePunctuationOfTheLibraryIsTheArabicScripts) {
  ASSERT_TRUE(provider.IsUsable());
  data::ShellServices& shell = data::Shell();
  EXPECT_EQ(shell.PunctuationGlyph(data::kTokComma),
            static_cast<std::uint8_t>(foundation::ScreenGlyphsFromUtf8("،")[0]));
  EXPECT_EQ(shell.PunctuationGlyph(data::kTokSemicolon),
            static_cast<std::uint8_t>(foundation::ScreenGlyphsFromUtf8("؛")[0]));
  EXPECT_EQ(shell.PunctuationGlyph(data::kTokQuestion),
            static_cast<std::uint8_t>(foundation::ScreenGlyphsFromUtf8("؟")[0]));
  EXPECT_NE(shell.PunctuationGlyph(data::kTokComma), ',');
  // A paragraph of the sample library with a comma shows the Arabic one.
  const char arabicComma = foundation::ScreenGlyphsFromUtf8("،")[0];
  bool seen = false;
  for (std::int32_t p = 0; p < provider.GetParagCount() && !seen; ++p)
    seen = provider.GetParagText(p).find(arabicComma) != std::string_view::npos;
  EXPECT_TRUE(seen);
  // The page word is the interface language's.
  KxTvlLang::Program().SetLanguage(foundation::Language::Arabic);
  EXPECT_STREQ(shell.PageWord(), KxTvlLang::Program().Text(shell::text::kPageWord));
  KxTvlLang::Program().SetLanguage(foundation::Language::Persian);
  EXPECT_STREQ(shell.PageWord(), KxTvlLang::Program().Text(shell::text::kPageWord));
}

}  // namespace
