/*
 * Exercises the paragraph font cache through a manager bound to one device context. Fonts are
 * asked for by a key of face, size and flags, and FontsMade is the probe that tells a cached font
 * from a newly made one. The fixture calls Begin before each test body, because a manager without
 * a context refuses SelectFont. The tests then follow the current font through zoom changes, slot
 * replacement, the save stacks and refused requests.
 */
#include "foundation/kxparafontmanager.h"

#include <gtest/gtest.h>

#include "platform/dc.h"

namespace {

class ParaFontTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an unbound
  // manager.
  void SetUp() override { ASSERT_TRUE(fm_.Begin(&dc_)); }
  // Declared before fm_ and so destroyed after it: the pointer given to Begin stays valid for the
  // manager's whole life.
  platform::DC dc_;
  KxParaFontManager fm_;
};

TEST_F(ParaFontTest, OneFontPerKeyAndZoom) {
  ASSERT_TRUE(fm_.SelectFont(15, 12, 0));
  ASSERT_TRUE(fm_.SelectFont(15, 12, 0));
  EXPECT_EQ(fm_.FontsMade(), 1);
  const int width = fm_.GetCharWidth('M');
  // 12 points in tenths of a millimetre: an em of about 42.
  EXPECT_GT(width, 20);
  EXPECT_LT(width, 60);
  fm_.SetZoom(200);
  fm_.ApplyZoom();
  ASSERT_TRUE(fm_.SelectFont(15, 12, 0));
  // The zoom helps to identify a cached font, so the same key at 200 needs a second one.
  EXPECT_EQ(fm_.FontsMade(), 2);
  EXPECT_NEAR(fm_.GetCharWidth('M'), 2 * width, 3);
  fm_.ResetZoom();
  EXPECT_EQ(fm_.GetZoom(), 100);
  ASSERT_TRUE(fm_.SelectFont(15, 12, 0));
  EXPECT_EQ(fm_.FontsMade(), 2);  // the 100 % font is still cached
  fm_.ApplyZoom();
  EXPECT_EQ(fm_.GetZoom(), 200);  // the requested zoom stayed
}

TEST_F(ParaFontTest, FlagsTellKeysApartAndStyleTheFont) {
  ASSERT_TRUE(fm_.SelectFont(15, 10, foundation::kParaBold));
  ASSERT_TRUE(fm_.SelectFont(15, 10, foundation::kParaBold | foundation::kParaItalic));
  EXPECT_EQ(fm_.FontsMade(), 2);
  EXPECT_TRUE(fm_.GetCurFontObject()->Metrics().tmItalic);
  ASSERT_TRUE(fm_.SelectFont(15, 10, foundation::kParaUnderline | foundation::kParaStrikeOut));
  EXPECT_TRUE(fm_.GetCurFontObject()->Metrics().tmUnderlined);
  EXPECT_TRUE(fm_.GetCurFontObject()->Metrics().tmStruckOut);
  EXPECT_EQ((fm_.GetCurFont()), (foundation::FontKey{15, 10, foundation::kParaUnderline | foundation::kParaStrikeOut}));
}

TEST_F(ParaFontTest, TheEleventhKeyReplacesTheOldestSlot) {
  // Ten sizes fill the cache. The counts below then tell hits from misses: 11 after size 11, still
  // 11 after size 3, and 12 once size 1 has to be made again.
  for (int size = 1; size <= 10; ++size) ASSERT_TRUE(fm_.SelectFont(14, size, 0));
  ASSERT_TRUE(fm_.SelectFont(14, 2, 0));   // size 1 is now the oldest
  ASSERT_TRUE(fm_.SelectFont(14, 11, 0));  // replaces size 1
  EXPECT_EQ(fm_.FontsMade(), 11);
  ASSERT_TRUE(fm_.SelectFont(14, 3, 0));
  EXPECT_EQ(fm_.FontsMade(), 11);
  ASSERT_TRUE(fm_.SelectFont(14, 1, 0));
  EXPECT_EQ(fm_.FontsMade(), 12);
}

TEST_F(ParaFontTest, StacksSaveAndRestoreTheCurrentFont) {
  ASSERT_TRUE(fm_.SelectFont(13, 9, 0));
  fm_.PushFont(1);
  ASSERT_TRUE(fm_.SelectFont(14, 11, foundation::kParaBold));
  fm_.PopFont(1);
  EXPECT_EQ(fm_.GetCurFont(), (foundation::FontKey{13, 9, 0}));
  fm_.PopFont(1);  // empty: nothing changes
  EXPECT_EQ(fm_.GetCurFont(), (foundation::FontKey{13, 9, 0}));
  fm_.PushFont(3);  // no such stack
  // Stack 2 was never pushed to, so this pop also shows that the push to stack 3 did not land in a
  // neighbour.
  fm_.PopFont(2);
  EXPECT_EQ(fm_.GetCurFont(), (foundation::FontKey{13, 9, 0}));
  KxFontStack stack;
  for (int i = 0; i < kFontStackDepth; ++i) EXPECT_TRUE(stack.Push(1, i, 0));
  // The refused push must leave the top entry alone, so Pop still gives the last size that fitted,
  // kFontStackDepth - 1.
  EXPECT_FALSE(stack.Push(1, 99, 0));
  EXPECT_EQ(stack.Pop(), (foundation::FontKey{1, kFontStackDepth - 1, 0}));
}

TEST_F(ParaFontTest, TheContextGetsTheFontOnlyWhenAskedTo) {
  ASSERT_TRUE(fm_.SelectFont(15, 12, 0));
  EXPECT_EQ(dc_.GetFont(), nullptr);
  fm_.SetSelectIntoDC(foundation::SelectInto::Yes);
  ASSERT_TRUE(fm_.SelectFont(15, 14, 0));
  EXPECT_EQ(dc_.GetFont(), fm_.GetCurFontObject());
}

TEST_F(ParaFontTest, RefusedRequestsChangeNothing) {
  ASSERT_TRUE(fm_.SelectFont(4, 12, 0));
  const foundation::FontKey current = fm_.GetCurFont();
  // Face 15 is accepted in the tests above, so -1 and 16 lie just outside the two ends of the
  // range.
  EXPECT_FALSE(fm_.SelectFont(-1, 12, 0));
  EXPECT_FALSE(fm_.SelectFont(16, 12, 0));
  EXPECT_EQ(fm_.GetCurFont(), current);
  // Print widths exist for codes 32 to 255 only.
  EXPECT_EQ(fm_.GetCharWidth(31), 0);
  EXPECT_EQ(fm_.GetCharWidth(256), 0);
  EXPECT_EQ(fm_.GetCharWidth(-1), 0);
  EXPECT_GT(fm_.GetCharWidth(32), 0);
  EXPECT_FALSE(fm_.Begin(nullptr));
  KxParaFontManager unbound;
  EXPECT_FALSE(unbound.SelectFont(4, 12, 0));
  EXPECT_EQ(unbound.GetCharWidth('a'), 0);
  EXPECT_FALSE(unbound.IsOwnFace());
}

TEST(PrintFaceTable, OwnFacesAreThePrograms) {
  int own = 0;
  for (const foundation::PrintFace& f : foundation::PrintFaceTable()) own += f.ownFace ? 1 : 0;
  EXPECT_EQ(own, 7);
  EXPECT_TRUE(foundation::PrintFaceTable()[9].ownFace);
  EXPECT_STREQ(foundation::PrintFaceTable()[5].name, "ZendarSymbol_2");
}

}  // namespace
