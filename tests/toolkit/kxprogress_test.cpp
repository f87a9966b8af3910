// The progress bar and its item: filled lengths and blocks from either
// end, the caption, per-mille answers, ranges that do not start at 0 or
// are empty, and positions set while the bar is hidden.
#include <gtest/gtest.h>

#include "foundation/glyphconvert.h"
#include "support/ground/interfacelanguage.h"
#include "toolkit/kxprogress.h"
#include "toolkit/kxtabprogress.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::ToolkitTest;

namespace {

// The screen is compared with these two colours exactly, so a blended or dithered bar pixel would
// not count as filled.
constexpr COLORREF kBack = RGB(242, 238, 206);
constexpr COLORREF kBar = RGB(0, 20, 183);

}  // namespace

// Tests that look at pixels build a bar with Make, set range and position, then read the screen
// back with BarColumns.
class ProgressTest : public ToolkitTest {
 protected:
  // A bar 100 x 10 at (100, 100), no caption.
  std::unique_ptr<KxProgress> Make(bool solid, bool fromFarEnd) {
    auto bar = std::make_unique<KxProgress>(4, 10, 90, foundation::kBlack, KxColor(kBack), KxColor(kBar), nullptr, 0,
                                            solid, fromFarEnd, true);
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand in a
    // function that returns the bar.
    EXPECT_TRUE(bar->Create(0, {100, 100, 200, 110}, &host, 100));
    PumpUntilIdle();
    return bar;
  }
  // The columns of the bar's middle row that show the bar colour.
  std::vector<int> BarColumns() {
    // Gives columns relative to the bar's left edge at screen x 100, in ascending order, so
    // expected lists must ascend too. One shot serves all 100 columns.
    std::vector<int> out;
    const toolkittest::Shot shot;
    for (int x = 0; x < 100; ++x)
      if (shot.At(100 + x, 105) == kBar) out.push_back(x);
    return out;
  }
  // Half-open: Span(2, 8) is columns 2 to 7, and an equal from and to give an empty list.
  static std::vector<int> Span(int from, int to) {
    std::vector<int> out;
    for (int x = from; x < to; ++x) out.push_back(x);
    return out;
  }
};

TEST_F(ProgressTest, FilledPartsAndBlocks) {
  struct Case {
    const char* what;
    bool solid, far;
    int pos;
    std::vector<int> columns;
  };
  // Blocks are 6 wide with 2 between them, so one starts each 8 columns: 2 to 7, then 10 to 15. At
  // position 10 of 100 the second block is expected whole although 10 percent of the bar is 10
  // columns. The far list is the mirror image, column x becoming 99 - x, so 2 to 7 turns into 92
  // to 97.
  std::vector<int> twoBlocks = Span(2, 8);
  for (int x : Span(10, 16)) twoBlocks.push_back(x);
  std::vector<int> farBlocks = Span(84, 90);
  for (int x : Span(92, 98)) farBlocks.push_back(x);
  const Case cases[] = {
      {"half, solid, from the left", true, false, 50, Span(0, 50)},
      {"half, solid, from the right", true, true, 50, Span(50, 100)},
      {"nothing filled", true, false, 0, {}},
      {"no block at 0", false, false, 0, {}},
      {"two blocks of 6 from the left", false, false, 10, twoBlocks},
      {"two blocks of 6 from the right", false, true, 10, farBlocks},
  };
  // Fill style and direction are constructor arguments, so each case needs a bar of its own.
  for (const Case& c : cases) {
    auto bar = Make(c.solid, c.far);
    bar->SetRange(0, 100);
    bar->SetPos(c.pos);
    EXPECT_EQ(BarColumns(), c.columns) << c.what;
  }
}

TEST_F(ProgressTest, SetPosAnswersThePreviousPerMillePosition) {
  auto bar = Make(true, false);
  bar->SetRange(0, 20);
  // The range is 0 to 20, so 5 is 250 per mille and 10 is 500. Each call answers the value before
  // it: first 0, then 250, and Position gives the 500 now held.
  EXPECT_EQ(bar->SetPos(5), 0);
  EXPECT_EQ(bar->SetPos(10), 250);
  EXPECT_EQ(bar->Position(), 500);
}

