// The formatting tables: capacities, the order of their checks and their
// error texts.
#include <gtest/gtest.h>

#include "foundation/kximage.h"
#include "support/reportlog.h"
#include "view/kxvinfo.h"
#include "viewtestsupport.h"

namespace {

// Drives one KxVInfo through its adders, getters and resets, and compares both the returned values
// and the reports made along the way. SetUp loads the defaults before a test body runs, so index 0
// of the palettes and of both font-group tables is already taken and the first successful add
// there returns 1. The log is a member and its lines pile up over a test, so a body that expects a
// second report lists both or looks at the last.
struct InfoFixture : ::testing::Test {
  KxVInfo info;
  testing_support::ReportLog log;
  void SetUp() override { info.SetDefaults(&viewtest::LibraryFonts()); }
};

}  // namespace

TEST_F(InfoFixture, DefaultsHoldPaletteZeroAndFontGroupThreeThree) {
  KxPalette p;
  ASSERT_TRUE(info.GetPalette(0, p));
  EXPECT_EQ(p, KxVInfo::DefaultPalette());
  EXPECT_EQ(p[8], foundation::kGreen);
  for (const foundation::Language group : {foundation::Language::Persian, foundation::Language::English}) {
    KxFontRecord first, second;
    ASSERT_TRUE(info.GetFontGroup(0, first, second, group));
    EXPECT_EQ(first.number, 3);
    EXPECT_EQ(second.number, 3);
    EXPECT_GT(first.height, 0);  // filled by the font manager
  }
  EXPECT_EQ(info.AddPalette(KxPalette{}), 1);
  // The log exists before SetUp runs, so this covers SetDefaults as well as the adds.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(InfoFixture, TheSixtyFifthBitmapIsRefused) {
  KxImage image;
  // Indexes 0 to 62 go in here, so the add after the loop is the 64th and gets 63. The same image
  // is used throughout: a duplicate takes an index of its own.
  for (int i = 0; i < 63; ++i) ASSERT_EQ(info.AddBitmap(&image), i);
  EXPECT_EQ(info.AddBitmap(&image), 63);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(info.AddBitmap(&image), -1);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Add to table Error : Bitmap table is full"});
  // The counter is the last index, 63, not the number of bitmaps, 64, and a refused add leaves it
  // alone.
  EXPECT_EQ(info.GetBitmapCounter(), 63);
}

TEST_F(InfoFixture, FontColorChecksItsFontGroupThenItsPalette) {
  ASSERT_EQ(info.AddFontGroup(4, 5, foundation::Language::Persian), 1);
  ASSERT_EQ(info.AddFontGroup(6, 7, foundation::Language::Persian), 2);  // three Persian font groups: counter 2
  // Group 5 is past the counter of 2 while palette 0 exists, so the font group is what refuses
  // this call.
  EXPECT_EQ(info.AddFontColor(5, 0, foundation::Language::Persian), -1);
  ASSERT_EQ(info.AddPalette(KxVInfo::DefaultPalette()), 1);  // two palettes
  // English group 0 exists, so this call gets as far as the palette check, where 4 is past the
  // last index, 1.
  EXPECT_EQ(info.AddFontColor(0, 4, foundation::Language::English), -1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Add to table Error : Font_Color table is full",
                                                 "Add to table Error : Palette index of Font_Color is out of range"}));
  // Both indexes name the last entry of their table. The result 0 shows that the refused calls
  // used up no index.
  EXPECT_EQ(info.AddFontColor(2, 1, foundation::Language::Persian), 0);
  // The two languages number their entries separately: English starts at 0 although Persian
  // already holds one.
  for (int i = 0; i < 32; ++i) ASSERT_EQ(info.AddFontColor(0, 0, foundation::Language::English), i);
  EXPECT_EQ(info.AddFontColor(0, 0, foundation::Language::English), -1);  // the English table is full
}

TEST_F(InfoFixture, AFontGroupNeedsFontsOfItsLanguageGroup) {
  EXPECT_EQ(info.AddFontGroup(3, 82, foundation::Language::English), -1);
  EXPECT_EQ(info.AddFontGroup(3, 82, foundation::Language::Persian), 1);  // 82 is a Persian font
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"Add to table Error : Font_Group table is full or one of fonts is not correct"});
}

TEST_F(InfoFixture, SetPaletteBoundsAndResets) {
  const KxPalette red = KxVInfo::PaletteFromArgs(
      {foundation::kRed, foundation::kRed, foundation::kRed, foundation::kRed, foundation::kRed, foundation::kRed,
       foundation::kRed, foundation::kRed, foundation::kRed, foundation::kRed, foundation::kRed, foundation::kBlue});
  EXPECT_EQ(red[0], foundation::kBlue);  // the last argument is slot 0
  EXPECT_FALSE(info.SetPalette(info.GetPaletteCounter() + 1, red));
  EXPECT_FALSE(info.SetPalette(-1, red));
  // The counter itself is the highest index accepted. SetPalette replaces an entry and does not
  // append, so the next add still returns 1.
  EXPECT_TRUE(info.SetPalette(info.GetPaletteCounter(), red));
  EXPECT_TRUE(log.lines.empty());  // refused without a report
  ASSERT_EQ(info.AddPalette(red), 1);
  ASSERT_EQ(info.AddPalette(red), 2);
  info.ResetPalettes();
  // The reset drops entries 1 and 2 but keeps index 0 taken, so adding resumes at 1.
  EXPECT_EQ(info.AddPalette(red), 1);
  ASSERT_EQ(info.AddFontGroup(4, 5, foundation::Language::English), 1);
  info.ResetFontGroups(foundation::Language::English);
  EXPECT_EQ(info.GetFontGroupCounter(foundation::Language::English), 0);
  EXPECT_EQ(info.GetFontGroupCounter(foundation::Language::Persian), 0);
}

TEST_F(InfoFixture, AFontColorWhosePaletteWentAwayStillAnswers) {
  ASSERT_EQ(info.AddPalette(KxVInfo::DefaultPalette()), 1);
  ASSERT_EQ(info.AddFontColor(0, 1, foundation::Language::Persian), 0);
  info.ResetPalettes();
  KxFontRecord first, second;
  KxPalette colours;
  // A missing palette costs a report but not the result; a missing Font_Color index, tried next,
  // returns false.
  EXPECT_TRUE(info.GetFontColor(0, first, second, colours, foundation::Language::Persian));
  EXPECT_EQ(log.lines, std::vector<std::string>{"Format Error : Palette index not found\nIndex number : 1"});
  EXPECT_FALSE(info.GetFontColor(1, first, second, colours, foundation::Language::Persian));
  EXPECT_EQ(log.lines.back(), "Format Error : Font_Color index not found\nIndex number : 1");
}

TEST_F(InfoFixture, IconsAreNeverAdded) {
  EXPECT_EQ(info.GetIcon(0, false), nullptr);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Format Error : Icon index not found\nIndex number : 0"});
}
