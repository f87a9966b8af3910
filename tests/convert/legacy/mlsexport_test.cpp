// The rules of the MLS export (code 44), row by row on real text, and the
// runs of the exports that a file's chunks may cut.

#include <gtest/gtest.h>

#include <string>

#include "convert/chunkedrun_test_helpers.h"
#include "convert/legacy/extroutines.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

struct Case {
  const char* rule;
  std::string input, expected;
};

// The glyph strings are cut from shaped words because a letter's storage byte depends on its
// neighbours. One glyph is one byte, so substr picks out a single form.
struct MlsExport : ::testing::Test {
  LegacyConverter converter;
  std::string beh = Storage("بب").substr(0, 1);  // joins the next glyph
  std::string behFree = Storage("ب");
  std::string fatha = Storage("\u064E"), fathatan = Storage("\u064B"), sukun = Storage("\u0652");
  std::string shadda = Storage("\u0651"), shaddaFathatan = Storage("\u0651\u064B");
  std::string maddah = Storage("\u0653"), hamzaAbove = Storage("\u0654"), superscriptAlef = Storage("\u0670");
  // Dropping the beh of the shaped pair leaves the alef in its final form, a different byte from
  // the free alef beside it.
  std::string alefFinal = Storage("با").substr(1), alef = Storage("ا");
};

TEST_F(MlsExport, Slots) {
  // A plain slot is a character byte and 0x41, or 0x40 for Latin. A slot with a mark is four
  // bytes: the letter, 0x81, 0x01 and the mark. So beh, fatha, beh gives C8 81 01 F3, then the
  // joiner DC 41, then C8 41. Joining and free beh both export as C8; the joiner slot carries the
  // difference.
  const Case cases[] = {
      {"a Latin run without the digit after it", "ab1", B({'a', 0x40, 'b', 0x40, '1', 0x41})},
      {"spaces inside the run are Latin", "ab cd ",
       B({'a', 0x40, 'b', 0x40, ' ', 0x40, 'c', 0x40, 'd', 0x40, ' ', 0x41})},
      {"a mark after a consumed mark", alef + maddah + fatha, B({0xC2, 0x41})},
      {"CR LF is one paragraph slot", "\r\n", B({0x80, 0x41})},
      {"after a Latin letter it is Latin", "a\xB1", B({'a', 0x40, 0x80, 0x40})},
      {"ASCII from '?' is Latin", "?/", B({'?', 0x40, '/', 0x40})},
      {"a byte of 0xB0..0xE1 that is no glyph", "\xC0", B({0xC0, 0x40})},
      {"a letter of 0xB0..0xE1 is a letter", Storage("باغ"), B({0xC8, 0x41, 0xDC, 0x41, 0xC7, 0x41, 0xDB, 0x41})},
      {"a joining letter and the joiner", Storage("بب"), B({0xC8, 0x41, 0xDC, 0x41, 0xC8, 0x41})},
      {"over a mark", beh + fatha + behFree, B({0xC8, 0x81, 0x01, 0xF3, 0xDC, 0x41, 0xC8, 0x41})},
      {"no joiner before a separator", beh + " ", B({0xC8, 0x41, ' ', 0x41})},
      {"nor at the end", beh, B({0xC8, 0x41})},
      {"nor with a mark at the end", beh + fatha, B({0xC8, 0x81, 0x01, 0xF3})},
      {"a mark and a second one before a glyph", beh + fatha + sukun + behFree,
       B({0xC8, 0x81, 0x01, 0xF3, 0xDC, 0x41, 0xC8, 0x41})},
      {"a final alef with a hamza is the hamza's alef", alefFinal + hamzaAbove, B({0xC3, 0x41})},
      {"with a mark on it", alefFinal + hamzaAbove + fathatan, B({0xC3, 0x81, 0x01, 0xF0})},
      {"an alef with a maddah", alef + maddah, B({0xC2, 0x41})},
      {"the superscript alef goes into the alef", alef + superscriptAlef, B({0xC7, 0x41})},
      {"a letter and its mark", behFree + fatha, B({0xC8, 0x81, 0x01, 0xF3})},
      {"fatha and shadda: the shadda", behFree + fatha + shadda, B({0xC8, 0x81, 0x01, 0xF8})},
      {"the sixteenth mark before a mark", behFree + shaddaFathatan + fatha, B({0xC8, 0x81, 0x01, 0xF8})},
      {"a second mark is dropped", behFree + fatha + sukun, B({0xC8, 0x81, 0x01, 0xF3})},
      {"a mark at the start sits on a space", fatha, B({' ', 0x81, 0x01, 0xF3})},
      {"so does a mark after a Latin letter", "a" + fatha, B({'a', 0x40, ' ', 0x81, 0x01, 0xF3})},
      {"the lam-alef is two letters", Storage("لا"), B({0xE1, 0x41, 0xC7, 0x41})},
  };
  for (const Case& c : cases) EXPECT_EQ(converter.Run(c.input, 44), c.expected) << c.rule;
}

// By design of the MLS slots: an alef with a maddah or a hamza mark comes
// back as the letter that carries it; a slot carries one mark.
TEST_F(MlsExport, WhatComesBack) {
  const std::string alefMadda = Storage("آ");
  // Two glyphs go out as the single slot C2 41, so one glyph returns.
  EXPECT_EQ(converter.Run(converter.Run(alef + maddah, 44), 28), alefMadda);
  // The shadda displaces the fatha in the slot's one mark place, so the fatha is lost on the way
  // back.
  EXPECT_EQ(converter.Run(converter.Run(behFree + fatha + shadda, 44), 28), behFree + shadda);
  // This word must survive unchanged, including its non-joiner and the space between the words.
  const std::string word = Storage("کتاب‌های ما");
  EXPECT_EQ(converter.Run(converter.Run(word, 44), 28), word);
}

// Each routine is run directly over two chunks and must match the one-pass conversion of the same
// text under its code. A routine that forgot a pending run at the chunk boundary would differ at
// some split.
TEST_F(MlsExport, RunsCutByAChunkComeOutWhole) {
  struct Run {
    ConvRoutine routine;
    int code;
    std::string text;
  };
  const std::string word = Storage("و");
  // Letters enclose the Latin and digit runs, so a cut can fall before, inside or after a run. In
  // the last text, split 8 puts the CR at the end of one chunk and the LF at the start of the
  // next.
  const Run runs[] = {
      {ConvExpMlsChar44, 44, word + " ab cd" + word},
      {ConvExpChar53, 53, word + "  5831 " + word + " 2nd 12" + word},
      {ConvExpChar54, 54, word + "  5831\r\n" + word},
  };
  for (const Run& r : runs) {
    const std::string whole = converter.Run(r.text, r.code);
    // Splits go from 1 to size minus 1, so neither chunk is empty.
    for (std::size_t split = 1; split < r.text.size(); ++split) {
      EXPECT_EQ(InTwoChunks(r.text, split, r.routine), whole) << r.code << " split " << split;
    }
  }
}

}  // namespace

}  // namespace conv
