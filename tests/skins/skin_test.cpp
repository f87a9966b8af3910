// The skin array: pieces cut from the bitmap of the language, strips as
// frames, places, and a missing or short bitmap reported once with no
// pieces, so that the screen falls back to its plain faces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/devreport.h"
#include "platform/dib.h"
#include "skins/skin.h"
#include "skins/skinbuild.h"
#include "skins/skinregistry.h"

namespace {

using namespace skins;
using namespace skins::build;

class Reports {
 public:
  Reports() {
    previous_ = foundation::SetDevReportHandler([this](std::string_view text) { texts.emplace_back(text); });
  }
  ~Reports() { foundation::SetDevReportHandler(previous_); }
  std::vector<std::string> texts;

 private:
  foundation::DevReportHandler previous_;
};

}  // namespace

TEST(Skin, PiecesAreCutFromTheBitmapOfTheLanguage) {
  const Table* table = FindTable("toolkit_gallery");
  ASSERT_NE(table, nullptr);
  for (int language = 0; language < 3; ++language) {
    skins::Skin skin(*table, foundation::kAllLanguages[language], skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
    ASSERT_TRUE(skin.IsLoaded()) << language;
    KxImage* face = skin.Piece("ok.hover");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetWidth(), 110);
    EXPECT_EQ(face->GetHeight(), 30);
    KxImage* strip = skin.Piece("radio.focused");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->IsAnimated());
    EXPECT_EQ(strip->GetFrameCount(), 4);
    EXPECT_EQ(strip->GetWidth(), 240);
    EXPECT_EQ(strip->GetHeight(), 64);
    EXPECT_EQ(skin.Piece("page.scroll")->OriginY(), 30);
  }
  // Places: in the window, or inside another place; mirrored in Persian.
  skins::Skin english(*table, foundation::Language::English, skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
  skins::Skin persian(*table, foundation::Language::Persian, skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
  EXPECT_EQ(english.Place("vbar", "tab"), (platform::RECT{28, 78, 46, 398}));
  EXPECT_EQ(persian.Place("vbar", "tab"), (platform::RECT{680 - 46, 78, 680 - 28, 398}));
  EXPECT_FALSE(english.Text("ok.text").empty());
}

TEST(Skin, AMissingOrShortBitmapIsReportedOnceAndGivesNoPieces) {
  Table t;
  t.name = "test_missing";
  t.width = 40;
  t.height = 20;
  t.window = {0, 0, 39, 19};
  t.sheets.push_back({"one", {4001, 4002, 4003}});
  t.pieces.push_back(Simple("face", {0, 0, 9, 9}, Role::Face));
  const std::string folder = ::testing::TempDir() + "/kxskin-short";
  std::filesystem::create_directories(folder + "/DATA");
  // Persian: no file. English: a bitmap smaller than the table.
  platform::Dib small = *platform::Dib::Create(20, 20, 24);
  const auto bytes = small.ToBmpFile();
  std::ofstream(folder + "/DATA/Tvl04003.cdf", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Reports reports;
  for (int i = 0; i < 3; ++i) {
    skins::Skin missing(t, foundation::Language::Persian, skins::Skin::LibraryFiles(folder));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.Piece("face"), nullptr);
    EXPECT_EQ(missing.Bitmap(), nullptr);
    skins::Skin shortOne(t, foundation::Language::English, skins::Skin::LibraryFiles(folder));
    EXPECT_FALSE(shortOne.IsLoaded());
  }
  ASSERT_EQ(reports.texts.size(), 2u) << "once for each bitmap, however often the screen is built";
  EXPECT_NE(reports.texts[0].find("Skin Error : "), std::string::npos);
  EXPECT_NE(reports.texts[0].find("test_missing"), std::string::npos);
  EXPECT_NE(reports.texts[1].find("smaller"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// A sheet's pixels are read when a piece of it is first drawn, not when
// the screen builds its skin: pages and layouts never shown cost nothing.
// The size is known from the headers at once, and every piece and strip
// frame draws from the one read.
TEST(Skin, TheSheetIsReadWhenAPieceIsFirstDrawn) {
  const Table* table = FindTable("toolkit_gallery");
  ASSERT_NE(table, nullptr);
  skins::Skin skin(*table, foundation::Language::English, skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
  ASSERT_TRUE(skin.IsLoaded());
  KxImage* sheet = skin.Bitmap();
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(sheet->Data()->HasPixels()) << "read when the skin was built";
  EXPECT_GE(sheet->GetWidth(), table->SheetWidth(0));
  EXPECT_GE(sheet->GetHeight(), table->SheetHeight(0));
  KxImage* strip = skin.Piece("radio.focused");
  ASSERT_NE(strip, nullptr);
  // A strip's frame asked for its device bitmap reads the sheet.
  ASSERT_NE(strip->DeviceBitmap(), nullptr);
  EXPECT_TRUE(sheet->Data()->HasPixels());
  // A face drawn afterwards draws the same pixels, read once.
  KxImage* face = skin.Piece("ok.hover");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->DeviceBitmap(), sheet->DeviceBitmap());
}
