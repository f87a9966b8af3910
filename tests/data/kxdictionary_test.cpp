// The dictionary files: writer, headword list and meanings source, and the
// dictionary sources kept in the repository.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "data/kxdiclist.h"
#include "data/kxdicparag.h"
#include "data/dictionarywriter.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/glyphtext.h"
#include "latinwordindex.h"

namespace fs = std::filesystem;

namespace {

struct DictionaryFiles {
  fs::path dir = fs::temp_directory_path() / ("tv_dic_" + std::to_string(::getpid()));
  std::string heads = (dir / "37").string(), meanings = (dir / "36").string();
  DictionaryFiles() { fs::create_directories(dir); }
  ~DictionaryFiles() { fs::remove_all(dir); }
};

}  // namespace

TEST(KxDictionary, WritesAndReadsBack) {
  DictionaryFiles f;
  std::vector<data::DicEntry> entries = {
      {"Zebra", {"a striped animal"}},
      {"apple", {"a fruit", "a tree"}},
      {"mango", {"a tropical fruit"}},
      {"apple", {"a city's nickname"}},
  };
  std::string error;
  ASSERT_TRUE(data::WriteDictionary(entries, TestCollation(), f.heads, f.meanings, &error)) << error;
  KxDicList list(f.heads, TestCollation());
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_STREQ(list.GetKey(0), "apple");
  EXPECT_STREQ(list.GetKey(2), "Zebra");
  EXPECT_EQ(list.GetKey(3), nullptr);  // one past the end
  EXPECT_EQ(list.GetKey(-1), nullptr);
  EXPECT_EQ(list.GetText(1), "ognam");
  int32_t pos = -1;
  EXPECT_TRUE(list.Find("ZEB", pos));
  EXPECT_EQ(pos, 2);
  EXPECT_TRUE(list.Contains("MANGO"));
  EXPECT_FALSE(list.Contains("man"));
  KxDicParag meanings(f.meanings);
  EXPECT_EQ(meanings.GetParagCount(), 5);
  ASSERT_TRUE(meanings.SetParagRange(list.GetFirstMeaning(0), list.GetMeaningCount(0)));
  ASSERT_EQ(meanings.GetParagCount(), 3);
  EXPECT_STREQ(meanings.GetParag(0), "a fruit");
  EXPECT_STREQ(meanings.GetParag(1), "a tree");
  EXPECT_STREQ(meanings.GetParag(2), "a city's nickname");
  EXPECT_EQ(meanings.GetParag(3), nullptr);
  // As the view sees them: the meanings of the headword shown.
  KxParagraph& source = meanings;
  EXPECT_EQ(source.GetParagText(1), "a tree");
  EXPECT_EQ(source.GetParagText(3), "");
  // The headword list as a sorted list: the base's search over our order.
  KxSuperList& heads = list;
  EXPECT_TRUE(heads.Find("man", pos));
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(heads.GetItemText(2), "Zebra");  // the row reversed back whole (no font: no blanks)
}

TEST(KxDictionary, RangesAndCountsFromTheFiles) {
  DictionaryFiles f;
  std::vector<data::DicEntry> entries;
  for (int i = 0; i < 15; ++i) entries.push_back({"w" + std::to_string(100 + i), {"meaning " + std::to_string(i)}});
  ASSERT_TRUE(data::WriteDictionary(entries, nullptr, f.heads, f.meanings, nullptr));
  KxDicParag meanings(f.meanings);
  EXPECT_TRUE(meanings.SetParagRange(10, 5));
  EXPECT_FALSE(meanings.SetParagRange(11, 5));
  EXPECT_EQ(meanings.GetParagCount(), 5);
  // A headword's entry: shown when its meanings lie in the file, else none
  // (never the range shown before, another headword's).
  EXPECT_TRUE(meanings.ShowEntry(2, 3));
  for (const auto& [first, count] : {std::pair{11, 5}, {-1, 2}, {3, -1}, {0x7FFFFFFF, 1}}) {
    EXPECT_FALSE(meanings.ShowEntry(first, count)) << first << " " << count;
    EXPECT_EQ(meanings.GetParagCount(), 0);
    EXPECT_EQ(meanings.GetParag(0), nullptr);
    EXPECT_TRUE(meanings.ShowEntry(2, 3));
  }
  EXPECT_STREQ(meanings.GetParag(0), "meaning 2");
  // 4600 bytes of headwords are 100 headwords.
  std::ofstream(f.heads, std::ios::binary) << std::string(4600, 'x');
  EXPECT_EQ(KxDicList(f.heads, nullptr).GetCount(), 100);
  // A full 40-byte headword has no terminator and is read as 40 bytes.
  EXPECT_EQ(std::string(KxDicList(f.heads, nullptr).GetKey(99)), std::string(40, 'x'));
  // A meaning entry pointing past the end of the file gives no text.
  std::fstream m(f.meanings, std::ios::in | std::ios::out | std::ios::binary);
  m.seekp(4);
  m.write("\xff\xff\xff\x00", 4);
  m.close();
  KxDicParag bad(f.meanings);
  EXPECT_EQ(bad.GetParag(0), nullptr);
  EXPECT_NE(bad.GetParag(1), nullptr);
  // An index that claims more paragraphs than the file holds is cut.
  std::ofstream(f.meanings, std::ios::binary) << std::string("\x10\x00\x05\x00", 4);
  EXPECT_EQ(KxDicParag(f.meanings).GetParagCount(), 0);
}

