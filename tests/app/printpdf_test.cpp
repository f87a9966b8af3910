// `tavelon --print-pdf`, checked by tools the project did not write:
// poppler's pdfinfo, pdffonts and pdftotext (skipped where missing).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/shellservices.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphtext.h"
#include "support/scratchfolder.h"

namespace {

std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  const int rc = ::pclose(p);
  if (status) *status = rc;
  return out;
}

bool Have(const char* tool) { return Shell(std::string("command -v ") + tool + " 2>/dev/null").size() > 0; }

// The characters a Persian word prints as, the way the PDF's text layer
// gives them back.
std::string PrintedCharacters(const char* utf8) {
  const glyph::GlyphText stored = glyph::Utf8ToGlyphs(utf8);
  const std::string print = data::ConvertText(stored.glyphs, foundation::kCodePrint);
  std::string out;
  for (char c : print) {
    const char32_t cp = glyph::PrintDrawCodePoint(static_cast<unsigned char>(c));
    if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

TEST(PrintPdf, PrintsABookToSeveralA4PagesWithItsFontsEmbeddedAndItsWordsFindable) {
  if (!Have("pdffonts") || !Have("pdftotext") || !Have("pdfinfo")) GTEST_SKIP() << "poppler-utils are not installed";
  testing_support::ScratchFolder scratch;
  const std::string pdf = scratch / "book.pdf";
  int status = -1;
  Shell(std::string(TAVELON_BINARY) + " --print-pdf " + pdf + " 0 " + TAVELON_LIBRARY_DIR + " 2>&1", &status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));

  const std::string info = Shell("pdfinfo " + pdf);
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  const auto pagesAt = info.find("Pages:");
  ASSERT_NE(pagesAt, std::string::npos);
  EXPECT_GE(std::stoi(info.substr(pagesAt + 6)), 2) << info;

  // Every font is embedded: the "emb" column says yes on every row.
  const std::string fonts = Shell("pdffonts " + pdf);
  int rows = 0;
  std::size_t at = fonts.find("------");
  at = fonts.find('\n', at);
  while (at != std::string::npos && at + 1 < fonts.size()) {
    const std::size_t end = fonts.find('\n', at + 1);
    const std::string row = fonts.substr(at + 1, end - at - 1);
    if (!row.empty()) {
      ++rows;
      EXPECT_NE(row.find(" yes "), std::string::npos) << row;
      EXPECT_EQ(row.find(" no  "), std::string::npos) << row;
      // Each face is embedded under its own name, not one the PDF writer
      // makes up when it cannot read the face's name. (A bold or slanted
      // style that a face lacks is drawn from outlines the writer derives,
      // embedded as a made-up font of its own kind, Type 1C.)
      if (row.find("TrueType") != std::string::npos) {
        EXPECT_EQ(row.find("CairoFont"), std::string::npos) << row;
      }
    }
    at = end;
  }
  EXPECT_GE(rows, 2) << fonts;

  // Reading order; the direction marks around each run are left out.
  std::string text = Shell("pdftotext " + pdf + " -");
  for (const char* mark : {"\u202a", "\u202b", "\u202c"})
    for (std::size_t p = text.find(mark); p != std::string::npos; p = text.find(mark)) text.erase(p, 3);
  for (const char* word : {"خانه", "همسر", "فرزند"}) {
    const std::string printed = PrintedCharacters(word);
    EXPECT_NE(text.find(printed), std::string::npos) << word;
  }
}

TEST(PrintPdf, ABookThatDoesNotExistPrintsNothing) {
  testing_support::ScratchFolder scratch;
  const std::string pdf = scratch / "none.pdf";
  int status = 0;
  Shell(std::string(TAVELON_BINARY) + " --print-pdf " + pdf + " 99 " + TAVELON_LIBRARY_DIR + " 2>&1", &status);
  EXPECT_NE(status, 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
