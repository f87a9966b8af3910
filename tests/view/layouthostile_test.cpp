// Paragraph texts come from data files: random and mutated marked-up text
// through the layout at widths down to none, with marks, mark images and a
// figure, must keep every line inside its table and every text offset
// inside the text.
#include <gtest/gtest.h>

#include "foundation/kximage.h"
#include "support/reportlog.h"
#include "viewtestsupport.h"

TEST(LayoutEngine, HostileTextStaysInsideItsTables) {
  std::mt19937 rng(2024);
  KxImage mark, figure;
  mark.Data()->width = 14;
  figure.Data()->width = 60;
  figure.Data()->height = 50;
  testing_support::ReportLog quiet;  // format errors are expected here
  for (int round = 0; round < 60; ++round) {
    std::vector<std::string> texts;
    for (int p = 0; p < 4; ++p) texts.push_back(viewtest::RandomMarkup(rng));
    for (int width : {0, 41, 300, 2000}) {
      viewtest::TextView view(texts, width, 90);
      view.core.SetMarkImage(&mark);
      view.core.SetBookmarkImage(&mark);
      view.core.AddBitmap(&figure);
      view.core.AddFontColor(0, 0, foundation::Language::Persian);
      for (int a = 0; a < 40; a += 3) view.Data().InsertMark(KxVPos(static_cast<int>(rng() % 4), a), a + 1);
      view.LayoutAll();
      for (int i = 0; i < view.Data().GetLineCount(); ++i) {
        const KxLineInfo& line = view.Data().GetLineInfo(i);
        const std::string& text = texts[static_cast<std::size_t>(line.parag)];
        ASSERT_LT(line.count, view::LayoutEngine::kGlyphCapacity);
        ASSERT_EQ(line.glyphs.size(), static_cast<std::size_t>(line.count) + 1);
        ASSERT_LE(static_cast<std::size_t>(line.textEnd), text.size());
        for (const KxGlyphEntry& g : line.glyphs) ASSERT_LE(g.textOffset, static_cast<std::int32_t>(text.size()));
      }
      view.Engine().FillWindow(view::LayoutEngine::kBackward, 3, -1);
      view.Engine().FillWindow(view::LayoutEngine::kForward, 1, 0);
      ASSERT_LE(view.Engine().GetLastVisLine(), view.Data().GetLineCount() - 1);
    }
  }
}
