// Arbitrary print markup (a printout's text comes from library texts, notes
// and the string tables): paginated on an A4 page with the print faces,
// every page drawn, and each page holding exactly the lines counted for it.
#include "foundation/datafilename.h"
#include "foundation/fontdatafiles.h"
#include "fuzzing.h"
#include "platform/fontresources.h"
#include "platform/printerdc.h"
#include "view/kxpagemanager.h"

namespace {

struct PrintFonts {
  PrintFonts() {
    for (int i = 0; i < foundation::kPrintFontCount; ++i)
      platform::AddFontResource(fuzzing::SampleLibrary() + "DATA/" +
                                foundation::DataFileLeaf(foundation::PrintFontDataFile(i)));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static PrintFonts fonts;
  // A long text is many pages of the same; a few thousand bytes find the faults.
  const std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 6000));
  auto dc = platform::PrinterDC::ForFile("/nonexistent/never-written.pdf", {2100, 2970});
  KxStream stream(text.data(), text.size());
  view::KxMargins margins;
  view::KxPageManager pages;
  pages.Begin(dc.get(), &stream, margins, std::nullopt);
  const int count = pages.Paginate();
  for (int n = 1; n <= std::min(count, 40); ++n) {
    FUZZ_CHECK(pages.PrintPage(n));
    FUZZ_CHECK(pages.LinesDrawn() == pages.LinesCounted(n));
  }
  FUZZ_CHECK(pages.Mismatches() == 0);
  return 0;
}

// Headers and footers, verse, pen moves and leaders, shades and colours,
// the text's language, and broken commands.
void WriteSeeds(fuzzing::Seeds& seeds) {
  seeds.Add("\\he\\ho% page\\@@\\fe\\fv%\\@@\\lr\\fa13@A line of text that runs on and on.\\p}");
  seeds.Add("\\pb\\fa0@abc\\p}def\\p}ghi\\p}jkl\\p}\\pe\\p}");
  // Verse ends: a couplet's, one after each hemistich's end, and a verse of
  // its own.
  seeds.Add("\\pb\\fa0@abc\\p}def\\plghi\\p}jkl\\p}\\plmno\\plpqr\\pe\\pl\\p}");
  seeds.Add("\\x1\\lm100@\\x2\\xx.\\rm50@x\\sh300@y\\pt20@\\cf4@z\\uc\\cf6@w\\oc\\p}");
  seeds.Add("\\gs0@\\pi5000@\\fs400@\\fa99@\\qq\\fs@\\p}\\S}");
  seeds.Add("\\uf\\uf\\of\\of\\of\\be\\ie\\ue\\se text\n more\r\n\\p}\\pe\\pb\\tb\\te");
  seeds.Add("\\la1@\\af\\fa0@\\be\xB3\xB4\x9E\x9F \xB3\xB4\\la0@\x9E\\la9@\\la@\\la-1@\\p}\\fa5@oj\\p}");
  // A justified line of letters with marks, a joined yeh with the hamza
  // above, a date and a number with their signs, and a change of size.
  seeds.Add(
      "\\af\\fa0@\\cf6@\xB3\xC1\x9E\xD3\xD4 \xB4\xC5\x9F 26/9/1405 \xED 612. \\fs8@\xFC\xB3\xFB\\fs14@\xB3\xB4\\p}");
}
