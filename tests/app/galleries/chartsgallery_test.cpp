// The charts gallery run headless as `tavelon --gallery charts` runs it, in
// Persian, Arabic and English at both screen sizes: the pictures go to the
// build tree's screens/, and every bar chart shows whole in its place: no
// bar runs into the far edge where the chart would cut it (the bars with
// depth were cut off there, a group's name with them).
#include <gtest/gtest.h>

#include <set>

#include "galleryrun.h"
#include "platform/screen.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"

namespace {

using gallerytest::At;
using platform::COLORREF;

int LanguageOf(const std::string& tag) { return tag == "fa" ? 0 : tag == "ar" ? 1 : 2; }

TEST(ChartsGallery, EveryBarChartShowsWholeInEveryLanguageAndSize) {
  const skins::Table* table = skins::FindTable("charts_gallery");
  ASSERT_NE(table, nullptr);
  for (const char* language : {"fa", "ar", "en"})
    for (const char* size : {"1024x768", "1280x1024"}) {
      const std::string where = std::string(language) + " " + size;
      SCOPED_TRACE(where);
      gallerytest::Shoot("charts", {language, size, nullptr}, "charts");
      skins::Skin skin(*table, foundation::kAllLanguages[LanguageOf(language)],
                       skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
      ASSERT_TRUE(skin.IsLoaded());
      const platform::RECT window = skin.Place("window");
      const platform::SIZE screen = platform::Screen::Get().Size();
      const int sx = (screen.cx - window.Width()) / 2, sy = (screen.cy - window.Height()) / 2;
      // What the gallery's charts draw besides their bars: the field, the
      // lines, the texts and the hint.
      const std::set<COLORREF> drawn = {COLORREF(skin.Color("field", foundation::kBlack)), platform::RGB(90, 84, 40),
                                        platform::RGB(40, 36, 8), platform::RGB(255, 255, 225)};
      // The far end of each kind: the right edge for vertical bars, the top
      // for horizontal ones, a strip of three pixels inside the border.
      struct Edge {
        const char* place;
        bool top;
      };
      for (const Edge& e : {Edge{"vbar", false}, Edge{"vbar3d", false}, Edge{"hbar", true}, Edge{"hbar3d", true}}) {
        const platform::RECT r = skin.Place(e.place);
        const platform::RECT strip = e.top ? platform::RECT{r.left + 1, r.top + 1, r.right - 1, r.top + 4}
                                           : platform::RECT{r.right - 4, r.top + 1, r.right - 1, r.bottom - 1};
        int bars = 0;
        for (int y = strip.top; y < strip.bottom; ++y)
          for (int x = strip.left; x < strip.right; ++x) bars += drawn.count(At(sx + x, sy + y)) == 0;
        EXPECT_EQ(bars, 0) << e.place << ": a bar reaches the edge that cuts it";
      }
    }
}

}  // namespace
