// The mark stores' library over a library built by the builder.
#include "marks/tavlmarklibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "data/libraryfixture.h"
#include "data/shellservices.h"
#include "foundation/kxfontmanager.h"
#include "marks/bookmarkstore.h"
#include "marks/kxannotparag.h"
#include "marks/kxclradrparag.h"
#include "marks/markrow.h"
#include "platform/profile.h"
#include "support/scratchfolder.h"

namespace {

// The fixture's book 0 is Persian.
std::string Shown(const std::string& data) { return KxConverter::Program().Convert(data, 52, 0, 0, 0); }

// Builds a real library in a temporary folder and opens the mark library over it. Members are
// destroyed in reverse order, so the library goes before the fonts and the book information it was
// given by reference.
class MarkLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = data::test::TempFolder("marklibrary");
    // A fatal assertion in SetUp keeps the test body from running, so the tests can use the
    // pointers without checking them.
    ASSERT_TRUE(data::test::BuildFixture(folder_, &builder_));
    info_ = std::make_unique<KxTavlInfo>(folder_.string() + "/");
    ASSERT_TRUE(info_->IsUsable()) << info_->LoadError();
    fonts_ = std::make_unique<KxFontManager>(folder_.string(), folder_.string());
    library_ = std::make_unique<marks::TavlMarkLibrary>(*info_, *fonts_, KxConverter::Program());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // What the builder laid out is the source of the expected titles and names, so the tests need
  // not repeat the fixture's text.
  const builder::LaidBook& Laid(int book) const { return builder_.GetLayout().books[std::size_t(book)]; }

  std::filesystem::path folder_;
  builder::LibraryBuilder builder_;
  std::unique_ptr<KxTavlInfo> info_;
  std::unique_ptr<KxFontManager> fonts_;
  std::unique_ptr<marks::TavlMarkLibrary> library_;
};

}  // namespace

TEST_F(MarkLibrary, CountsAreTheLibrarysAndOutsideBooksHaveNoSections) {
  // Valid books are 0 to 74, so 75 below is the first number outside, and -1 the nearest on the
  // other side.
  EXPECT_EQ(library_->GetBookCount(), 75);
  EXPECT_EQ(library_->GetSectionCount(0), 2);
  EXPECT_EQ(library_->GetSectionCount(29), 1);
  for (const int book : {-1, 75, 1000}) EXPECT_EQ(library_->GetSectionCount(book), 0) << book;
  EXPECT_TRUE(marks::SectionInRange(library_.get(), 0, 1));
  // Book 0 has two sections, 0 and 1; section 2 is the first one refused. Book 75 has no sections,
  // so even its section 0 is out of range.
  EXPECT_FALSE(marks::SectionInRange(library_.get(), 0, 2));
  EXPECT_FALSE(marks::SectionInRange(library_.get(), 75, 0));
}

TEST_F(MarkLibrary, TitlesAndSectionNamesAreTheStoredOnes) {
  // The second argument chooses the full title when true and the short one when false. An unknown
  // book gives an empty string for both.
  EXPECT_EQ(library_->GetBookTitle(0, true), Laid(0).title);
  EXPECT_EQ(library_->GetBookTitle(0, false), Laid(0).shortTitle);
  EXPECT_EQ(library_->GetBookTitle(29, false), Laid(29).shortTitle);
  EXPECT_EQ(library_->GetBookTitle(75, false), "");
  EXPECT_EQ(library_->GetBookTitle(-1, true), "");
  // The provider shows the first 7 bytes of a section's name.
  ASSERT_GT(Laid(0).sections[0].name.size(), 7u);
  EXPECT_EQ(library_->GetSectionName(0, 0), Laid(0).sections[0].name.substr(0, 7));
  EXPECT_EQ(library_->GetSectionName(0, 1), Laid(0).sections[1].name.substr(0, 7));
  for (const int section : {-1, 2, 99}) EXPECT_EQ(library_->GetSectionName(0, section), "") << section;
  EXPECT_EQ(library_->GetSectionName(75, 0), "");
}

TEST_F(MarkLibrary, RowsShowTheLibrarysNamesInDisplayGlyphs) {
  const std::string title = Shown(Laid(0).shortTitle);
  // An empty title would make the comparisons below pass without showing anything.
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(library_->ConvertForDisplay(Laid(0).shortTitle, 1), title);
  EXPECT_EQ(marks::DisplayTitle(library_.get(), 0), title);
  const std::string row = marks::FormatAddressRow(library_.get(), title, {0, 1, 4}, 20);
  EXPECT_NE(row.find(Shown(Laid(0).sections[1].name.substr(0, 7))), std::string::npos);
  // Searching backwards from position 0 can only match at the start, so this asserts that the row
  // begins with the title.
  EXPECT_EQ(row.rfind(title, 0), 0u);
}

