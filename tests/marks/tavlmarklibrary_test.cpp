// The mark stores' library over a library built by the builder.
#include "marks/tavlmarklibrary.h"

#include <gtest/gtest.h>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "data/libraryfixture.h"
#include "foundation/kxfontmanager.h"
#include "marks/markrow.h"

namespace {

std::string Shown(const std::string& data) { return KxConverter::Program().Convert(data, 52, 1, 0, 0); }

class MarkLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = data::test::TempFolder("marklibrary");
    ASSERT_TRUE(data::test::BuildFixture(folder_, &builder_));
    info_ = std::make_unique<KxTavlInfo>(folder_.string() + "/");
    ASSERT_TRUE(info_->IsUsable()) << info_->LoadError();
    fonts_ = std::make_unique<KxFontManager>(folder_.string(), folder_.string());
    library_ = std::make_unique<marks::TavlMarkLibrary>(*info_, *fonts_, KxConverter::Program());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  const builder::LaidBook& Laid(int book) const { return builder_.GetLayout().books[std::size_t(book)]; }

  std::filesystem::path folder_;
  builder::LibraryBuilder builder_;
  std::unique_ptr<KxTavlInfo> info_;
  std::unique_ptr<KxFontManager> fonts_;
  std::unique_ptr<marks::TavlMarkLibrary> library_;
};

}  // namespace

TEST_F(MarkLibrary, CountsAreTheLibrarysAndOutsideBooksHaveNoSections) {
  EXPECT_EQ(library_->GetBookCount(), 75);
  EXPECT_EQ(library_->GetSectionCount(0), 2);
  EXPECT_EQ(library_->GetSectionCount(29), 1);
  for (const int book : {-1, 75, 1000}) EXPECT_EQ(library_->GetSectionCount(book), 0) << book;
  EXPECT_TRUE(marks::SectionInRange(library_.get(), 0, 1));
  EXPECT_FALSE(marks::SectionInRange(library_.get(), 0, 2));
  EXPECT_FALSE(marks::SectionInRange(library_.get(), 75, 0));
}

TEST_F(MarkLibrary, TitlesAndSectionNamesAreTheStoredOnes) {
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
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(library_->ConvertForDisplay(Laid(0).shortTitle, 1), title);
  EXPECT_EQ(marks::DisplayTitle(library_.get(), 0, 1), title);
  const std::string row = marks::FormatAddressRow(library_.get(), title, {0, 1, 4}, 20);
  EXPECT_NE(row.find(Shown(Laid(0).sections[1].name.substr(0, 7))), std::string::npos);
  EXPECT_EQ(row.rfind(title, 0), 0u);
}

TEST_F(MarkLibrary, FontHeightsComeFromThePersianFontTable) {
  const auto& table = foundation::FarsiFontTable();
  for (const int font : {0, 16, foundation::kFarsiFontCount - 1})
    EXPECT_EQ(library_->GetFontHeight(font), table[std::size_t(font)].height) << font;
  EXPECT_EQ(library_->GetFontHeight(-1), 0);
  EXPECT_EQ(library_->GetFontHeight(foundation::kFarsiFontCount), 0);
}

TEST_F(MarkLibrary, ALibraryThatFailedToOpenKeepsEveryBookButNamesNone) {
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
