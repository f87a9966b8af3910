// The program's print object over the sample library: its font files, the
// header band, the progress texts, and every book of the library paginated
// and printed page by page as counted.
#include "shell/kxtavelprint.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/glyphconvert.h"
#include "foundation/printfacetable.h"
#include "platform/fontresources.h"
#include "platform/printerdc.h"
#include "servicesfixture.h"
#include "support/commandoutput.h"
#include "support/ground/interfacelanguage.h"
#include "shell/kxapppage.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/kxtvprnabort.h"
#include "shell/reportheader.h"

namespace {

namespace fs = std::filesystem;

class TavelPrint : public shell::test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    KxTvlLang::Program().SetLanguage(foundation::Language::Persian);
    dir_ = fs::temp_directory_path() / ("tavelon-tavelprint-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    ASSERT_TRUE(print_.Init());
  }
  void TearDown() override {
    print_.RemovePrintFonts();
    fs::remove_all(dir_);
    ServicesTest::TearDown();
  }
  // The grey of the page image's pixel at (x, y) tenths of a millimetre.
  static int GreyAt(const std::string& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    cairo_surface_flush(s);
    const int px = x * 50 / 254, py = y * 50 / 254;
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                             py * cairo_image_surface_get_stride(s));
    const int grey = static_cast<int>(row[px] & 0xFF);
    cairo_surface_destroy(s);
    return grey;
  }

  fs::path dir_;
  KxTvPrnAbort progress_;
  KxTavelPrint print_{&progress_, [this](int n) { return provider.GetDataFileName(n); }};
};

TEST_F(TavelPrint, ItsPrintFontsAreTheDataFiles68To78) {
  EXPECT_EQ(print_.FontCount(), 11);
  EXPECT_NE(print_.GetPrintFontFile(10).find("Tvl00078.cdf"), std::string::npos);
  EXPECT_EQ(print_.GetPrintFontFile(11), "");
  EXPECT_TRUE(platform::FontResources::Instance().IsAdded(print_.GetPrintFontFile(0)));
}

TEST_F(TavelPrint, TheHeaderBandLiesBehindPageOneOnlyAndOnlyWithAHeader) {
  std::string text = KxTavelUtil::HeaderTemplate();
  shell::AppendReportHeader(text, kExportBookView);
  text += "\\gs3000@x\\p}\\gs3000@y\\p}";
  // A point of the band past the right margin, where no text goes.
  const int x = 2100 - 200 + 20, y = 250 + 100;
  for (const int header : {1, 0}) {
    const std::string pattern = (dir_ / ("h" + std::to_string(header) + "-%d.png")).string();
    print_.AttachDC(platform::PrinterDC::ForImages(pattern, {2100, 2970}, 50));
    ASSERT_EQ(print_.Print(text, nullptr, header), 0);
    ASSERT_GE(print_.PagesPrinted(), 2);
    char page[512];
    std::snprintf(page, sizeof page, pattern.c_str(), 1);
    EXPECT_EQ(GreyAt(page, x, y), header ? 222 : 255) << "header " << header;
    std::snprintf(page, sizeof page, pattern.c_str(), 2);
    EXPECT_EQ(GreyAt(page, x, y), 255) << "header " << header;
  }
  EXPECT_EQ(print_.BandRect().left, 200);
  EXPECT_EQ(print_.BandRect().right, 1930);
  EXPECT_EQ(print_.BandRect().top, -275);
  EXPECT_EQ(print_.BandRect().bottom, -430);
}

TEST_F(TavelPrint, ProgressShowsPagesAndShareInTheInterfaceLanguage) {
  KxTvlLang::Program().SetLanguage(foundation::Language::English);
  KxTvPrnAbort p;
  p.CreateModeless();
  p.SetPageRange(1, 1);
  EXPECT_EQ(p.BarLow(), 1);
  EXPECT_EQ(p.BarHigh(), 2);
  p.SetPage(1);
  EXPECT_EQ(p.PercentText(), "100%");
  p.SetPageRange(1, 10);
  p.SetPage(3);
  EXPECT_EQ(p.PageText(), "Page 3 Of 10");
  EXPECT_EQ(p.PercentText(), "30%");
  // Persian: display digits, reversed for the right-to-left label.
  KxTvlLang::Program().SetLanguage(foundation::Language::Persian);
  p.SetPageRange(1, 7);
  p.SetPage(3);
  EXPECT_NE(p.PercentText(), "42%");
  EXPECT_EQ(p.PercentText().find("42"), std::string::npos);
}

