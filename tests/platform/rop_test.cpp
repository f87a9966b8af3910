/*
 * Compares the raster operations with their formulas written out on 24-bit pixels. Inverting also
 * sets the bits above the colour, hence the masks with 0xFFFFFF.
 */
#include <gtest/gtest.h>

#include "platform/rop.h"

using namespace platform;

TEST(Rop3, NamedOperationsMatchTheirFormulas) {
  // The middle bytes A5, CC and AA alone hold all eight combinations of a P, S and D bit, so a
  // wrong operation cannot match by chance.
  const Pixel P = 0xF0A55A, S = 0x0FCC33, D = 0x33AAF0;
  struct Case {
    DWORD_ROP rop;
    Pixel expected;
  };
  const Case cases[] = {
      {SRCCOPY, S},
      {SRCAND, S & D},
      {SRCPAINT, S | D},
      {SRCINVERT, S ^ D},
      {SRCERASE, S & (~D & 0xFFFFFF)},
      {NOTSRCCOPY, ~S & 0xFFFFFF},
      {PATCOPY, P},
      {PATINVERT, P ^ D},
      {DSTINVERT, ~D & 0xFFFFFF},
      {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF},
      {MERGECOPY, P & S},
      {MERGEPAINT, (~S & 0xFFFFFF) | D},
  };
  for (const auto& c : cases) EXPECT_EQ(Rop3(RopIndex(c.rop), P, S, D), c.expected) << std::hex << c.rop;
}

TEST(Rop3, GenericEvaluatorAgreesWithFastPaths) {
  // 0xB8 (pattern where source is 0, destination where source is 1) has
  // no fast path: check it bit by bit.
  const Pixel P = 0xFF00FF, S = 0x00FFFF, D = 0x123456;
  // S is 0 in the top byte and 1 below it, so P gives FF and D gives 3456: the result is FF3456.
  EXPECT_EQ(Rop3(0xB8, P, S, D), (S & D) | (~S & P & 0xFFFFFF));
  EXPECT_TRUE(RopUsesSource(SRCCOPY));
  EXPECT_FALSE(RopUsesSource(PATINVERT));
  EXPECT_TRUE(RopUsesPattern(PATINVERT));
  EXPECT_FALSE(RopUsesPattern(SRCAND));
}

TEST(Rop2, PenModes) {
  // The pen comes before the destination; R2_NOT ignores the pen and turns 0F0F0F into F0F0F0.
  EXPECT_EQ(Rop2(R2_COPYPEN, 0x123456, 0xABCDEF), 0x123456u);
  EXPECT_EQ(Rop2(R2_XORPEN, 0x00FF00, 0x0F0F0F), 0x0FF00Fu);
  EXPECT_EQ(Rop2(R2_NOT, 0x00FF00, 0x0F0F0F), 0xF0F0F0u);
  EXPECT_EQ(Rop2(R2_BLACK, 0xFFFFFF, 0xFFFFFF), 0u);
  EXPECT_EQ(Rop2(R2_WHITE, 0, 0), 0xFFFFFFu);
}
