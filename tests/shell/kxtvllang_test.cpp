// The interface language: every entry of the three tables in the form its
// reader draws, the dates and times of each language, the fonts, and a
// switch that refills everything.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include "data/kxparser.h"
#include "foundation/fontsample.h"
#include "foundation/glyphtext.h"
#include "platform/profile.h"
#include "shell/kxtvllang.h"
#include "shell/texts.h"
#include "stringtable.h"
#include "support/ground/toolkitground.h"

namespace {

// Checks the interface texts at two levels. The LanguageTables tests read the built arrays
// directly, indexed by language (0 Persian, 1 Arabic, 2 English) and then by entry, and compare
// them with the source files run through the string generator's own parser and converter. The
// tests on this fixture go through KxTvlLang, which serves texts, fonts, dates and parser messages
// for the language last set. The parser's error texts are shared beyond a single language object,
// so the fixture clears them after each test.
class Language : public ground::ToolkitGround {
 protected:
  void TearDown() override {
    KxParser::SetErrorTexts(nullptr);
    ToolkitGround::TearDown();
  }
};

// Binary mode keeps line ends and UTF-8 bytes as stored. The braces still pick the iterator-range
// constructor, because a stream iterator does not convert to a character.
std::string ReadTable(const char* name) {
  std::ifstream in(std::string(TAVELON_STRINGS_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LanguageTables, EveryEntryInEveryLanguage) {
  for (int language = 0; language < 3; ++language)
    for (int entry = 0; entry < shell::texts::kEntryCount; ++entry) {
      const char* text = shell::texts::kTexts[language][entry];
      // Entry numbers have gaps. A gap must be a null pointer in all three languages, not an empty
      // string, so an unused number can be told from a text that was left blank.
      if (stringgen::IsEntry(entry)) {
        ASSERT_NE(text, nullptr) << "entry " << entry << " language " << language;
        EXPECT_GT(std::strlen(text), 0u) << "entry " << entry << " language " << language;
      } else {
        EXPECT_EQ(text, nullptr) << "entry " << entry << " names no text";
      }
    }
}

TEST(LanguageTables, TheBuiltTablesAreTheSourcesConverted) {
  // The order matters: the index of a file here is also the index into the built tables and into
  // kAllLanguages.
  const char* files[] = {"fa.txt", "ar.txt", "en.txt"};
  for (int language = 0; language < 3; ++language) {
    const stringgen::SourceTable source = stringgen::ParseTable(ReadTable(files[language]));
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list of problems.
    EXPECT_TRUE(source.problems.empty()) << files[language] << ": " << source.problems.front();
    for (const auto& [entry, utf8] : source.texts) {
      std::string error;
      // The entry number goes along because the form of the bytes depends on the kind of entry,
      // not on the language alone. Converting afresh here exposes built tables that lag behind
      // their sources.
      const auto bytes = stringgen::ConvertEntry(entry, utf8, foundation::kAllLanguages[language], error);
      ASSERT_TRUE(bytes) << files[language] << " entry " << entry << ": " << error;
      EXPECT_EQ(*bytes, shell::texts::kTexts[language][entry]) << files[language] << " entry " << entry;
    }
  }
}

TEST(LanguageTables, InterfaceTextsCarryNoVowelMarks) {
  // Messages, hints and menus are drawn in faces without mark placement,
  // where a vowel or a hamza above would stand apart after its letter. Only
  // the book fonts' samples (220 to 223) are vowelled.
  const char* files[] = {"fa.txt", "ar.txt", "en.txt"};
  for (const char* file : files) {
    for (const auto& [entry, utf8] : stringgen::ParseTable(ReadTable(file)).texts) {
      if (entry >= 220 && entry <= 223) continue;
      // Written as i + 1 < size because size - 1 would wrap round for an empty text. Going byte by
      // byte cannot match inside a character, since D9 is a lead byte and UTF-8 continuation bytes
      // stop at BF.
      for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        // U+064B..U+0652 and U+0654 are D9 8B..D9 92 and D9 94 in UTF-8.
        const auto lead = static_cast<unsigned char>(utf8[i]), next = static_cast<unsigned char>(utf8[i + 1]);
        // The one code between the two ranges, D9 93 (U+0653, the madda above), is let through.
        EXPECT_FALSE(lead == 0xD9 && ((next >= 0x8B && next <= 0x92) || next == 0x94))
            << file << " entry " << entry << ": " << utf8;
      }
    }
  }
}

TEST(LanguageTables, TheEnglishEntriesAreAsGiven) {
  // Compared byte for byte, blanks and line ends included, so a change to one of these English
  // texts, even to the trailing blanks of entry 180, has to be made here as well.
  const struct {
    int entry;
    const char* text;
  } given[] = {
      {23, "Screen area shout'd not be less than 800 * 600 ."},
      {25, "Exit(Alt+X)"},
      {31, "Minimaize(M)"},
      {44, " From"},
      {48, "\r\n\\fa13@\\fs8@Date: "},
      {51, "\\fa13@ hcraeS: \\fa0@"},
      {60, "Search"},
      {64, "Search"},
      {160, "before transferring  text to the Notepad it must be selected first."},
      {180, "Save changes ?   "},
      {208, "Warning! Changes in Notepad not saved.Do you like to save them?"},
  };
  for (const auto& g : given) EXPECT_STREQ(shell::texts::kTexts[2][g.entry], g.text) << g.entry;
  // The glyph entries every table keeps are glyph text in English too.
  EXPECT_EQ(std::string(shell::texts::kTexts[2][24]), glyph::Utf8ToGlyphs("صفحه").glyphs);
  // Wrapped in strings so that the contents are compared; two char pointers would be compared as
  // addresses.
  EXPECT_EQ(std::string(shell::texts::kTexts[2][220]), std::string(shell::texts::kTexts[0][220]));
}

TEST(LanguageTables, PersianAndArabicTipsPutTheKeyFirst) {
  for (int language : {0, 1})
    for (int entry : stringgen::Entries()) {
      if (stringgen::KindOf(entry) != stringgen::Kind::Tip) continue;
      const std::string english = shell::texts::kTexts[2][entry];
      const std::string tip = shell::texts::kTexts[language][entry];
      // The English text decides whether a tip has a key at all. Without a bracket there, the
      // translated tip must not switch fonts, so it may hold no backslash.
      const auto open = english.find('(');
      if (open == std::string::npos) {
        EXPECT_EQ(tip.find('\\'), std::string::npos) << "entry " << entry;
        continue;
      }
      // An empty segment in the language's font, then the key in the
      // English one, then the words.
      // (The English spells a few keys in small letters.)
      auto lower = [](std::string s) {
        // The tips hold glyph bytes above 127, and tolower is undefined for a negative char, hence
        // the cast to unsigned first.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
      };
      // For a text like Exit(Alt+X) the bracket opens at 4 and closes at 10, which gives the 7
      // characters (Alt+X). The tip must then begin with a backslash, that key, a blank and
      // another backslash.
      const std::string key = english.substr(open, english.find(')', open) - open + 1);
      EXPECT_EQ(lower(tip).rfind(lower("\\" + key + " \\"), 0), 0u)
          << "entry " << entry << " language " << language << ": " << tip;
    }
}

TEST_F(Language, DatesAndTimesByLanguage) {
  KxTvlLang language;
  std::tm nowruz{};
  // The tm fields count years from 1900 and months from 0, so this is 21 March 2005, the first day
  // of the Persian year 1384.
  nowruz.tm_year = 2005 - 1900;
  nowruz.tm_mon = 2;
  nowruz.tm_mday = 21;
  nowruz.tm_hour = 14;
  nowruz.tm_min = 7;
  language.SetLanguage(foundation::Language::Persian);
  // Persian converts to its own calendar and then reverses the whole string for right-to-left
  // drawing: 1384/1/1 becomes 1/1/4831. Arabic keeps the Gregorian date and only reverses it,
  // 2005/3/21 to 12/3/5002.
  EXPECT_STREQ(language.GetDateText(nowruz), "1/1/4831");
  EXPECT_STREQ(language.GetTimeText(nowruz), "70:41");
  language.SetLanguage(foundation::Language::Arabic);
  EXPECT_STREQ(language.GetDateText(nowruz), "12/3/5002");
  EXPECT_STREQ(language.GetTimeText(nowruz), "70:41");
  language.SetLanguage(foundation::Language::English);
  EXPECT_STREQ(language.GetDateText(nowruz), "2005/3/21");
  EXPECT_STREQ(language.GetTimeText(nowruz), "14:07");
  // A one-digit hour gets no leading zero, while the minutes above were padded to 07.
  nowruz.tm_hour = 9;
  nowruz.tm_min = 45;
  EXPECT_STREQ(language.GetTimeText(nowruz), "9:45");
}

TEST_F(Language, PersianToEnglishAndBackRestoresEverything) {
  KxTvlLang language;
  // Before a language is set, a text is an empty string and not a null pointer, so it can be drawn
  // or copied.
  EXPECT_STREQ(language.Text(25), "");
  language.SetLanguage(foundation::Language::Persian);
  std::vector<std::string> persian;
  // Copied into strings, because the switches below refill the language object and the comparison
  // needs the contents as they were.
  for (int entry = 0; entry < shell::texts::kEntryCount; ++entry) persian.emplace_back(language.Text(entry));
  const int fonts[] = {language.CaptionFont(), language.TabFont(1), language.TabFont(2), language.TabFont(3),
                       language.TabFont(4)};
  language.SetLanguage(foundation::Language::English);
  EXPECT_STREQ(language.Text(25), "Exit(Alt+X)");
  EXPECT_EQ(language.TabFont(1), 23);
  EXPECT_EQ(language.CaptionFont(), 0);
  language.SetLanguage(foundation::Language::Persian);
  // Going through every entry shows up any text the switch back failed to refill and left in
  // English.
  for (int entry = 0; entry < shell::texts::kEntryCount; ++entry) EXPECT_EQ(language.Text(entry), persian[entry]);
  const int again[] = {language.CaptionFont(), language.TabFont(1), language.TabFont(2), language.TabFont(3),
                       language.TabFont(4)};
  EXPECT_TRUE(std::equal(std::begin(fonts), std::end(fonts), std::begin(again)));
  EXPECT_EQ(language.GetTipFont1(), 0);
  EXPECT_EQ(language.GetTipFont2(), 90);
}

TEST_F(Language, TheParserSpeaksTheInterfacesLanguage) {
  KxTvlLang language;
  language.SetLanguage(foundation::Language::English);
  // Parser code n uses entry 5 + n, so codes 0 to 6 take entries 5 to 11.
  for (int code = 0; code <= 6; ++code) EXPECT_STREQ(language.ParserErrorTexts()[code], language.Text(5 + code));
  // Error 6 has a text of its own.
  EXPECT_STREQ(language.ParserErrorTexts()[6], "A distance operator is not closed with its own character.");
  // The closing bracket has no opening one, so Check() leaves an error for GetErrorText to
  // describe.
  KxParser parser(")a", nullptr, nullptr, 0);
  parser.Check();
  std::int32_t offset = 0;
  const std::string english = parser.GetErrorText(offset, 40, false);
  language.SetLanguage(foundation::Language::Persian);
  // The parser is not run again. It keeps its error code and looks the words up on each call, so a
  // change of language reaches an error already found.
  EXPECT_NE(std::string(parser.GetErrorText(offset, 40, false)), english);
  EXPECT_EQ(std::string(parser.GetErrorText(offset, 40, false)), language.Text(5 + parser.GetErrorCode()));
}

TEST_F(Language, ASavedLanguageOutsideTheThreeIsIgnored) {
  platform::AppProfile().WriteInt("Language", "Name", 7);
  KxTvlLang language;
  // The argument is the fallback: the saved 7 names no language, so Persian stands. Below, the
  // saved 1 is valid and wins over the same fallback, giving Arabic.
  language.LoadLanguage(foundation::Language::Persian);
  EXPECT_EQ(language.GetLanguage(), foundation::Language::Persian);
  platform::AppProfile().WriteInt("Language", "Name", 1);
  KxTvlLang arabic;
  arabic.LoadLanguage(foundation::Language::Persian);
  EXPECT_EQ(arabic.GetLanguage(), foundation::Language::Arabic);
}

}  // namespace
