#pragma once
// What the print tests share: the print fonts the build generated,
// registered once; Persian print glyphs of UTF-8 text; a printer context
// that draws nothing, for layout alone; and a record of drawn glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/shellservices.h"
#include "foundation/datafilename.h"
#include "foundation/fontdatafiles.h"
#include "foundation/glyphtext.h"
#include "foundation/kxparafontmanager.h"
#include "platform/fontresources.h"
#include "platform/printerdc.h"
#include "view/kxparagraphmanager.h"

namespace printtest {

inline std::string PrintFontFile(int index) {
  return std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + foundation::DataFileLeaf(foundation::PrintFontDataFile(index));
}

inline void RegisterPrintFonts() {
  static const bool done = [] {
    for (int i = 0; i < foundation::kPrintFontCount; ++i) platform::AddFontResource(PrintFontFile(i));
    return true;
  }();
  (void)done;
}

// Print glyphs of a UTF-8 Persian text.
inline std::string PrintText(std::string_view utf8) {
  const glyph::GlyphText stored = glyph::Utf8ToGlyphs(utf8);
  EXPECT_TRUE(stored.ok()) << stored.error;
  return data::ConvertText(stored.glyphs, foundation::kCodePrint);
}

constexpr platform::SIZE kA4{2100, 2970};

// A context whose pages go nowhere: its document is never started.
inline std::unique_ptr<platform::PrinterDC> LayoutDC(bool color = true) {
  return platform::PrinterDC::ForFile("/nonexistent/never-written.pdf", kA4, color);
}

struct Recorder {
  std::vector<view::KxDrawnGlyph> glyphs;
  void Watch(view::KxParagraphManager& m) {
    m.SetGlyphObserver([this](const view::KxDrawnGlyph& g) { glyphs.push_back(g); });
  }
  int Count(int code) const {
    int n = 0;
    for (const auto& g : glyphs) n += g.code == code;
    return n;
  }
};

}  // namespace printtest
