// `tavelon --print-pdf`, checked by tools the project did not write:
// poppler's pdfinfo, pdffonts and pdftotext (skipped where missing).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/kxtavlinfo.h"
#include "foundation/glyphtext.h"
#include "support/commandoutput.h"
#include "support/scratchfolder.h"

namespace {

using testing_support::CommandOutput;
using testing_support::OnPath;
using testing_support::PdfText;

// The faces pdffonts lists, one name a row (the subset prefix left on).
std::vector<std::string> FontNames(const std::string& pdf) {
  std::vector<std::string> names;
  const std::string fonts = CommandOutput("pdffonts " + pdf);
  std::size_t at = fonts.find("------");
  at = fonts.find('\n', at);
  while (at != std::string::npos && at + 1 < fonts.size()) {
    const std::size_t end = fonts.find('\n', at + 1);
    const std::string row = fonts.substr(at + 1, end - at - 1);
    if (!row.empty()) names.push_back(row);
    at = end;
  }
  return names;
}

// The words of the paragraphs on the first page of a book's first volume,
// as the library keeps them, in the book's letters.
std::vector<std::string> FirstPageWords(int book, foundation::Language* language) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  std::vector<std::string> words;
  if (!info.IsUsable()) return words;
  *language = info.GetBookLanguage(book);
  const std::int32_t first = info.GetPageFirstParag(book, 0, 0), last = info.GetPageLastParag(book, 0, 0);
  for (std::int32_t p = first; p >= 0 && p <= last; ++p)
    info.ForEachWord(p, [&](std::string_view word, int) { words.push_back(glyph::GlyphsToUtf8(word, *language)); });
  return words;
}

bool IsPresentationForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

std::u32string Decoded(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += c;
    i += static_cast<std::size_t>(n);
  }
  return out;
}

