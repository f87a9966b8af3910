// Codes 66 and 71: letters written with their isolated code take their
// form from the byte before and the byte after.

#include <gtest/gtest.h>

#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

// One glyph of a shaped word.
std::string At(const char* utf8, std::size_t i) { return Storage(utf8).substr(i, 1); }

TEST(NeighbourCodes, FormBytesGiveNothing) {
  LegacyConverter c;
  for (int code : {66, 71}) EXPECT_EQ(c.Run(B({0x90, 0xA0}), code), "") << code;
}

TEST(NeighbourCodes, ShapedWordsReadThrough) {
  LegacyConverter c;
  const std::string word = Storage("تو");
  for (int code : {66, 71}) EXPECT_EQ(c.Run(Layout(code, word), code), word) << code;
}

TEST(NeighbourCodes, Cases) {
  LegacyConverter c;
  const std::string behInit = At("بب", 0);
  struct Case {
    int code;
    std::string glyphs, tail, out;
  } cases[] = {
      // Keheh, gaf, yeh before 0x90 (code 66): their joining forms, 0x90 gives nothing.
      {66, Storage("ک"), "\x90", At("کب", 0)},
      {66, behInit + Storage("ی"), "\x90", behInit + At("بیب", 1)},
      {66, Storage("ی"), "", Storage("ی")},
      // Code 71: not before 0x90, the form at the end of a word.
      {71, behInit + Storage("ی"), "", behInit + At("بی", 1)},
      {71, Storage("ی"), "", Storage("ی")},
      {71, Storage("ی"), "\x90", Storage("ی")},
      // Ain: initial before a joining glyph, final after one, medial between.
      {66, Storage("ع") + behInit, "", At("عب", 0) + behInit},
      {71, behInit + Storage("ع"), "", behInit + At("بع", 1)},
      {66, behInit + Storage("ع") + behInit, "", behInit + At("بعب", 1) + behInit},
      {71, Storage("ع"), "", Storage("ع")},
      // Code 71: seen and sad with a kashida, sad joined after a joining glyph.
      {71, Storage("س"), "", Storage("س") + Storage("ـ")},
      {71, Storage("ص"), "", Storage("ص") + Storage("ـ")},
      {71, behInit + Storage("ص"), "", behInit + At("بصب", 1) + Storage("ـ")},
      {71, behInit + Storage("س"), "", behInit + Storage("س") + Storage("ـ")},
      {66, Storage("س"), "", Storage("س")},
      // Alef and heh after a joining glyph.
      {66, behInit + Storage("ا"), "", behInit + At("با", 1)},
      {71, behInit + Storage("ه"), "", behInit + At("به", 1)},
      {71, Storage("ه"), "", Storage("ه")},
      // Every isolated code of a letter that takes a join: its final form.
      {71, behInit + Storage("آ"), "", behInit + At("بآ", 1)},
      {66, behInit + Storage("ة"), "", behInit + At("بة", 1)},
      {71, behInit + Storage("ك"), "", behInit + At("بك", 1)},
      {71, Storage("د") + Storage("ا"), "", Storage("د") + Storage("ا")},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c.Run(Layout(k.code, k.glyphs) + k.tail, k.code), k.out) << k.code << " case " << (&k - cases);
  }
}

}  // namespace

namespace {

TEST(NeighbourCodes, FormBytesJoinTheGlyphAfterThem) {
  LegacyConverter c;
  // Keheh before 0x90 joins it; the alef after the form byte is joined.
  const std::string in = Layout(66, Storage("ک")) + "\x90" + Layout(66, Storage("ا"));
  EXPECT_EQ(c.Run(in, 66), At("کا", 0) + At("کا", 1));
}

}  // namespace

}  // namespace conv