TEST_F(MarkLibrary, FontHeightsComeFromThePersianFontTable) {
  const auto& table = foundation::FarsiFontTable();
  // Takes both ends of the table and one entry between them; the index just past either end must
  // give 0 instead of reading outside the table.
  for (const int font : {0, 16, foundation::kFarsiFontCount - 1})
    EXPECT_EQ(library_->GetFontHeight(font), table[std::size_t(font)].height) << font;
  EXPECT_EQ(library_->GetFontHeight(-1), 0);
  EXPECT_EQ(library_->GetFontHeight(foundation::kFarsiFontCount), 0);
}

TEST_F(MarkLibrary, ALibraryThatFailedToOpenKeepsEveryBookButNamesNone) {
  // Taking the data away makes the second open fail. The book count stays at 75 all the same, so a
  // mark in book 74 still counts as in range, while sections and titles come back empty.
  std::filesystem::remove_all(folder_ / "DATA");
  KxTavlInfo broken(folder_.string() + "/");
  ASSERT_FALSE(broken.IsUsable());
  marks::TavlMarkLibrary library(broken, *fonts_, KxConverter::Program());
  EXPECT_EQ(library.GetBookCount(), 75);
  EXPECT_TRUE(marks::BookInRange(&library, 74));
  EXPECT_EQ(library.GetSectionCount(0), 0);
  EXPECT_EQ(library.GetBookTitle(0, false), "");
  EXPECT_EQ(library.GetSectionName(0, 0), "");
}

namespace {

// An Arabic book and a Persian one whose short titles and volume names hold
// digits the two languages shape otherwise.
const char* kTwoLanguages = R"(@book 0
@language ar
@title كشف اليقين
@short اليقين ٤٥
@volume جزء ٢
نص الجزء الأول.
@volume جزء ٦
@first-page 5
نص الجزء الثاني.

@book 1
@title راه‌ها و منزل‌ها
@short راهی ۴۵
@volume جلد ۲
متن جلد نخست.
@volume جلد ۶
@first-page 5
متن جلد دوم.
)";

// The stand-in services but for the interface's number language.
class NumbersIn final : public data::ShellServices {
 public:
  // Installs itself as the program's shell services for as long as it lives, and the destructor
  // takes it out again. Two of these must not overlap, because the end of one would also remove
  // the other.
  explicit NumbersIn(foundation::Language language) : language_(language) { data::SetShellServices(this); }
  ~NumbersIn() override { data::SetShellServices(nullptr); }
  std::size_t Convert(const char* src, char* dst, std::size_t size, foundation::ConverterCode code,
                      foundation::Language language) override {
    return standIn_.Convert(src, dst, size, code, language);
  }
  const std::uint8_t* CollateTable() override { return standIn_.CollateTable(); }
  const char* PageWord() override { return standIn_.PageWord(); }
  foundation::Language PageWordLanguage() override { return language_; }
  std::uint8_t PunctuationGlyph(std::uint8_t token) override { return standIn_.PunctuationGlyph(token); }
  const char* FootnoteSign() override { return standIn_.FootnoteSign(); }
  std::uint8_t LinkSign() override { return standIn_.LinkSign(); }
  std::uint8_t PrintGuillemet(bool opening) override { return standIn_.PrintGuillemet(opening); }

 private:
  data::StandInShellServices standIn_;
  foundation::Language language_;
};

// Like Shown, but the caller picks the flag: 1 shapes digits for Arabic, 0 for Persian.
std::string Display(const std::string& text, int flag) { return KxConverter::Program().Convert(text, 52, flag, 0, 0); }

class MarkRowsOfTwoLanguages : public MarkLibrary {
 protected:
  // Replaces the base SetUp without calling it, since that would build the usual books. The
  // inherited TearDown still removes the folder.
  void SetUp() override {
    folder_ = data::test::TempFolder("markrows");
    // The help the library needs is the usual fixture's.
    const std::string usual = data::test::kFixtureSource;
    // Joins the two books above to everything from the first "@topic" of the usual source, which
    // leaves that source's own books out. If the marker were absent, substr would throw and the
    // test would fail here.
    ASSERT_TRUE(data::test::BuildFixture(folder_, &builder_, kTwoLanguages + usual.substr(usual.find("@topic"))));
    info_ = std::make_unique<KxTavlInfo>(folder_.string() + "/");
    ASSERT_TRUE(info_->IsUsable()) << info_->LoadError();
    // The rows' digits depend on these languages, so a wrong one stops the test here and not in a
    // puzzling row comparison.
    ASSERT_EQ(info_->GetBookLanguage(0), foundation::Language::Arabic);
    ASSERT_EQ(info_->GetBookLanguage(1), foundation::Language::Persian);
    fonts_ = std::make_unique<KxFontManager>(folder_.string(), folder_.string());
    library_ = std::make_unique<marks::TavlMarkLibrary>(*info_, *fonts_, KxConverter::Program());
  }
};

