#pragma once
// A font folder made for the tests: every screen font file that the font
// table names, with block glyphs (code c is c % 7 + 2 pixels wide), and the
// two Erab files with recognisable values.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/kxfontmanager.h"
#include "platform/fonttestfiles.h"

namespace fonttest {

inline void WriteFontFolder(const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::map<int, std::vector<platform::FonStrike>> persian, english;
  for (int n = 0; n < foundation::kFarsiFontCount; ++n) {
    const foundation::FarsiFontRow& row = foundation::FarsiFontTable()[static_cast<std::size_t>(n)];
    persian[KxFontManager::FileIndexOf(n, foundation::Language::Persian)].push_back(
        BlockStrike(row.faceName, row.height > 0 ? row.height : 20, row.ascent));
  }
  for (int n = 0; n < foundation::kEnglishFontCount; ++n) {
    const foundation::EnglishFontRow& row = foundation::EnglishFontTable()[static_cast<std::size_t>(n)];
    english[KxFontManager::FileIndexOf(n, foundation::Language::English)].push_back(
        BlockStrike(row.faceName, row.height, row.ascent));
  }
  char name[64];
  for (const auto& [index, strikes] : persian) {
    std::snprintf(name, sizeof name, "/0100XX%02d.Fon", index + 1);
    WriteBytes(folder + name, platform::EncodeFonFile(strikes, "TESTFA"));
  }
  for (const auto& [index, strikes] : english) {
    std::snprintf(name, sizeof name, "/0102XX%02d.Fon", index + 1);
    WriteBytes(folder + name, platform::EncodeFonFile(strikes, "TESTEN"));
  }
  // Erab records: mark width = index in the range + 1, mark height = 3,
  // anchor x of base b in class k = b % 50 + k, anchor y = 10 * k.
  auto erab = [&](const std::string& file, int records, int n) {
    std::vector<std::uint8_t> bytes;
    for (int r = 0; r < records; ++r) {
      for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(i + 1));
      for (int i = 0; i < n; ++i) bytes.push_back(3);
      for (int k = 1; k <= 4; ++k) {
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b % 50 + k));
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(10 * k));
      }
    }
    WriteBytes(folder + file, bytes);
  };
  erab("/Erab1.Dat", 61, 29);
  erab("/Erab2.Dat", 9, 35);
}

// A font manager over such a folder, written once for the test suite.
class FontManagerFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = TempPath("fonts");
    WriteFontFolder(folder_);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }
  void SetUp() override {
    fm_ = std::make_unique<KxFontManager>(folder_, folder_);
    fm_->OpenErabData();
  }
  void TearDown() override { fm_->FreeFonts(); }

  inline static std::string folder_;
  std::unique_ptr<KxFontManager> fm_;
};

}  // namespace fonttest
