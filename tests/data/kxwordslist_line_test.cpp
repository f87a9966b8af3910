// The word list's lines and the wildcard list's lines over them, measured in
// a generated font.

#include <gtest/gtest.h>

#include "../foundation/fontfixture.h"
#include "data/kxdiclist.h"
#include "data/dictionarywriter.h"
#include "data/kxqwildcard.h"
#include "foundation/glyphconvert.h"
#include "latinwordindex.h"

namespace {

class WordLineTest : public fonttest::FontManagerFixture {
 protected:
  void SetUp() override {
    FontManagerFixture::SetUp();
    ASSERT_TRUE(fm_->GetFont(3, font_, foundation::FontLock::No, foundation::Language::English));
  }

  KxFontRecord font_;
};

}  // namespace

namespace {

// "ab" 12 times in book 0 and once in book 1, "b" once in book 0.
SearchFixture Library() {
  std::vector<std::string> many(6, "ab");
  std::vector<std::string> more = many;
  more.push_back("b");
  return SearchFixture({many, more, {"ab"}}, {0, 2});
}

}  // namespace

// In the font: blank 6 pixels, "ab" 10, "13" 6, "1" 2.
TEST_F(WordLineTest, LinesCarryTheCountAndFillTheWidth) {
  enum class Dir { Ltr, Rtl };
  enum class Count { Shown, Hidden };
  enum class Books { All, Second };
  struct Case {
    int item;
    Dir dir;
    Count count;
    Books books;
    int width;
    const char* line;
  } cases[] = {
      {0, Dir::Ltr, Count::Shown, Books::All, 60, "31\\Cab"},  // digits reversed for the list's order
      {0, Dir::Ltr, Count::Hidden, Books::All, 60, " \\Cab"},
      {1, Dir::Ltr, Count::Shown, Books::All, 60, "1\\Cb"},
      {0, Dir::Rtl, Count::Shown, Books::All, 60, "ab       31     "},  // (60 - 16) / 6 = 7 blanks
      {0, Dir::Rtl, Count::Shown, Books::All, 21, "ab31     "},         // less than a blank left
      {0, Dir::Rtl, Count::Shown, Books::All, 22, "ab 31     "},
      {0, Dir::Rtl, Count::Shown, Books::All, 10, "ab31     "},            // narrower than the text
      {0, Dir::Rtl, Count::Shown, Books::All, 0, "ab31     "},             // no width set
      {0, Dir::Rtl, Count::Hidden, Books::All, 60, "ab             "},     // 8 + 5 blanks
      {0, Dir::Rtl, Count::Shown, Books::Second, 60, "ab        1     "},  // (60 - 12) / 6 = 8
      {1, Dir::Rtl, Count::Shown, Books::All, 60, "b         1     "},
      {5, Dir::Rtl, Count::Shown, Books::All, 60, ""},  // no such item
      {-1, Dir::Ltr, Count::Shown, Books::All, 60, ""},
  };
  for (const Case& c : cases) {
    SearchFixture lib = Library();
    KxWordsList& words = lib.Words();
    words.SetFont(&font_, c.width);
    words.SetRightToLeft(c.dir == Dir::Rtl);
    words.SetHideCount(c.count == Count::Hidden);
    if (c.books == Books::Second) {
      const uint8_t mask[10] = {2};
      words.SetMask(mask);
      while (words.FilterStep({})) {}
    }
    EXPECT_EQ(words.GetItemText(c.item), c.line) << c.item << " width " << c.width;
  }
}

TEST_F(WordLineTest, CountsAreWrittenInTheInterfaceLanguagesDigits) {
  // "ab" 456 times: the Arabic four, five and six differ from the Persian.
  SearchFixture lib({{std::vector<std::string>(456, "ab")}}, {0});
  auto arabic = [](char digit) { return std::string(1, static_cast<char>(glyph::ArabicDigitScreenByte(digit))); };
  const struct {
    int language;
    std::string line;
  } cases[] = {
      {0, "654\\Cab"},
      {1, arabic('6') + arabic('5') + arabic('4') + "\\Cab"},
      {2, "654\\Cab"},  // the count column of the English list is drawn in the Persian face
  };
  for (const auto& c : cases) {
    lib.Words().SetDigitLanguage(*foundation::LanguageFromStored(c.language));
    EXPECT_EQ(lib.Words().GetItemText(0), c.line) << "language " << c.language;
  }
}