// A source names the language of the entries after "@language"; the
// entries before it are Persian.
TEST(KxDictionary, ASourceSaysTheLanguageOfItsEntries) {
  DictionaryFiles f;
  const std::string path = (f.dir / "small.dict").string();
  std::ofstream(path) << "= كتاب\nنوشته\n@language ar\n= مكتبة\nمكان\n@language fa\n= دفتر\nبرگ\n";
  std::vector<data::DicEntry> entries;
  std::string error;
  ASSERT_TRUE(data::ReadDictionarySource(path, entries, &error)) << error;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].language, foundation::Language::Persian);
  EXPECT_EQ(entries[1].language, foundation::Language::Arabic);
  EXPECT_EQ(entries[2].language, foundation::Language::Persian);
  std::ofstream(path) << "= كتاب\nنوشته\n@language de\n";
  EXPECT_FALSE(data::ReadDictionarySource(path, entries, &error));
  EXPECT_NE(error.find("small.dict:3"), std::string::npos) << error;
}

TEST(KxDictionary, SourcesHoldHundredsOfHeadwordsWithMeanings) {
  const char* root = std::getenv("TAVELON_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  size_t headwords = 0;
  for (const auto& e : fs::directory_iterator(fs::path(root) / "library" / "dictionary")) {
    if (e.path().extension() != ".dict") continue;
    std::vector<data::DicEntry> entries;
    std::string error;
    ASSERT_TRUE(data::ReadDictionarySource(e.path().string(), entries, &error)) << error;
    std::set<std::string> seen;
    for (const data::DicEntry& d : entries) {
      EXPECT_FALSE(d.meanings.empty()) << d.headword;
      EXPECT_TRUE(seen.insert(d.headword).second) << "twice: " << d.headword;
      EXPECT_LT(d.headword.size(), 2u * KxDicList::kHeadwordBytes) << d.headword;
    }
    headwords += entries.size();
  }
  EXPECT_GE(headwords, 200u);
}

// A headword with a Latin word: the list line marks its Latin letters (in
// the screen glyphs their bytes are Arabic letters'), so that the list
// draws them in the English face; the Persian letters are converted to
// screen glyphs as before. The line reads from the right, the Latin word
// reversed, as it is drawn.
TEST(KxDictionary, TheHeadwordListMarksTheLatinLettersOfAHeadword) {
  DictionaryFiles f;
  const std::string mixed = glyph::Utf8ToGlyphs("کتاب notes").glyphs, persian = glyph::Utf8ToGlyphs("کتاب").glyphs;
  std::vector<data::DicEntry> entries = {{mixed, {"x"}}, {persian, {"y"}}};
  std::string error;
  ASSERT_TRUE(data::WriteDictionary(entries, TestCollation(), f.heads, f.meanings, &error)) << error;
  KxDicList list(f.heads, TestCollation());
  ASSERT_EQ(list.GetCount(), 2);
  KxSuperList& heads = list;
  for (int32_t row = 0; row < 2; ++row) {
    const std::string line(heads.GetItemText(row));
    const std::vector<bool> letters = heads.LatinLettersOf(row);
    if (list.GetKey(row) == persian) {
      EXPECT_TRUE(letters.empty());
      EXPECT_EQ(line, KxConverter::Program().Convert(persian, foundation::kCodeDisplay));
      continue;
    }
    const std::size_t at = line.find("seton");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(letters.size(), line.size());
    for (std::size_t i = 0; i < line.size(); ++i) EXPECT_EQ(letters[i], i >= at && i < at + 5) << i;
  }
}