TEST(PrintPdf, PrintsABookToSeveralA4PagesWithItsFontsEmbeddedUnderTheirOwnNames) {
  if (!OnPath("pdffonts") || !OnPath("pdfinfo")) GTEST_SKIP() << "poppler-utils are not installed";
  testing_support::ScratchFolder scratch;
  const std::string pdf = scratch / "book.pdf";
  int status = -1;
  CommandOutput(std::string(TAVELON_BINARY) + " --print-pdf " + pdf + " 0 " + TAVELON_LIBRARY_DIR + " 2>&1", &status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(std::filesystem::directory_iterator(scratch.Path())->path(), pdf) << "nothing but the file is left";

  const std::string info = CommandOutput("pdfinfo " + pdf);
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  const auto pagesAt = info.find("Pages:");
  ASSERT_NE(pagesAt, std::string::npos);
  EXPECT_GE(std::stoi(info.substr(pagesAt + 6)), 2) << info;

  // Every font is embedded (the "emb" column says yes) under its face's
  // own name: the bold report name and the page headers too, whose style
  // the faces lack, are no font the PDF writer made up ("CairoFont-N-M").
  const std::vector<std::string> rows = FontNames(pdf);
  EXPECT_GE(rows.size(), 2u);
  for (const std::string& row : rows) {
    EXPECT_NE(row.find(" yes "), std::string::npos) << row;
    EXPECT_EQ(row.find(" no  "), std::string::npos) << row;
    EXPECT_EQ(row.find("CairoFont"), std::string::npos) << row;
    EXPECT_NE(row.find("+Zendar"), std::string::npos) << row;
  }
}

// A page of a Persian and of an Arabic book read back word by word: the
// words the library has, in their letters (an Arabic book's ي and ك, a
// Persian one's ی and ک, where the glyphs are the same), no presentation
// forms, the Arabic script's comma,
// whole headings and report names, and the header's ornaments rather than
// the Latin letters they are typed as.
TEST(PrintPdf, APrintedPageReadsBackWordByWordAsTheLibraryHasIt) {
  if (!OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const struct {
    int book;
    const char* heading;  // the book's first heading
  } cases[] = {
      {0, "\u0633\u0631\u0622\u063A\u0627\u0632"},
      {37, "\u062E\u0637\u0628\u0629 \u0627\u0644\u0643\u062A\u0627\u0628"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("book " + std::to_string(c.book));
    foundation::Language language = foundation::Language::Persian;
    const std::vector<std::string> words = FirstPageWords(c.book, &language);
    ASSERT_GT(words.size(), 10u);
    testing_support::ScratchFolder scratch;
    const std::string pdf = scratch / "book.pdf";
    int status = -1;
    CommandOutput(std::string(TAVELON_BINARY) + " --lang fa --print-pdf " + pdf + " " + std::to_string(c.book) + " " +
                      TAVELON_LIBRARY_DIR + " 2>&1",
                  &status);
    ASSERT_EQ(status, 0);
    const std::string all = PdfText(pdf, "-f 1 -l 1");
    // The page's words in their order, each whole between blanks.
    const std::string text = " " + [&] {
      std::string t = all;
      for (char& ch : t)
        if (ch == '\n') ch = ' ';
      return t;
    }() + " ";
    std::size_t at = 0;
    for (const std::string& w : words) {
      const std::size_t found = text.find(w, at);
      ASSERT_NE(found, std::string::npos) << "\"" << w << "\" after " << text.substr(at, 300);
      at = found + w.size();
    }
    EXPECT_NE(text.find(c.heading), std::string::npos) << text;
    // The report header's bold name, whole.
    EXPECT_NE(text.find("\u0646\u0645\u0627\u06CC\u0634 \u06A9\u062A\u0627\u0628"), std::string::npos) << text;
    EXPECT_NE(text.find("\u060C"), std::string::npos) << "the Arabic comma";
    EXPECT_EQ(text.find(" , "), std::string::npos);
    for (const char32_t ch : Decoded(text))
      EXPECT_FALSE(IsPresentationForm(ch)) << std::hex << static_cast<unsigned>(ch);
    // The ornaments before the page number and beside the report's name.
    EXPECT_NE(text.find("\u2756"), std::string::npos);
    EXPECT_NE(text.find("\u2741"), std::string::npos);
    for (const char* stray : {" o ", " j "}) EXPECT_EQ(text.find(stray), std::string::npos) << stray;
  }
}

// A box of a rendered page in grey levels, and its ink (darker than mid grey)
// cut to the ink's own bounds.
struct Ink {
  int width = 0, height = 0, top = 0;  // top: from the page's top, pixels
  std::vector<bool> dots;
  bool At(int x, int y) const { return dots[static_cast<std::size_t>(y * width + x)]; }
};

// The guillemet pdftotext found as a word of its own on page 1, rendered at
// 600 dots an inch by pdftoppm.
Ink GuillemetInk(const std::string& pdf, const std::string& scratch, const std::string& guillemet) {
  const std::string words = CommandOutput("pdftotext -enc UTF-8 -f 1 -l 1 -bbox " + pdf + " -");
  const std::size_t word = words.find(">" + guillemet + "</word>");
  if (word == std::string::npos) return {};
  const std::size_t opening = words.rfind("<word", word);
  const auto number = [&](const char* name) {
    const std::size_t at = words.find(name, opening);
    return at < word ? std::stod(words.substr(at + std::string(name).size())) : 0.0;
  };
  constexpr double kScale = 600.0 / 72;
  const int x = static_cast<int>(number("xMin=\"") * kScale), y = static_cast<int>(number("yMin=\"") * kScale);
  const int w = static_cast<int>(number("xMax=\"") * kScale) - x + 1;
  const int h = static_cast<int>(number("yMax=\"") * kScale) - y + 1;
  const std::string prefix = scratch + "/mark";
  CommandOutput("pdftoppm -f 1 -l 1 -r 600 -gray -singlefile -x " + std::to_string(x) + " -y " + std::to_string(y) +
                " -W " + std::to_string(w) + " -H " + std::to_string(h) + " " + pdf + " " + prefix);
  // A binary PGM: "P5", width, height, the largest level, one byte a dot.
  std::istringstream in(testing_support::ScratchFolder::Read(prefix + ".pgm"));
  std::string magic;
  int pw = 0, ph = 0, levels = 0;
  in >> magic >> pw >> ph >> levels;
  in.get();
  std::vector<unsigned char> grey(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph));
  in.read(reinterpret_cast<char*>(grey.data()), static_cast<std::streamsize>(grey.size()));
  if (magic != "P5" || !in) return {};
  const auto dark = [&](int r, int c) { return grey[static_cast<std::size_t>(r * pw + c)] < 128; };
  // The guillemet is the widest run of inked columns: a neighbouring
  // letter's edge may reach into its box, apart from it.
  int left = 0, right = -1;
  for (int c = 0, run = 0; c <= pw; ++c) {
    bool inked = false;
    for (int r = 0; c < pw && r < ph && !inked; ++r) inked = dark(r, c);
    if (inked) continue;
    if (c - run > right - left + 1) left = run, right = c - 1;
    run = c + 1;
  }
  int top = ph, bottom = -1;
  for (int r = 0; r < ph; ++r)
    for (int c = left; c <= right; ++c)
      if (dark(r, c)) top = std::min(top, r), bottom = std::max(bottom, r);
  Ink ink;
  if (right < 0 || bottom < 0) return ink;
  ink.width = right - left + 1;
  ink.height = bottom - top + 1;
  ink.top = y + top;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) ink.dots.push_back(dark(r, c));
  return ink;
}

// The closing guillemet of right-to-left text prints as the mirror image of
// the opening one, as it reads, not as a straight quotation mark.
TEST(PrintPdf, AClosingGuillemetPrintsAsTheMirrorImageOfTheOpeningOne) {
  if (!OnPath("pdftotext") || !OnPath("pdftoppm")) GTEST_SKIP() << "poppler-utils are not installed";
  testing_support::ScratchFolder scratch;
  const std::string pdf = scratch / "book.pdf";
  int status = -1;
  // The first book's first page quotes «تدبیر منزل».
  CommandOutput(std::string(TAVELON_BINARY) + " --lang fa --print-pdf " + pdf + " 0 " + TAVELON_LIBRARY_DIR + " 2>&1",
                &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(PdfText(pdf, "-f 1 -l 1").find("«تدبیر منزل»"), std::string::npos);
  const Ink opening = GuillemetInk(pdf, scratch.Path(), "«");
  const Ink closing = GuillemetInk(pdf, scratch.Path(), "»");
  ASSERT_GT(opening.width, 0);
  ASSERT_GT(closing.width, 0);
  // Of one size and on one height, and dot for dot the mirror image.
  EXPECT_NEAR(closing.width, opening.width, 3);
  EXPECT_NEAR(closing.height, opening.height, 3);
  EXPECT_NEAR(closing.top, opening.top, 3);
  const int w = std::min(opening.width, closing.width), h = std::min(opening.height, closing.height);
  int both = 0, either = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool a = opening.At(x, y), b = closing.At(closing.width - 1 - x, y);
      both += a && b;
      either += a || b;
    }
  ASSERT_GT(either, 0);
  EXPECT_GT(both * 10, either * 8) << both << " of " << either << " dots agree";
}

// A word of a page rendered in colour by pdftoppm at 600 dots an inch:
// three bytes a dot, red, green, blue.
struct Rendered {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  int Red(int x, int y) const { return rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
  int Green(int x, int y) const { return rgb[static_cast<std::size_t>((y * width + x) * 3 + 1)]; }
  int Blue(int x, int y) const { return rgb[static_cast<std::size_t>((y * width + x) * 3 + 2)]; }
  bool Inked(int x, int y) const { return Red(x, y) + Green(x, y) + Blue(x, y) < 3 * 160; }
};

// The word is found in the boxes pdftotext gives the glyphs of the page, one
// a glyph from left to right: a right-to-left word's letters last to first.
Rendered RenderWord(const std::string& pdf, const std::string& scratch, int page, const std::string& utf8) {
  const std::string pages = " -f " + std::to_string(page) + " -l " + std::to_string(page) + " ";
  const std::string boxes = CommandOutput("pdftotext -enc UTF-8 -bbox" + pages + pdf + " -");
  struct Box {
    double x0, y0, x1, y1;
    std::string text;
  };
  std::vector<Box> glyphs;
  for (std::size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
    const std::size_t open = boxes.find('>', at), close = boxes.find("</word>", at);
    const auto number = [&](const char* name) {
      return std::stod(boxes.substr(boxes.find(name, at) + std::string(name).size()));
    };
    glyphs.push_back({number("xMin=\""), number("yMin=\""), number("xMax=\""), number("yMax=\""),
                      boxes.substr(open + 1, close - open - 1)});
  }
  std::u32string letters = Decoded(utf8);
  std::reverse(letters.begin(), letters.end());
  const auto isLetter = [&](const Box& b, char32_t c) { return Decoded(b.text) == std::u32string(1, c); };
  std::size_t first = glyphs.size();
  for (std::size_t i = 0; i + letters.size() <= glyphs.size() && first == glyphs.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < letters.size() && all; ++k) all = isLetter(glyphs[i + k], letters[k]);
    if (all) first = i;
  }
  if (first == glyphs.size()) return {};
  constexpr double kScale = 600.0 / 72;
  // A margin over and under the box: a mark or a dot may reach past the
  // face's height; the words beside it stay out.
  const int margin = 12;
  const int x = static_cast<int>(glyphs[first].x0 * kScale);
  const int y = static_cast<int>(glyphs[first].y0 * kScale) - margin;
  const int w = static_cast<int>(glyphs[first + letters.size() - 1].x1 * kScale) - x + 1;
  const int h = static_cast<int>(glyphs[first].y1 * kScale) - y + margin;
  const std::string prefix = scratch + "/word";
  CommandOutput("pdftoppm" + pages + "-r 600 -singlefile -x " + std::to_string(x) + " -y " + std::to_string(y) +
                " -W " + std::to_string(w) + " -H " + std::to_string(h) + " " + pdf + " " + prefix);
  // A binary PPM: "P6", width, height, the largest level, three bytes a dot.
  std::istringstream in(testing_support::ScratchFolder::Read(prefix + ".ppm"));
  std::string magic;
  Rendered r;
  int levels = 0;
  in >> magic >> r.width >> r.height >> levels;
  in.get();
  r.rgb.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 3);
  in.read(reinterpret_cast<char*>(r.rgb.data()), static_cast<std::streamsize>(r.rgb.size()));
  if (magic != "P6" || !in) return {};
  return r;
}