// A number among the words is drawn in the same digits as the counts, so an
// Arabic list shows no Persian ۴ ۵ ۶.
TEST_F(WordLineTest, NumbersAmongTheWordsTakeTheInterfaceLanguagesDigits) {
  SearchFixture lib({{"654"}}, {0});  // 456, as storage keeps it
  auto arabic = [](char digit) { return std::string(1, static_cast<char>(glyph::ArabicDigitScreenByte(digit))); };
  const struct {
    int language;
    std::string word;
  } cases[] = {{0, "654"}, {1, arabic('6') + arabic('5') + arabic('4')}, {2, "654"}};
  for (const auto& c : cases) {
    lib.Words().SetDigitLanguage(*foundation::LanguageFromStored(c.language));
    EXPECT_EQ(lib.Words().GetText(0), c.word) << "language " << c.language;
  }
}

TEST_F(WordLineTest, WithoutAFontNothingIsPadded) {
  SearchFixture lib = Library();
  lib.Words().SetFont(nullptr, 60);
  lib.Words().SetRightToLeft(true);
  EXPECT_EQ(lib.Words().GetItemText(0), "ab31     ");
}

TEST_F(WordLineTest, WildcardLinesShowTheCheckMarkBeforeTheWordsLine) {
  SearchFixture lib = Library();
  lib.Words().SetFont(&font_, 60);
  lib.Words().SetRightToLeft(true);
  KxQWildCard wild(lib.Words());
  ASSERT_TRUE(wild.Start("*b", false));
  while (wild.Step({})) {}
  ASSERT_EQ(wild.GetCount(), 2);
  wild.ToggleSelection(1);
  EXPECT_EQ(wild.GetItemText(0),
            "\\P\\002\xF3\\j\\010\\000\\P\\001"
            "ab       31     ");
  EXPECT_EQ(wild.GetItemText(1),
            "\\P\\002 \\j\\010\\000\\P\\001"
            "b         1     ");
  EXPECT_EQ(wild.GetItemText(2), "");
  EXPECT_FALSE(lib.Words().IsRawIndex());
}

TEST_F(WordLineTest, ListsAnswerThroughTheSortedListBase) {
  SearchFixture lib = Library();
  KxSuperList& words = lib.Words();
  int32_t position = 5;
  EXPECT_TRUE(words.Find("AB", position));  // folded
  EXPECT_EQ(position, 0);
  EXPECT_TRUE(words.Find("2", position));
  EXPECT_EQ(position, -2);
  EXPECT_TRUE(words.Contains("b"));
  EXPECT_FALSE(words.Contains("a"));
  EXPECT_EQ(words.GetItemText(1), "1\\Cb");
  words.SetMask(std::string_view("\x02", 1));  // book 1 only: "b" drops out
  EXPECT_FALSE(words.IsReady());
  while (words.FilterStep({})) {}
  EXPECT_TRUE(words.IsReady());
  EXPECT_EQ(words.GetCount(), 1);
  EXPECT_EQ(words.GetProgress(), 100);
  EXPECT_EQ(words.GetKey(0, 2), "ab");
  EXPECT_EQ(words.GetTotal(), 1);  // of the record read last, in book 1
  words.ClearMask();
  EXPECT_EQ(words.GetCount(), 2);

  KxQWildCard wild(lib.Words());
  KxSuperList& matches = wild;
  ASSERT_TRUE(wild.Start("a*", false));
  while (wild.Step({})) {}
  EXPECT_EQ(matches.GetCount(), 1);
  EXPECT_EQ(matches.GetText(0), "ba");
  EXPECT_EQ(matches.GetKey(0, 2), "ab");
  EXPECT_EQ(matches.GetText(1), "");
}

// "ab" 10 pixels wide, blank 6: the headword ends flush right, short of the
// edge by less than a blank; reversed whole, the blanks follow the word.
TEST_F(WordLineTest, DictionaryLinesEndAtTheRightEdge) {
  const auto dir = std::filesystem::temp_directory_path() / ("tv_dicline_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string heads = (dir / "37").string(), meanings = (dir / "36").string();
  std::string error;
  ASSERT_TRUE(data::WriteDictionary({{"ab", {"x"}}}, TestCollation(), heads, meanings, &error)) << error;
  KxDicList list(heads, TestCollation());
  EXPECT_EQ(list.GetItemText(0), "ab");  // no font: no blanks
  const struct {
    int width;
    size_t blanks;
  } cases[] = {{60, 8}, {58, 7}, {57, 7}, {16, 0}, {17, 1}, {10, 0}, {0, 0}};
  for (const auto& c : cases) {
    list.SetFont(&font_, c.width);
    EXPECT_EQ(list.GetItemText(0), "ab" + std::string(c.blanks, ' ')) << c.width;
    EXPECT_EQ(list.GetItemText(1), "");
  }
  std::filesystem::remove_all(dir);
}