// Each list's row of a mark on page 6 of the second volume: the three lists
// build it alike, but each from its own store.
struct ListRow {
  const char* list;
  std::string row;
  std::string titleColumn;  // what comes before the title
};

// Building a string from a null pointer is undefined, so a missing row becomes an empty one and
// fails the comparison instead.
std::string Text(const char* row) { return row ? row : ""; }

// Puts the same mark into three separate stores and copies out the row each one builds. The copies
// matter because the stores and their scratch folder are gone when the function returns.
std::vector<ListRow> RowsOf(const marks::MarkLibrary& library, int book) {
  testing_support::ScratchFolder scratch;
  std::vector<ListRow> rows;
  KxAnnotParag annotations(scratch / "TvAntAdr.cdf", 146, &library);
  // Loading comes before Add so that the new mark is in the list in memory, where its row can be
  // read.
  annotations.SetLoaded(true);
  KxAnotData annotation;
  annotation.book = static_cast<std::int16_t>(book);
  annotation.section = 1;
  // Pages are counted from 0, so this is shown as page 6.
  annotation.page = 5;
  annotation.markId = 1;
  annotations.Add(annotation);
  rows.push_back({"annotations", Text(annotations.GetItemText(0)), ""});

  KxClrAdrParag highlights(scratch.Path(), "HlA", 110, &library);
  // An address is refused while no category is chosen, so this has to come before Add.
  highlights.SetCategory(1);
  highlights.SetLoaded(true);
  highlights.Add(book, 1, 5, 1);
  // Only this list puts a mark column before the title; its text is the one for a marked row,
  // which a newly added address is.
  rows.push_back({"highlights", Text(highlights.GetParagText(0)), "\\P\\002\xF3\\j\\010\\000\\P\\001"});

  platform::Profile profile;
  marks::BookMarkStore bookmarks(scratch / "BokMrkDat.cdf", profile, &library);
  KxBookMarkData bookmark;
  bookmark.SetName("n");
  bookmark.book = static_cast<std::int16_t>(book);
  bookmark.section = 1;
  bookmark.page = 5;
  bookmark.markId = 1;
  // AddCurrent takes no argument: it adds the working bookmark, which must be set first.
  bookmarks.SetWorking(bookmark);
  bookmarks.AddCurrent();
  // Reading the first element of an empty list would be undefined, so a failed addition gives an
  // empty row.
  rows.push_back({"bookmarks", bookmarks.GetAddressList().empty() ? "" : bookmarks.GetAddressList()[0], ""});
  return rows;
}

}  // namespace

// Every list shows a book's title and volume in its own letters (the Arabic
// digits for the Arabic book only) and the page in the interface's digits.
TEST_F(MarkRowsOfTwoLanguages, TitlesAndVolumesReadInTheirBooksLettersAndPagesInTheInterfaces) {
  for (const foundation::Language numbers : {foundation::Language::Persian, foundation::Language::Arabic}) {
    // Lives for one pass of the outer loop, so the rows of both books are built under the same
    // number language.
    const NumbersIn services(numbers);
    std::string page = Display("6", numbers == foundation::Language::Arabic ? 1 : 0);
    // If both flags shaped the digit alike, the page check could not tell the interface's language
    // from the book's.
    ASSERT_NE(page, Display("6", numbers == foundation::Language::Arabic ? 0 : 1));
    // Rows hold the converted page back to front, so the expected text is turned round as well.
    std::reverse(page.begin(), page.end());
    for (const int book : {0, 1}) {
      // The flag follows the book and not the interface. Two of the four combinations mix the
      // languages, for example Arabic book 0 with Persian page digits, and these show that the two
      // choices are independent.
      const int flag = book == 0 ? 1 : 0;
      SCOPED_TRACE("book " + std::to_string(book) + ", numbers " + std::string(foundation::LanguageCode(numbers)));
      const std::string shortTitle = Laid(book).shortTitle, volume = library_->GetSectionName(book, 1);
      const std::string title = Display(shortTitle, flag), section = Display(volume, flag);
      // The two flags shape these otherwise, or the test shows nothing.
      ASSERT_NE(title, Display(shortTitle, 1 - flag));
      ASSERT_NE(section, Display(volume, 1 - flag));
      EXPECT_EQ(marks::DisplayTitle(library_.get(), book), title);
      for (const ListRow& r : RowsOf(*library_, book)) {
        SCOPED_TRACE(r.list);
        EXPECT_EQ(r.row.rfind(r.titleColumn + title + "\\j\\110\\000", 0), 0u) << r.row;
        // The column codes on both sides are part of the search, so the volume name has to fill
        // its own column exactly and cannot match inside the title.
        EXPECT_NE(r.row.find("\\j\\115\\000" + section + "\\j\\155\\000"), std::string::npos) << r.row;
        EXPECT_TRUE(r.row.ends_with("\\j\\160\\000 " + page)) << r.row;
      }
    }
  }
}