// «نائب» on the second page of book 41: the hamza of ئ is part of the
// letter and prints black with it, not red as the vowel marks print; and ئ
// is the tooth without the yeh's two dots, so the only ink under the line
// of the word is the dot of ب.
TEST(PrintPdf, TheHamzaOfAJoinedYehWithHamzaPrintsBlackWithoutTheYehsDots) {
  if (!OnPath("pdftotext") || !OnPath("pdftoppm")) GTEST_SKIP() << "poppler-utils are not installed";
  testing_support::ScratchFolder scratch;
  const std::string pdf = scratch / "book.pdf";
  int status = -1;
  CommandOutput(std::string(TAVELON_BINARY) + " --print-pdf " + pdf + " 41 " + TAVELON_LIBRARY_DIR + " 2>&1", &status);
  ASSERT_EQ(status, 0);
  const std::string word = "\u0646\u0627\u0626\u0628";
  const Rendered r = RenderWord(pdf, scratch.Path(), 2, word);
  ASSERT_GT(r.width, 0) << "no " << word << " on page 2: " << PdfText(pdf, "-f 2 -l 2");
  int red = 0, inked = 0;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      red += r.Red(x, y) > 160 && r.Green(x, y) < 120 && r.Blue(x, y) < 120;
      inked += r.Inked(x, y);
    }
  ASSERT_GT(inked, 100);
  EXPECT_EQ(red, 0) << "dots in the marks' colour";
  // The word's line runs along the row with the most ink; pieces of ink
  // wholly under it are dots below.
  int line = 0, most = -1;
  for (int y = 0; y < r.height; ++y) {
    int n = 0;
    for (int x = 0; x < r.width; ++x) n += r.Inked(x, y);
    if (n > most) most = n, line = y;
  }
  std::vector<int> piece(static_cast<std::size_t>(r.width * r.height), -1);
  int below = 0;
  for (int start = 0; start < r.width * r.height; ++start) {
    if (piece[static_cast<std::size_t>(start)] >= 0 || !r.Inked(start % r.width, start / r.width)) continue;
    std::vector<int> todo = {start};
    piece[static_cast<std::size_t>(start)] = start;
    int top = r.height;
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      top = std::min(top, at / r.width);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at % r.width + dx, y = at / r.width + dy;
          if (x < 0 || y < 0 || x >= r.width || y >= r.height) continue;
          const std::size_t k = static_cast<std::size_t>(y * r.width + x);
          if (piece[k] < 0 && r.Inked(x, y)) piece[k] = start, todo.push_back(static_cast<int>(k));
        }
    }
    below += top > line;
  }
  EXPECT_EQ(below, 1) << "dots under the word's line";
}

TEST(PrintPdf, ABookThatDoesNotExistPrintsNothing) {
  testing_support::ScratchFolder scratch;
  const std::string pdf = scratch / "none.pdf";
  int status = 0;
  CommandOutput(std::string(TAVELON_BINARY) + " --print-pdf " + pdf + " 99 " + TAVELON_LIBRARY_DIR + " 2>&1", &status);
  EXPECT_NE(status, 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