// Every number the progress and the print dialog write takes the
// interface's digits: the Arabic shapes of 2, 4, 5 and 6 in the Arabic
// interface only, never beside Persian digits in the Persian one.
TEST_F(TavelPrint, TheProgressAndTheZoomLabelWriteTheInterfacesDigits) {
  const auto arabicShapes = [](const std::string& text) {
    int n = 0;
    for (const char c : std::string_view("2456"))
      n +=
          text.find(static_cast<char>(glyph::ArabicDigitScreenByte(static_cast<std::uint8_t>(c)))) != std::string::npos;
    return n;
  };
  // The zoom label's 245: right to left in Persian and Arabic (the screen
  // glyphs' order), Arabic's shapes of 5, 4 and 2 in the screen font's
  // bytes in the Arabic interface.
  const struct {
    foundation::Language language;
    bool arabic;
    const char* zoom;
  } cases[] = {{foundation::Language::Persian, false, "542"},
               {foundation::Language::Arabic, true, "\xDD\xDC\xDB"},
               {foundation::Language::English, false, "245"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(foundation::LanguageCode(c.language));
    KxTvlLang::Program().SetLanguage(c.language);
    ground::InterfaceLanguage toolkitLanguage(c.language);
    KxTvPrnAbort p;
    p.CreateModeless();
    p.SetPageRange(1, 256);
    p.SetPage(142);  // 55 percent
    const std::string zoom = shell::ShownNumber(245);
    for (const std::string& text : {p.PageText(), p.PercentText(), zoom}) {
      EXPECT_EQ(arabicShapes(text) > 0, c.arabic) << text;
      EXPECT_EQ(text.find_first_of("2456") != std::string::npos, !c.arabic) << text;
    }
    EXPECT_EQ(zoom, c.zoom);
  }
}

// The Persian and Arabic report headers and the search printout's heading
// draw their text in the Persian faces (in a Latin face their codes are
// Latin letters, and the header prints as rubbish); only the ornament takes
// the symbol face.
TEST_F(TavelPrint, PersianAndArabicReportHeadersDrawInThePersianFaces) {
  for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::Arabic})
    for (const bool search : {false, true}) {
      SCOPED_TRACE(search ? "search heading" : "report header");
      KxTvlLang::Program().SetLanguage(language);
      std::string text;
      if (search)
        text = std::string(KxTvlLang::Program().Text(shell::text::kSearchHeading)) + "\\p}";
      else
        shell::AppendReportHeader(text, kExportBookView);
      auto dc = platform::PrinterDC::ForFile((dir_ / "never.pdf").string(), {2100, 2970});
      KxStream stream(text.data(), text.size());
      view::KxMargins margins;
      view::KxPageManager& pages = print_.PageManager();
      pages.Begin(dc.get(), &stream, margins, std::nullopt);
      std::vector<view::KxDrawnGlyph> drawn;
      pages.Body().SetGlyphObserver([&](const view::KxDrawnGlyph& g) { drawn.push_back(g); });
      ASSERT_EQ(pages.Paginate(), 1);
      ASSERT_TRUE(pages.PrintPage(1));
      pages.Body().SetGlyphObserver(nullptr);
      ASSERT_GT(drawn.size(), search ? 4u : 10u);
      constexpr int kSymbolFace = 5;
      for (const view::KxDrawnGlyph& g : drawn) {
        if (g.face == kSymbolFace || g.code == ' ') continue;
        const bool persianFace = foundation::PrintFaceTable()[static_cast<std::size_t>(g.face)].ownFace;
        EXPECT_TRUE(persianFace) << "language " << foundation::LanguageCode(language) << ": code " << g.code
                                 << " in face " << g.face;
      }
    }
}

// The search printout's heading reads back as its word (pdftotext, a
// reader the project did not write), not as Latin letters.
TEST_F(TavelPrint, TheSearchPrintoutsHeadingReadsBackAsItsWord) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const struct {
    foundation::Language language;
    const char* word;
  } cases[] = {{foundation::Language::Persian, "\u062C\u0633\u062A\u200C\u0648\u062C\u0648"},
               {foundation::Language::Arabic, "\u0627\u0644\u0628\u062D\u062B"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(foundation::LanguageCode(c.language));
    KxTvlLang::Program().SetLanguage(c.language);
    const std::string pdf = (dir_ / "search.pdf").string();
    print_.AttachDC(platform::PrinterDC::ForFile(pdf, {2100, 2970}));
    ASSERT_EQ(print_.Print(std::string(KxTvlLang::Program().Text(shell::text::kSearchHeading)) + "\\p}", nullptr, 0),
              view::KxPrint::kDone);
    const std::string read = testing_support::PdfText(pdf);
    EXPECT_NE(read.find(c.word), std::string::npos) << read;
  }
}

// Every book of the library, with its footnotes, as the book view prints it.
TEST_F(TavelPrint, EveryBookPrintsEachPageWithTheLinesCounted) {
  int books = 0;
  for (int book = 0; book < 75; ++book) {
    const std::int32_t first = provider.GetBookFirstParag(book);
    const std::int32_t end = provider.GetBookParagEnd(book);
    if (first < 0 || end <= first) continue;
    ++books;
    std::string text = KxTavelUtil::HeaderTemplate();
    shell::AppendReportHeader(text, kExportBookView);
    for (std::int32_t p = first; p < end; ++p) {
      text += provider.GetPrintText(p, 1);
      text += "\\p}";
    }
    auto dc = platform::PrinterDC::ForFile((dir_ / "never.pdf").string(), {2100, 2970});
    KxStream stream(text.data(), text.size());
    view::KxMargins margins;
    view::KxPageManager& pages = print_.PageManager();
    pages.Begin(dc.get(), &stream, margins, std::nullopt);
    const int count = pages.Paginate();
    ASSERT_GT(count, 0) << "book " << book;
    int lines = 0;
    for (int n = 1; n <= count; ++n) {
      ASSERT_TRUE(pages.PrintPage(n));
      EXPECT_EQ(pages.LinesDrawn(), pages.LinesCounted(n)) << "book " << book << " page " << n;
      lines += pages.LinesDrawn();
    }
    int total = 0;
    for (const view::KxPrintBlock& b : pages.Blocks()) total += b.lines;
    EXPECT_EQ(lines, total) << "book " << book;
    EXPECT_EQ(pages.Mismatches(), 0) << "book " << book;
  }
  EXPECT_GE(books, 5);
}

}  // namespace
