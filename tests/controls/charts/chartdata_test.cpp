// The chart's source, its group builder and its labels.
#include <gtest/gtest.h>

#include "controls/charts/barsteps.h"
#include "controls/charts/chartlabels.h"
#include "controls/charts/kxgroupformatter.h"
#include "foundation/textcut.h"
#include "toolkit/textout.h"
#include "controls/charts/chartfixture.h"

namespace chartstest {
namespace {

using foundation::Language;

// An empty source has no largest value, so GetMaxValue answers -1 with either argument, while the
// total is a plain 0. The step search takes such a -1 as its maximum and still gives one step of
// 1.
TEST(ChartDataTest, NoRowsGiveMinusOneAndZero) {
  auto source = ValueRows({});
  EXPECT_FLOAT_EQ(source->GetMaxValue(false), -1.0f);
  EXPECT_FLOAT_EQ(source->GetMaxValue(true), -1.0f);
  EXPECT_FLOAT_EQ(source->GetTotal(false), 0.0f);
}

// A builder for an English item (no conversion, the item's colours).
struct Builder {
  // The formatter is given the address of `item`, so `item` must stay declared before it: members
  // are built in the order of their declaration and destroyed in reverse.
  explicit Builder(KxChartData* source) : formatter(&item, source, Language::English) {}
  KxTabChart item{nullptr, 0, 0, 10, 10, nullptr, 1, nullptr};
  KxGroupFormatter formatter;
};

// Row 0 holds 25 of a total of 200, so its share is 12.5 percent. Attribute 1 is marked as text
// and writes "Kafi"; attribute 0 writes its number 7. An unknown escape, or a percent sign at the
// very end, stops the label with result 0 and keeps what was written before it.
TEST(GroupFormatterTest, TemplatesWriteValuesSharesAttributesAndStopAtBadEscapes) {
  Rows source({{25, {}, {7, 0}, {"", "Kafi"}}, {175, {}, {8, 0}, {"", "Other"}}}, 2, {1});
  Builder b(&source);
  struct Case {
    const char* pattern;
    const char* expected;
    int result;
  } cases[] = {
      {"%F (%P%%)", " 25.0 ( 12.5%)", 1},
      {"A%1B", "AKafiB", 1},
      {"A%0B", "A7B", 1},
      {"50%", "50", 0},
      {"12%0", "127", 1},
      {"%x", "", 0},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(b.formatter.FormatLabel(0, c.pattern, text, true), c.result) << c.pattern;
    EXPECT_EQ(text, c.expected) << c.pattern;
  }
}

// Dividing 0 by a total of 0 gives no number, so the share must come out as 0, padded to five
// characters like the values above.
TEST(GroupFormatterTest, ASourceAddingUpToZeroWritesShareZero) {
  auto source = ValueRows({0, 0});
  Builder b(source.get());
  std::string text;
  b.formatter.FormatLabel(0, "%P", text, false);
  EXPECT_EQ(text, "  0.0");
}

TEST(GroupFormatterTest, ALongLabelIsCutAtItsLimit) {
  auto source = ValueRows({1});
  Builder b(source.get());
  std::string text;
  b.formatter.FormatLabel(0, std::string(300, 'a'), text, false);
  EXPECT_EQ(text.size(), controls::kChartLabelLimit);
}

TEST(GroupFormatterTest, DefaultGroupingGivesOneGroupAndColourGroupsOfEqualRows) {
  Rows source({{1, {}, {1}, {}}, {2, {}, {2}, {}}, {3, {}, {1}, {}}}, 1);
  Builder b(&source);
  // `keys` picks the attributes that split rows into groups and `colors` those that split them
  // into colours, one bit an attribute. With no key bit set, the three rows fall into one group.
  KxBitSet keys(1), colors(1);
  colors.SetAll();
  const KxChartGroupList& groups = b.formatter.BuildGroups(keys, colors, "", "", true);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].rows.size(), 3u);
  EXPECT_EQ(groups[0].text, "");
  // Rows 0 and 2 share attribute 1 and so a colour.
  KxColor of[3];
  for (const KxChartGroupRow& r : groups[0].rows) of[r.row] = r.color;
  EXPECT_EQ(of[0], of[2]);
  EXPECT_FALSE(of[0] == of[1]);
}

