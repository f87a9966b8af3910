// Marked-up paragraph texts (what the provider renders from data files)
// through a text view window on the headless screen: laid out, painted,
// walked by keys and the mouse, selected, extracted and copied.
#include "data/kxtavlinfo.h"
#include "foundation/libraryfontmanager.h"
#include "fuzzing.h"
#include "view/viewpaint_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static foundation::LibraryFontManager* fonts = [] {
    auto* manager = new foundation::LibraryFontManager(fuzzing::SampleLibrary());
    manager->OpenErabData();
    return manager;
  }();
  viewfuzz::FuzzViewPaint(data, size, *fonts);
  return 0;
}

// Pages of the sample library as the provider renders them for the view
// (headings, poems, footnote and commentary links, page marks), and texts
// with no end to their lines or groups.
void WriteSeeds(fuzzing::Seeds& seeds) {
  KxTavlInfo info(fuzzing::SampleLibrary());
  info.EnableLinks(1);
  for (int book : {0, 7, 29, 40}) {
    std::string page;
    const std::int32_t first = info.GetBookFirstParag(book);
    for (std::int32_t p = first; p >= 0 && p < first + 6 && p < info.GetBookParagEnd(book); ++p)
      page += std::string(info.GetParagText(p)) + "\n";
    if (!page.empty()) seeds.Add(page);
  }
  seeds.Add("\n\n\n");
  seeds.Add(std::string(3000, ' '));
  seeds.Add("\\s\\z\\Z\\z\\E\\E\\E");
}
