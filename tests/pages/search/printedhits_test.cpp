// The hit texts printed as the search page hands them to printing, read
// back by pdftotext, a reader the project did not write: every word of
// every hit whole, in its book's letters, a stretched word of a justified
// line as one.
#include <map>
#include <string>

#include "data/kxtavlinfo.h"
#include "foundation/glyphtext.h"
#include "platform/printerdc.h"
#include "searchpagefixture.h"
#include "shell/kxtavelprint.h"
#include "shell/kxtvprnabort.h"
#include "support/commandoutput.h"
#include "support/pdfwords.h"

namespace search::test {
namespace {

TEST_F(SearchPageTest, TheHitTextsPrintedReadBackWordForWord) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  script.push_back([] { TypePersian("نسخه"); });
  script.push_back([this] {
    Enter();
    RunToEnd();
    ASSERT_GT(Page()->Search(0)->GetHitCount(), 2);
  });
  script.push_back([this] { Click(Page()->HitText()); });
  script.push_back([this] {
    int selection = 0;
    ASSERT_EQ(Page()->GetExportKind(selection), 7);
    const std::optional<std::string> text = Page()->GetAllText(0);
    ASSERT_TRUE(text.has_value());
    KxTavlInfo provider(std::string(TAVELON_LIBRARY_DIR) + "/");
    KxTvPrnAbort progress;
    KxTavelPrint print(&progress, [&provider](int n) { return provider.GetDataFileName(n); });
    print.Init();
    const std::string pdf = folder / "hits.pdf";
    print.AttachDC(platform::PrinterDC::ForFile(pdf, {2100, 2970}));
    ASSERT_EQ(print.Print(*text, nullptr, 0), view::KxPrint::kDone);
    print.RemovePrintFonts();
    std::map<std::string, int> printed;
    for (const std::string& w : testing_support::PrintedWords(testing_support::PdfText(pdf))) ++printed[w];
    // Each hit's words as the library keeps them; those whose letters the
    // two languages share read back in the language of their run, which
    // the words alone do not say.
    int words = 0;
    for (std::int32_t hit = 0; hit < Page()->Search(0)->GetHitCount(); ++hit) {
      const std::int32_t unit = Page()->Search(0)->GetHitUnit(hit);
      provider.ForEachWord(unit, [&](std::string_view stored, int) {
        const std::string persian = glyph::GlyphsToUtf8(stored, foundation::Language::Persian),
                          arabic = glyph::GlyphsToUtf8(stored, foundation::Language::Arabic);
        for (const std::string& w : testing_support::PrintedWords(persian)) {
          if (testing_support::PrintedWords(arabic) != testing_support::PrintedWords(persian)) continue;
          EXPECT_GT(printed[w]--, 0) << "\"" << w << "\" of hit " << hit << " is not read back";
          ++words;
        }
      });
    }
    EXPECT_GT(words, 100);
  });
  Run(script);
}

}  // namespace
}  // namespace search::test