// Both rows have 0 in attribute 0 and so share a colour group. The mean of two equal colours must
// give that colour back: (200 + 200) / 2 = 200 in the first part.
TEST(GroupFormatterTest, GroupColourIsTheMeanOfItsRows) {
  Rows source({{1, KxColor(200, 100, 50), {0}, {}}, {1, KxColor(200, 100, 50), {0}, {}}}, 1);
  Builder b(&source);
  KxBitSet keys(1), colors(1);
  colors.SetAll();
  const KxChartGroupList& groups = b.formatter.BuildGroups(keys, colors, "", "", false);
  EXPECT_EQ(groups[0].rows[0].color, KxColor(200, 100, 50));
}

TEST(GroupFormatterTest, MoreColourGroupsThanColoursCycleThroughTheSeries) {
  std::vector<float> values(300, 1.0f);
  auto source = ValueRows(values);
  Builder b(source.get());
  KxBitSet keys(1), colors(1);
  keys.SetAll();
  colors.SetAll();
  const KxChartGroupList& groups = b.formatter.BuildGroups(keys, colors, "%0", "", true);
  ASSERT_EQ(groups.size(), 300u);
  const auto& series = b.item.Settings().series;
  // The series starts again after 15 colours: row 14 takes series[14], row 15 takes series[0] and
  // row 16 takes series[1].
  for (const KxChartGroup& g : groups) EXPECT_EQ(g.rows[0].color, series[static_cast<std::size_t>(g.rows[0].row % 15)]);
}

TEST(GroupFormatterTest, KeysSortAndCutGroups) {
  Rows source({{1, {}, {2}, {}}, {2, {}, {1}, {}}, {3, {}, {2}, {}}}, 1);
  Builder b(&source);
  KxBitSet keys(1), colors(1);
  keys.SetAll();
  const KxChartGroupList& groups = b.formatter.BuildGroups(keys, colors, "g%0", "%F", true);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].text, "g1");
  EXPECT_EQ(groups[1].text, "g2");
  EXPECT_EQ(groups[1].rows.size(), 2u);
}

// In the cases with a maximum of 0 or more, the count is the whole quotient maximum / step plus
// one: 5 / 1 + 1 = 6, and 137 / 200 + 1 = 1.
TEST(BarStepsTest, TheStepSearch) {
  struct Case {
    int maximum, lines, step, count;
  } cases[] = {
      {137, 10, 20, 7},                     // 137/20 = 6 lines: step 20, axis top 140
      {5, 10, 1, 6},     {0, 10, 1, 1},     // nothing to show: one step of 1
      {-1, 10, 1, 1},    {137, 0, 200, 1},  // no room: a single step, no labels
      {137, -3, 200, 1},                    // a plot narrower than its labels likewise
  };
  for (const Case& c : cases) {
    const controls::BarSteps s = controls::FindBarSteps(c.maximum, c.lines);
    EXPECT_EQ(s.step, c.step) << c.maximum << "/" << c.lines;
    EXPECT_EQ(s.count, c.count) << c.maximum << "/" << c.lines;
  }
}

class ChartLabelTest : public ChartTest {};

TEST_F(ChartLabelTest, FitLabelCutsAtTheReadingEndWithTheMark) {
  KxFontRecord font;
  ASSERT_TRUE(toolkit::Services::Get().LoadFont(1, foundation::Language::English, font));
  std::string text = "Volume";
  const int width = toolkit::TextWidth(text, font, foundation::Language::English);
  // The result is half of the spare room, the shift that centres the label: 10 spare pixels give
  // 5, and the text is left as it was.
  EXPECT_EQ(controls::ChartFitLabel(text, width + 10, font, Language::English), 5);
  EXPECT_EQ(text, "Volume");
  controls::ChartFitLabel(text, width - 2, font, Language::English);
  EXPECT_EQ(text.substr(text.size() - 3), "...");
  EXPECT_EQ(text.substr(0, 1), "V");
  EXPECT_LE(toolkit::TextWidth(text, font, foundation::Language::English), width - 2);

  KxFontRecord rtl;
  ASSERT_TRUE(toolkit::Services::Get().LoadFont(1, foundation::Language::Persian, rtl));
  // Ten different bytes, so the last one tells which end of the text was kept.
  std::string glyphs = "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99";
  const int full = toolkit::TextWidth(glyphs, rtl, foundation::Language::Persian);
  controls::ChartFitLabel(glyphs, full / 2, rtl, Language::Persian);
  // Drawing order: the reading end and the mark stand at the left.
  EXPECT_EQ(glyphs.substr(0, 3), foundation::ContinuationMark(foundation::Language::Persian));
  EXPECT_EQ(glyphs.back(), '\x99');
}

}  // namespace
}  // namespace chartstest
