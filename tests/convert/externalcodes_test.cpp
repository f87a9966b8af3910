/*
 * Checks codes 61, 64 and 73, mostly through the converter, with expected bytes taken from the
 * same tables the routines use. Codes 61 and 73 wrap Latin runs in "/Lat/" and "/Far/"; code 64
 * changes its mapping with the font set by "\i". The tests that call a routine directly also check
 * its return value, the number of bytes consumed, and the state shared between calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/externalroutines.h"
#include "convert/externaltables.h"
#include "chunkedrun_test_helpers.h"
#include "convert/kxconvrt.h"

namespace conv {

namespace {

std::string Conv(const std::string& text, int code) { return KxConverter::Program().Convert(text, code); }
// A zero table entry adds nothing to the expected text, not a NUL byte.
std::string B(unsigned char b) { return b ? std::string(1, static_cast<char>(b)) : std::string(); }

}  // namespace

TEST(Code64, WithoutAFont) {
  const Code64Tables& t = Tables64();
  EXPECT_EQ(Conv("&'", 64), "\x1E\x1F");
  EXPECT_EQ(Conv("a\x07\x09\xC2z", 64), "az");
  // Three 0x08 bytes together become one table byte, while two alone vanish.
  EXPECT_EQ(Conv("\x08\x08\x08", 64), B(t.tripleBackspace));
  EXPECT_EQ(Conv("\x08\x08", 64), "");
  // The order matters: 0x88 0xB5 merges into one byte, but 0xB5 0x88 is copied as it stands.
  EXPECT_EQ(Conv("\x88\xB5!", 64), B(t.pair88B5) + "!");
  EXPECT_EQ(Conv("\xB5\x88", 64), "\xB5\x88");
}

TEST(Code64, TheFontOfTheLastIControl) {
  const Code64Tables& t = Tables64();
  // The table entry for 0xF9 decides which of the two joined bytes the pair 0xF9 0xC1 gives.
  const std::string joined = std::string(1, t.first[0xF9] == t.comparison ? '\x1E' : '\x1F');
  EXPECT_EQ(Conv("\\i\x01\xF9\xC1x", 64), "\\i\x01" + joined + B(t.third['x']));
  // At the very end the pair is two ordinary glyphs.
  EXPECT_EQ(Conv("\\i\x01\xF9\xC1", 64),
            "\\i\x01" + B(t.first[0xF9]) + B(t.second[0xF9]) + B(t.first[0xC1]) + B(t.second[0xC1]));
  // "\E" ends the font; an escaped parameter leaves it as it was.
  EXPECT_EQ(Conv("\\i\x01\\E&", 64), "\\i\x01\\E\x1E");
  EXPECT_EQ(Conv("\\i\\001&", 64), "\\i\\001\x1E");
  // A byte escape is copied unchanged.
  EXPECT_EQ(Conv("\\065&", 64), "\\065\x1E");
}

TEST(Code64, ExpansionNeverConsumesMissingBytes) {
  const Code64Tables& t = Tables64();
  const std::string four = B(t.expansionEA[0]) + B(t.expansionEA[1]) + B(t.expansionEA[2]) + B(t.expansionEA[3]);
  const std::string extra =
      B(t.expansionEA[0]) + B(t.expansionExtra) + B(t.expansionEA[1]) + B(t.expansionEA[2]) + B(t.expansionEA[3]);
  // A 0x02 after 0xEA adds the extra byte, and one further byte is consumed without being written.
  // With "\xEA\x02z" the result is 3; with the 'z' absent it is 2, never past the end.
  const struct {
    std::string text;
    int result;
    std::string out;
  } cases[] = {{"\xEA", 1, four}, {"\xEA\x02", 2, extra}, {"\xEA\x02z", 3, extra}, {"\xEAz", 2, four}};
  for (const auto& c : cases) {
    std::string out;
    SharedState shared;
    EXPECT_EQ(CallAt(ConvFontChar64, c.text, 0, out, shared), c.result);
    EXPECT_EQ(out, c.out);
  }
}

TEST(Code73, LatinRunsAndFixedBytes) {
  const Code73Tables& t = Tables73();
  // Trailing spaces are left out of the Latin run and mapped after "/Far/".
  EXPECT_EQ(Conv("abc  \xE2", 73), "/Lat/abc/Far/" + B(t.main[' ']) + B(t.main[' ']) + B(t.main[0xE2]));
  // Digits and the point do not open a Latin run by themselves.
  EXPECT_EQ(Conv("12.5\xE2", 73), B(t.main['1']) + B(t.main['2']) + B(t.main['.']) + B(t.main['5']) + B(t.main[0xE2]));
  // A closing parenthesis stays in the run before it; an opening one falls outside.
  EXPECT_EQ(Conv("x)(\xE2", 73), "/Lat/x)/Far/" + B(t.main['(']) + B(t.main[0xE2]));
  EXPECT_EQ(Conv("\xB1", 73), "\r\n");
  EXPECT_EQ(Conv("\x90\xA0", 73), B(t.suffix) + B(t.suffix));
  EXPECT_EQ(Conv("\x8E\x8A", 73), B(t.main[0x8E]) + B(t.split8E8F[0]) + B(t.main[0x8A]) + B(t.second8A));
}

TEST(Code61, FixedRules) {
  const Code61Tables& t = Tables61();
  EXPECT_EQ(Conv("\xB1", 61), B(t.main[0xB1]));
  EXPECT_EQ(Conv("\xF2\xCC", 61), B(t.pairF2CC));
  EXPECT_EQ(Conv("\xF2", 61), B(t.main[0xF2]));
  // Once a letter has opened the run, the space and digit stay inside it, and the end of the input
  // closes it.
  EXPECT_EQ(Conv("Word 1", 61), "/Lat/Word 1/Far/");
}

TEST(Code73, ALatinRunCarriedOverAChunkBoundaryIsWrittenWhole) {
  SharedState shared;
  std::string out;
  shared.Reset(false);
  // Both bytes are consumed but nothing is written: the run may continue in the next chunk, so it
  // is held in the shared state.
  EXPECT_EQ(CallAt(ConvExpFarChar73, "ab", 0, out, shared), 2);
  EXPECT_EQ(out, "");
  shared.ConvInputEnded = true;
  // Only the 'c' is consumed; the space is left for the next call.
  EXPECT_EQ(CallAt(ConvExpFarChar73, "c \xE2", 0, out, shared), 1);
  EXPECT_EQ(out, "/Lat/abc/Far/");
  // A run the next chunk ends at once is written before that chunk's byte.
  out.clear();
  shared.Reset(false);
  CallAt(ConvExpFarChar73, "xy", 0, out, shared);
  shared.ConvInputEnded = true;
  // The result 0 means the held run was written but 0xE2 was not consumed, so the caller must
  // offer that byte again.
  EXPECT_EQ(CallAt(ConvExpFarChar73, "\xE2", 0, out, shared), 0);
  EXPECT_EQ(out, "/Lat/xy/Far/");
}

}  // namespace conv