TEST_F(ProgressTest, TheCaptionReadsThePercentInDisplayDigits) {
  // The first argument is 1 where Make passes 4. With the same fill flags it is the one
  // constructor argument that differs, and this bar has a caption.
  auto bar = std::make_unique<KxProgress>(1, 10, 90, foundation::kBlack, KxColor(kBack), KxColor(kBar), nullptr, 0,
                                          true, false, true);
  ASSERT_TRUE(bar->Create(0, {100, 100, 240, 120}, &host, 100));
  bar->SetRange(0, 100);
  bar->SetPos(45);
  // Wrapping the byte in a string makes the plus signs below join text instead of adding character
  // codes.
  auto arabic = [](char digit) { return std::string(1, static_cast<char>(glyph::ArabicDigitScreenByte(digit))); };
  // Persian keeps the ASCII digits (the fonts' Persian shapes), Arabic
  // takes its own four and five, an English screen reads Latin digits.
  const std::pair<int, std::string> cases[] = {{0, "45\x01"}, {1, arabic('4') + arabic('5') + "\x01"}, {2, "45%"}};
  for (const auto& [language, caption] : cases) {
    // The language holds for one pass of the loop. The bar is not rebuilt, so CaptionText has to
    // compose its text for the language current at the call.
    ground::InterfaceLanguage current(*foundation::LanguageFromStored(language));
    EXPECT_EQ(bar->CaptionText(), caption) << "language " << language;
  }
  bar->SetPos(50);
  // Both rectangles count from the window's own corner. The window is 140 x 20: the bar is 10 high
  // and centred, (20 - 10) / 2 = 5, and the caption takes the 40 columns after it.
  EXPECT_EQ(bar->CaptionRect(), (RECT{100, 0, 140, 20}));
  EXPECT_EQ(bar->BarRect(), (RECT{0, 5, 100, 15}));
}

TEST_F(ProgressTest, RangesThatDoNotStartAtZeroOrAreEmpty) {
  // The answer is (pos - min) * 1000 / (max - min), held within 0 to 1000: 3 in 1..5 gives 2 *
  // 1000 / 4 = 500. An empty range has no length to divide by, so a position at min gives 0 and
  // one above it 1000. In 20..10, position 15 lies below min and gives 0.
  struct Case {
    int min, max, pos, perMille;
  } cases[] = {{1, 5, 1, 0},       {1, 5, 5, 1000},     {1, 5, 3, 500},  {10, 10, 10, 0},
               {10, 10, 11, 1000}, {0, 100, 150, 1000}, {0, 100, -5, 0}, {20, 10, 15, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(KxProgress::PerMille(c.pos, c.min, c.max), c.perMille) << c.min << ".." << c.max << " at " << c.pos;
  }
  auto bar = Make(true, false);
  // If the minimum were not subtracted, 5 / 4 would ask for 125 columns of a bar that has 100.
  bar->SetRange(1, 5);
  bar->SetPos(5);
  EXPECT_EQ(BarColumns(), Span(0, 100)) << "the last step fills the bar and no more";
}

TEST_F(ProgressTest, APositionSetWhileHiddenIsShownWhenTheBarComes) {
  KxTabProgress item(bank.get(), 100, 100, 200, 110, 4, 10, 90, foundation::kBlack, KxColor(kBack), KxColor(kBar),
                     nullptr, 1, true, false, true);
  // No window exists yet, so range and position must be kept by the item until Create passes them
  // on: 2 of 4 fills 50 columns.
  item.SetRange(0, 4);
  EXPECT_EQ(item.SetPos(1), 0);
  EXPECT_EQ(item.SetPos(2), 250) << "the previous per-mille position, as the bar answers";
  item.Create(&host);
  PumpUntilIdle();
  EXPECT_EQ(BarColumns(), Span(0, 50));
  auto* bar = dynamic_cast<KxProgress*>(item.GetWindow());
  ASSERT_NE(bar, nullptr);
  // Set on the window, past the item. Destroy must therefore carry the 750 back, or the next
  // showing would fall back to 50 columns.
  bar->SetPos(3);
  item.Destroy();
  EXPECT_EQ(item.ShownPosition(), 750) << "the bar writes what it shows back";
  item.Create(&host);
  PumpUntilIdle();
  EXPECT_EQ(BarColumns(), Span(0, 75));
  item.Destroy();
}
