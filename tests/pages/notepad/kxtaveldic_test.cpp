// The dictionary page over the sample library: a prefix typed into the
// search field moves the list to the row this test finds in the headword
// file itself, and the entry shows that headword's meanings; a prefix that
// nothing begins with beeps and moves nothing; damaged dictionary files
// never show a wrong entry or end the program; printed texts are whole.
#include <algorithm>
#include <array>

#include "convert/kxconvrt.h"
#include "data/dictionarywriter.h"
#include "dictionarypagefixture.h"
#include "shell/kxcursettings.h"
#include "shell/kxkeyboarddlg.h"
#include "support/ground/keypadclicks.h"
#include "shell/parts.h"
#include "foundation/datafilename.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "platform/lifetoken.h"
#include "platform/sysmetrics.h"
#include "shell/kxtvllang.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxtabview.h"

namespace dictionary::test {
namespace {

// The collation table mapping of a text, up to its first mapped zero (the
// texts are compared as C strings).
std::string Mapped(const std::string& text) {
  const auto& table = glyph::CollationTable();
  std::string out;
  for (char c : text) {
    const std::uint8_t m = table[static_cast<std::uint8_t>(c)];
    if (m == 0) break;
    out += static_cast<char>(m);
  }
  return out;
}

bool Below(const std::string& a, const std::string& b) {
  const std::string ma = Mapped(a), mb = Mapped(b);
  return std::lexicographical_compare(ma.begin(), ma.end(), mb.begin(), mb.end(), [](char x, char y) {
    return static_cast<std::uint8_t>(x) < static_cast<std::uint8_t>(y);
  });
}

// The row a typed text finds: the first headword not below it, when that
// headword begins with it (under the collation table); -1 when none does.
int ExpectedRow(const std::vector<Headword>& words, const std::string& typed) {
  int low = 0, high = static_cast<int>(words.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    if (Below(words[static_cast<std::size_t>(middle)].text, typed))
      low = middle + 1;
    else
      high = middle - 1;
  }
  if (low >= static_cast<int>(words.size())) return -1;
  return Mapped(words[static_cast<std::size_t>(low)].text).starts_with(Mapped(typed)) ? low : -1;
}

std::string LibraryFile(int number) {
  return std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + foundation::DataFileLeaf(number);
}

// The shown entry is exactly the meanings headword `row` names.
void ExpectEntryOf(KxTavelDic& page, const std::vector<Headword>& words, int row) {
  const std::string entries = FileBytes(LibraryFile(KxTavelDic::kEntriesFile));
  const Headword& h = words.at(static_cast<std::size_t>(row));
  ASSERT_GT(h.count, 0);
  EXPECT_EQ(page.ShownRow(), row);
  EXPECT_EQ(page.EntryView()->GetSource(), page.Entry());
  ASSERT_EQ(page.Entries()->GetParagCount(), h.count);
  for (std::int32_t i = 0; i < h.count; ++i)
    EXPECT_EQ(std::string(page.Entries()->GetParagText(i)), ReadMeaning(entries, h.first + i)) << "meaning " << i;
}

TEST_F(DictionaryPageTest, TypedPrefixesMoveTheListToTheirLowerBoundAndShowTheEntry) {
  MakeMain(foundation::Language::Persian);
  // Whole headwords, a headword that is the prefix of others, one and two
  // letters, a prefix that lies between headwords.
  const char* const prefixes[] = {"کتاب", "کتابخانه", "د", "بر", "شرح", "م"};
  std::vector<Headword> words;
  Script script = OpenDictionary();
  script.push_back([&] {
    words = ReadHeadwords(FileBytes(LibraryFile(KxTavelDic::kHeadwordsFile)));
    ASSERT_GT(words.size(), 20u);
    ASSERT_EQ(Page()->Headwords()->GetCount(), static_cast<std::int32_t>(words.size()));
  });
  for (const char* prefix : prefixes) {
    script.insert(script.end(), {[this] {
                                   Page()->SearchEdit()->SetText("");
                                   Click(Page()->SearchEdit());
                                 },
                                 [prefix] { TypePersian(prefix); },
                                 [this, &words, prefix] {
                                   SCOPED_TRACE(prefix);
                                   const std::string typed =
                                       Page()->SearchEdit()->GetTextAs(foundation::Language::Persian);
                                   ASSERT_FALSE(typed.empty());
                                   const int row = ExpectedRow(words, typed);
                                   ASSERT_GE(row, 0) << "the sample dictionary has a headword for each prefix";
                                   EXPECT_EQ(Page()->List()->GetCurRow(), row);
                                   ExpectEntryOf(*Page(), words, row);
                                   EXPECT_EQ(Page()->RowEdit()->GetInt(), row + 1);
                                 }});
  }
  Run(script);
}

TEST_F(DictionaryPageTest, APrefixThatNothingBeginsWithBeepsAndMovesNothing) {
  MakeMain(foundation::Language::English);
  std::vector<Headword> words;
  int row = -1, beeps = 0;
  std::string entry;
  Script script = OpenDictionary();
  script.insert(script.end(), {[this] {
                                 Page()->SearchEdit()->SetText("");
                                 Click(Page()->SearchEdit());
                               },
                               [] { TypePersian("کتاب"); },
                               [&] {
                                 words = ReadHeadwords(FileBytes(LibraryFile(KxTavelDic::kHeadwordsFile)));
                                 row = Page()->List()->GetCurRow();
                                 ASSERT_GT(row, 0);
                                 entry = Page()->Entries()->GetParagText(0);
                                 beeps = platform::BeepCount();
                               },
                               // A letter no headword goes on with after this one.
                               [] { TypePersian("ظ"); },
                               [&] {
                                 const std::string typed =
                                     Page()->SearchEdit()->GetTextAs(foundation::Language::Persian);
                                 ASSERT_EQ(ExpectedRow(words, typed), -1) << "the test's own reader finds no headword";
                                 EXPECT_EQ(platform::BeepCount(), beeps + 1);
                                 EXPECT_EQ(Page()->List()->GetCurRow(), row);
                                 EXPECT_EQ(Page()->ShownRow(), row);
                                 EXPECT_EQ(std::string(Page()->Entries()->GetParagText(0)), entry);
                                 // The typed text stays in the field.
                                 EXPECT_EQ(typed.size(), 5u);
                               }});
  Run(script);
}

// Enter in the search field is the page's, and shows nothing new; a
// rebuild (fonts or language applied) makes new items and keeps the entry.
TEST_F(DictionaryPageTest, EnterInTheFieldIsSwallowedAndARebuildKeepsTheEntry) {
  MakeMain(foundation::Language::Persian);
  int row = -1;
  Script script = OpenDictionary();
  script.insert(script.end(), {[this] {
                                 Page()->SearchEdit()->SetText("");
                                 Click(Page()->SearchEdit());
                               },
                               [] { TypePersian("دفتر"); },
                               [&] {
                                 row = Page()->ShownRow();
                                 ASSERT_GT(row, 0);
                                 platform::InjectKeyPress(platform::VK_RETURN);
                               },
                               [&] {
                                 EXPECT_TRUE(Host()->IsAlive());
                                 EXPECT_EQ(Page()->ShownRow(), row);
                                 EXPECT_EQ(Page()->List()->GetCurRow(), row);
                               }});
  Run(script);
  // The options are applied while the page host is closed.
  // The old list is gone (a new one may take its address).
  const platform::WeakRef<KxTabItem> oldList(Page()->List());
  const std::int32_t meanings = Page()->Entry()->GetParagCount();
  Host()->Rebuild(true);
  EXPECT_EQ(oldList.Get(), nullptr);
  EXPECT_NE(Page()->List(), nullptr);
  EXPECT_EQ(Page()->ShownRow(), row);
  EXPECT_EQ(Page()->Entry()->GetParagCount(), meanings);
  EXPECT_EQ(Page()->EntryView()->GetSource(), Page()->Entry());
  EXPECT_NE(Page()->Skin(), nullptr);
}

// F4 opens the program's one-line keyboard over the search field, in the
// keyboard layout chosen.
TEST_F(DictionaryPageTest, F4OpensTheKeyboardOverTheSearchField) {
  std::vector<std::pair<int, KxTabItem*>> opened;
  shell::Parts::Get().runKeyboard = [&](platform::Window*, KxItemBank&, int layout, KxTabItem* target) {
    opened.emplace_back(layout, target);
  };
  MakeMain(foundation::Language::Persian);
  Script script = OpenDictionary();
  script.insert(script.end(), {[] { platform::InjectKeyPress(platform::VK_F4); },
                               [&] {
                                 ASSERT_EQ(opened.size(), 1u);
                                 EXPECT_EQ(opened[0].first, KxCurKeyboard);
                                 EXPECT_EQ(opened[0].second, Page()->SearchEdit());
                               }});
  Run(script);
}

// The search field holds the headword it shows selected: a word typed
// into it after the page opened, or typed on the on-screen keyboard after
// a headword was chosen in the list, replaces the headword and is looked
// up, as it is when typed into an empty field.
TEST_F(DictionaryPageTest, AWordTypedIntoTheFieldReplacesTheHeadwordItShows) {
  shell::Parts::Get().runKeyboard = shell::RunKeyboard;
  const std::string keys = "l;jf";  // «مکتب» on the Persian keyboard
  MakeMain(foundation::Language::Persian);
  std::string afterOpen, afterList, typedAlone, chosen;
  int rowAfterOpen = -1, rowAfterList = -1;
  const auto field = [this] { return Page()->SearchEdit()->GetTextAs(foundation::Language::Persian); };
  Script script = OpenDictionary();
  script.insert(script.end(), {[&] {
                                 ASSERT_FALSE(field().empty()) << "the field shows the first headword";
                                 for (char c : keys) platform::InjectChar(static_cast<unsigned char>(c));
                               },
                               [&] {
                                 afterOpen = field();
                                 rowAfterOpen = Page()->List()->GetCurRow();
                                 // A headword chosen with the mouse, then the keyboard (F4).
                                 Click(Page()->List());
                               },
                               [&] {
                                 chosen = field();
                                 EXPECT_NE(chosen, afterOpen) << "the field shows the headword chosen";
                                 platform::InjectKeyPress(platform::VK_F4);
                               },
                               [&] {
                                 auto* keyboard = ground::FocusedWindowOf<KxKeyboardDlg>();
                                 ASSERT_NE(keyboard, nullptr);
                                 for (char c : keys)
                                   for (int k = 0; k < shell::OnScreenKeyboard::kSpace; ++k)
                                     if (shell::OnScreenKeyboard::TypedChar(k, false) == c)
                                       ground::ClickPadKey(*keyboard->Pad(), k);
                                 ground::ClickPadKey(*keyboard->Pad(), shell::OnScreenKeyboard::kEnter);
                               },
                               [&] {
                                 afterList = field();
                                 rowAfterList = Page()->List()->GetCurRow();
                                 Page()->SearchEdit()->SetText("");
                                 Click(Page()->SearchEdit());
                               },
                               [&] {
                                 for (char c : keys) platform::InjectChar(static_cast<unsigned char>(c));
                               },
                               [&] {
                                 typedAlone = field();
                                 ASSERT_FALSE(typedAlone.empty());
                                 EXPECT_EQ(afterOpen, typedAlone) << "typed after the page opened";
                                 // The field, which the keyboard left unfocused, follows the list
                                 // to the headword found.
                                 EXPECT_FALSE(afterList.starts_with(chosen))
                                     << "typed on the keyboard after a headword was chosen";
                                 const int row = Page()->List()->GetCurRow();
                                 EXPECT_EQ(rowAfterOpen, row);
                                 EXPECT_EQ(rowAfterList, row);
                                 EXPECT_EQ(Page()->ShownRow(), row);
                               }});
  Run(script);
}

// A dictionary of the test's own: three headwords, the second with three
// meanings, the third with one longer than any fixed buffer would hold.
class SmallDictionaryTest : public DictionaryPageTest {
 protected:
  void SetUp() override {
    DictionaryPageTest::SetUp();
    std::vector<data::DicEntry> entries = {
        {Glyphs("آب"), {Glyphs("مایه‌ای روان.")}},
        {Glyphs("باد"), {Glyphs("هوای روان."), Glyphs("بی‌بنیاد."), Glyphs("تند.")}},
        {Glyphs("تاب"), {std::string(12000, char(0xC7))}},
    };
    std::string error;
    ASSERT_TRUE(data::WriteDictionary(entries, glyph::CollationTable().data(), headwords, meanings, &error)) << error;
    UseFile(KxTavelDic::kHeadwordsFile, headwords);
    UseFile(KxTavelDic::kEntriesFile, meanings);
  }
  static std::string Glyphs(const std::string& utf8) { return glyph::Utf8ToGlyphs(utf8).glyphs; }
  // Record `row` of the headword file with a new first meaning and count.
  void Damage(int row, std::int32_t first, std::int16_t count) const {
    std::string bytes = FileBytes(headwords);
    char* r = bytes.data() + 46 * row + 40;
    for (int i = 0; i < 4; ++i) r[i] = static_cast<char>((static_cast<std::uint32_t>(first) >> (8 * i)) & 0xFF);
    r[4] = static_cast<char>(static_cast<std::uint16_t>(count) & 0xFF);
    r[5] = static_cast<char>(static_cast<std::uint16_t>(count) >> 8);
    std::ofstream(headwords, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The list moved to `row`, as a key or a click moves it.
  void GoTo(int row) const {
    ASSERT_TRUE(Page()->List()->SetCurRow(row));
    EXPECT_EQ(Page()->ShownRow(), row);
  }

  const std::string headwords = folder / "dic37.cdf", meanings = folder / "dic36.cdf";
};

TEST_F(SmallDictionaryTest, AHeadwordWhoseMeaningsDoNotLieInTheFileShowsNoEntry) {
  // Headword 0 runs past the end of the five meanings; headword 2 has a
  // negative count.
  Damage(0, 4, 2);
  Damage(2, 0, -1);
  MakeMain(foundation::Language::English);
  Script script = OpenDictionary();
  script.insert(script.end(), {[this] {
                  GoTo(1);
                  EXPECT_EQ(Page()->Entries()->GetParagCount(), 3);
                  GoTo(0);
                  EXPECT_EQ(Page()->Entries()->GetParagCount(), 0) << "not the entry of headword 1";
                  EXPECT_EQ(Page()->GetAllText(0), std::nullopt);
                  GoTo(1);
                  GoTo(2);
                  EXPECT_EQ(Page()->Entries()->GetParagCount(), 0) << "not the entry of headword 1";
                }});
  Run(script);
}

TEST_F(SmallDictionaryTest, PrintedTextsHoldEveryMeaningWhole) {
  MakeMain(foundation::Language::English);
  Script script = OpenDictionary();
  script.insert(script.end(), {[this] {
                  int selection = -1;
                  EXPECT_EQ(Page()->GetExportKind(selection), kExportDictionary);
                  EXPECT_EQ(selection, 0);
                  EXPECT_EQ(Page()->GetSelText(0), std::nullopt);
                  GoTo(1);
                  const std::optional<std::string> three = Page()->GetAllText(0);
                  ASSERT_TRUE(three.has_value());
                  std::string expected;
                  for (int i = 0; i < 3; ++i)
                    expected += KxConverter::Program().Convert(Page()->Entry()->GetParagText(i), 78, 0, 0, 0) + "\r\n";
                  EXPECT_EQ(*three, expected);
                  // A meaning longer than 11,000 bytes comes whole.
                  GoTo(2);
                  const std::optional<std::string> long_ = Page()->GetAllText(0);
                  ASSERT_TRUE(long_.has_value());
                  const std::string converted = KxConverter::Program().Convert(
                      KxConverter::Program().Convert(std::string(12000, char(0xC7)), 52), 78, 0, 0, 0);
                  ASSERT_GE(converted.size(), 12000u);
                  EXPECT_EQ(*long_, converted + "\r\n");
                }});
  Run(script);
}

// Missing or empty dictionary files: an empty dictionary, and one message
// the first time the page is shown (not again on the next visit).
TEST_F(DictionaryPageTest, MissingOrEmptyFilesGiveAnEmptyDictionaryAndOneMessage) {
  struct Case {
    const char* name;
    bool headwordsThere, headwordsEmpty, entriesThere, entriesEmpty;
  };
  const Case cases[] = {
      {"both missing", false, false, false, false},   {"headwords missing", false, false, true, false},
      {"entries missing", true, false, false, false}, {"headwords empty", true, true, true, false},
      {"entries empty", true, false, true, true},
  };
  const std::string library37 = LibraryFile(KxTavelDic::kHeadwordsFile),
                    library36 = LibraryFile(KxTavelDic::kEntriesFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string headwords = folder / (std::string(c.name) + ".37"),
                      entries = folder / (std::string(c.name) + ".36");
    if (c.headwordsThere)
      std::ofstream(headwords, std::ios::binary) << (c.headwordsEmpty ? std::string() : FileBytes(library37));
    if (c.entriesThere)
      std::ofstream(entries, std::ios::binary) << (c.entriesEmpty ? std::string() : FileBytes(library36));
    UseFile(KxTavelDic::kHeadwordsFile, headwords);
    UseFile(KxTavelDic::kEntriesFile, entries);
    MakeMain(foundation::Language::English);
    int boxes = 0;
    Script script = OpenDictionary();
    script.insert(
        script.end(),
        {[&] {
           ASSERT_NE(OpenBox(), nullptr) << "the user is told";
           EXPECT_EQ(OpenBox()->CurrentText(), KxTvlLang::Program().Text(shell::text::kDictionaryUnusable));
           ++boxes;
           platform::InjectKeyPress(platform::VK_RETURN);
         },
         [&] {
           EXPECT_EQ(OpenBox(), nullptr);
           EXPECT_FALSE(Page()->IsUsable());
           EXPECT_EQ(Page()->Headwords()->GetCount(), 0);
           EXPECT_EQ(Page()->Entries()->GetParagCount(), 0);
           EXPECT_EQ(Page()->GetAllText(0), std::nullopt);
           // Typing finds nothing and harms nothing.
           Click(Page()->SearchEdit());
         },
         [] { TypePersian("کت"); }, [] { ground::Press('1', false, true); }, [] { ground::Press('4', false, true); },
         [&] {
           EXPECT_EQ(Host()->CurrentPage(), 3);
           EXPECT_EQ(OpenBox(), nullptr) << "said once";
           EXPECT_EQ(boxes, 1);
         }});
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace dictionary::test
