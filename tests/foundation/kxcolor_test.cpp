/*
 * Pins the packed layout of a colour and the results of shifting its hue, lightness and saturation
 * in place, first on a table of exact cases and then on greys, which have no hue of their own.
 */
#include <gtest/gtest.h>

#include "foundation/kxcolor.h"

TEST(KxColor, LayoutAndConstants) {
  KxColor c(1, 2, 3);
  // Red is the lowest byte: 1 + (2 << 8) + (3 << 16) = 0x030201.
  EXPECT_EQ(c.Value(), 0x030201u);
  EXPECT_EQ(KxColor::PaletteIndex(7).Value(), 0x01000007u);
  EXPECT_EQ(foundation::kLightGrey, KxColor(192, 192, 192));
  EXPECT_EQ(foundation::kMagenta.Red(), 255);
  EXPECT_EQ(foundation::kMagenta.Green(), 0);
}

TEST(KxColor, AdjustHLSExamples) {
  struct Case {
    KxColor in;
    int h, l, s;
    KxColor out;
  };
  const Case cases[] = {
      {foundation::kWhite, 0, -100, 0, foundation::kBlack},
      {foundation::kWhite, 0, 0, 0, foundation::kWhite},
      {foundation::kDarkGrey, 0, 0, 0, foundation::kDarkGrey},
      {foundation::kDarkGrey, 50, 0, 0, foundation::kDarkGrey},  // grey has no hue to move
      {foundation::kBlack, 0, 100, 0, foundation::kWhite},
      // The integer round trip of the algorithm lifts the zero parts of a
      // full colour by one (lightness 128 gives m1 = 1).
      {foundation::kRed, 0, 0, 0, KxColor(255, 1, 1)},
      {foundation::kBlue, 0, 0, 0, KxColor(1, 1, 255)},
      {KxColor(0, 0, 128), 0, 0, 0, KxColor(0, 0, 128)},
      {foundation::kRed, 0, -100, 0, foundation::kBlack},
      {foundation::kRed, 0, 0, -100, KxColor(128, 128, 128)},
  };
  for (const auto& c : cases) {
    // AdjustHLS changes the colour it is called on, so a copy leaves c.in intact for the failure
    // message.
    KxColor v = c.in;
    v.AdjustHLS(c.h, c.l, c.s);
    EXPECT_EQ(v, c.out) << std::hex << c.in.Value() << " " << c.h << "," << c.l << "," << c.s << " -> " << v.Value();
  }
}

TEST(KxColor, GreysKeepHueAndSaturationUnlessSaturationRises) {
  for (int g : {0, 64, 128, 192, 255}) {
    KxColor c(g, g, g);
    c.AdjustHLS(30, 20, 0);
    int h, l, s;
    c.GetHLS(h, l, s);
    // Each of the five greys reports hue 170 despite the shift of 30, so the shift leaves no trace
    // in a grey's hue.
    EXPECT_EQ(h, 170);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(c.Red(), c.Blue());
  }
  KxColor grey(128, 128, 128);
  grey.AdjustHLS(0, 0, 50);
  int h, l, s;
  grey.GetHLS(h, l, s);
  EXPECT_GT(s, 0);
}
