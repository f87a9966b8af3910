// Layout beyond what the data cases show: runs longer than a line can hold,
// laying a paragraph out again, and the state a paragraph leaves behind.
#include <gtest/gtest.h>

#include "support/reportlog.h"
#include "view/layoutdump.h"
#include "viewtestsupport.h"

TEST(LayoutEngine, ARunLongerThanTheScratchTableGoesOnOnTheNextLine) {
  const std::string run(700, 'A');
  viewtest::TextView view({run + " B"}, 100000);
  view.LayoutAll();
  KxVDataManager& data = view.Data();
  ASSERT_EQ(data.GetLineCount(), 3);
  int characters = 0;
  for (int i = 0; i < data.GetLineCount(); ++i) {
    const KxLineInfo& line = data.GetLineInfo(i);
    ASSERT_EQ(line.glyphs.size(), static_cast<std::size_t>(line.count) + 1);
    // Full lines keep one entry spare for the gap past a figure.
    if (i < 2) {
      EXPECT_EQ(line.count, view::LayoutEngine::kGlyphCapacity - 2);
    }
    for (int k = 0; k < line.count; ++k) characters += line.Entry(k).character == 'A';
    EXPECT_EQ(line.textEnd, i < 2 ? (i + 1) * line.count : 702);
  }
  EXPECT_EQ(characters, 700);
}

TEST(LayoutEngine, ARepeatLongerThanALineIsCutWhereTheLineEnds) {
  // 1000 dots (code 190 with a count of 1000) and a fill far past the line.
  viewtest::TextView view({"\\m\\046\\232\\003x", "\\O\\001\\p\\046\\100\\117y"}, 100000);
  view.LayoutAll();
  KxVDataManager& data = view.Data();
  ASSERT_EQ(data.GetLineCount(), 4);
  EXPECT_EQ(data.GetLineInfo(0).count, view::LayoutEngine::kGlyphCapacity - 2);
  EXPECT_EQ(data.GetLineInfo(1).count, 1);
  EXPECT_EQ(data.GetLineInfo(1).Entry(0).character, 'x');
  EXPECT_EQ(data.GetLineInfo(2).count, view::LayoutEngine::kGlyphCapacity - 2);
  EXPECT_EQ(data.GetLineInfo(3).Entry(0).character, 'y');
}

TEST(LayoutEngine, LayingAParagraphOutAgainReplacesItsRecords) {
  viewtest::TextView view({"a\\x\\001\\000\\000\\000 b", "c"}, 300);
  view.LayoutAll();
  const std::string once = view::DumpLayout(view.Data());
  view.Engine().MeasureParagraph(0);
  EXPECT_EQ(view::DumpLayout(view.Data()), once);
  EXPECT_EQ(view.Data().Anchors().size(), 1u);
}

TEST(LayoutEngine, NoFormattingCarriesOverToTheNextParagraph) {
  viewtest::TextView view({"\\F\\G\\002\\T\\012\\k\\001\\000\\000\\000a\\i\\000b", "c"});
  ASSERT_EQ(view.core.AddFontColor(0, 0, foundation::Language::English), 0);
  testing_support::ReportLog log;
  view.LayoutAll();
  EXPECT_TRUE(view.Engine().GroupStack().IsEmpty());
  EXPECT_EQ(view.Data().ParagInfos()[1].language, foundation::Language::Persian);
  EXPECT_EQ(view.Data().GetLineInfo(1).height, 30);  // the view's own font again
  EXPECT_EQ(view.core.State().GetAlignment(), 0);    // the base state is untouched
  EXPECT_TRUE(log.lines.empty());
}

TEST(LayoutEngine, AnEmptySourceFillsNothing) {
  viewtest::TextView view;
  view.Engine().FillWindow(view::LayoutEngine::kForward, 0, 0);
  EXPECT_FALSE(view.Engine().IsWindowFull());
  EXPECT_EQ(view.Data().GetLineCount(), 0);
  viewtest::TextView one({"a"});
  one.Engine().FillWindow(view::LayoutEngine::kForward, 5, 0);  // no such paragraph
  EXPECT_EQ(one.Data().GetLineCount(), 0);
}

TEST(KxLayoutEngine, FullJustificationWidensTheGapsOfEnglishAndOfLatinRunsAndStretchesPersianWithKashida) {
  // Width 150 less the margins of 20 leaves 110 for the text.
  viewtest::TextView view({"\\G\\002\\FLight of the mind and the way of the heart",
                           viewtest::Markup("\\F{دانش چراغ است}\\G\\002 dnim eht fo thgil \\G\\000{و خرد راه است و "
                                            "کتاب سخن می‌گوید}")},
                          150);
  view.LayoutAll();
  KxVDataManager& data = view.Data();
  int englishGaps = 0, latinGaps = 0, kashidas = 0;
  for (int i = 0; i < data.GetLineCount(); ++i) {
    const KxLineInfo& line = data.GetLineInfo(i);
    const bool last = i + 1 == data.GetLineCount() || data.GetLineInfo(i + 1).parag != line.parag;
    SCOPED_TRACE("paragraph " + std::to_string(line.parag) + " line " + std::to_string(line.lineNo));
    if (!last) {
      // A full line reaches the width with its last word, not with the blank it broke at.
      EXPECT_EQ(line.Entry(line.count).x, 110);
      EXPECT_LE(line.Entry(line.count - 1).stretch, 0);
    }
    for (int k = 0; k < line.count; ++k) {
      const KxGlyphEntry& e = line.Entry(k);
      if (e.stretch <= 0) continue;
      if (line.parag == 0) {
        EXPECT_EQ(e.character, ' ') << "English stretches only its gaps, entry " << k;
        ++englishGaps;
      } else if (e.character == ' ') {
        ++latinGaps;
      } else {
        ++kashidas;
      }
    }
  }
  EXPECT_GT(englishGaps, 3);
  EXPECT_GT(latinGaps, 0);
  EXPECT_GT(kashidas, 0);
}
