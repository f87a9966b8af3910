/*
 * Checks the MLS import at three levels: the single-step routine, the string form over bare slots,
 * and the file form, which wants a header first. A slot is a character byte followed by an
 * attribute byte, or four bytes when the letter carries a mark. The step routine returns how many
 * bytes it used, and the walk moves on by that number.
 */
#include "convert/convmls.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "convert/kxconvrt.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

// The header is padded with spaces to 400 bytes, so the slots start at offset 400.
std::string MlsFile(const std::string& slots) {
  std::string header = "MLS 2.00  Languages:  1 0";
  header.resize(400, ' ');
  return header + slots;
}

std::string Slots(const std::string& text, char attribute) {
  std::string out;
  for (const char c : text) {
    out.push_back(c);
    out.push_back(attribute);
  }
  return out;
}

}  // namespace

TEST(Mls, LatinSlotsAndLineEnds) {
  std::string out;
  // Each 0x80 slot is a line end, under attribute 0x40 or 0x41, so two of them give two CR LF
  // pairs.
  ConvStringMls(Slots("Hi", 0x40) + std::string("\x80\x40\x80\x41", 4) + Slots("!", 0x00), out);
  EXPECT_EQ(out, "Hi\r\n\r\n!");
}

TEST(Mls, StrayBytesAreSteppedOverOneByOne) {
  std::string out;
  // A stray byte 0x07 shifts the slots; the walk finds them again.
  ConvStringMls(std::string("\x07", 1) + Slots("ab", 0x40), out);
  EXPECT_EQ(out, "ab");
  out.clear();
  // 'a' followed by 0x22 is not taken as a slot: the step uses one byte and writes nothing.
  EXPECT_EQ(ConvImpMls28(0, 0, 0, 'a', 0x22, 0, 0, 0, out), 1);
  EXPECT_EQ(out, "");
}

TEST(Mls, AMarkedLetterTakesFourBytes) {
  const CodeMlsTables& t = TablesMls();
  std::string out;
  const unsigned char letter = 0xC8;  // beh in code page 1256
  const unsigned char fatha = 0xF3;
  EXPECT_EQ(ConvImpMls28(' ', ' ', ' ', letter, 0x81, 0x01, fatha, 0, out), 4);
  std::string expected;
  // A zero table entry stands for no output, so nothing is expected for it.
  if (t.base[letter]) expected.push_back(static_cast<char>(t.base[letter]));
  // A failed find gives npos, which becomes -1 as an int and is caught by the check below. The
  // index found in markCodes selects the entry of markGlyphs.
  const int k = static_cast<int>(t.markCodes.find(static_cast<char>(fatha)));
  if (k >= 0 && t.markGlyphs[static_cast<std::size_t>(k)])
    expected.push_back(t.markGlyphs[static_cast<std::size_t>(k)]);
  EXPECT_EQ(out, expected);
}

TEST(Mls, AFileWithoutTheHeaderIsRefused) {
  // Three ways to fail: a wrong beginning, the right beginning cut short, and no bytes at all.
  for (const std::string& bytes : {std::string("plain text, not MLS"), std::string("MLS 2.00 short"), std::string()}) {
    std::istringstream in(bytes);
    std::ostringstream out;
    EXPECT_EQ(ConvFileMls(in, out), ConvFileStatus::NotMls);
    EXPECT_EQ(out.str(), "");
  }
  std::istringstream in(MlsFile(Slots("ok", 0x40)));
  std::ostringstream out;
  EXPECT_EQ(ConvFileMls(in, out), ConvFileStatus::Ok);
  EXPECT_EQ(out.str(), "ok");
}

TEST(Mls, LatinSlotsWithAttributeZeroInAFile) {
  std::istringstream in(MlsFile(Slots("abc", 0x00)));
  std::ostringstream out;
  ASSERT_EQ(ConvFileMls(in, out), ConvFileStatus::Ok);
  EXPECT_EQ(out.str(), "abc");
}

TEST(Mls, ThroughTheConverter) { EXPECT_EQ(KxConverter::Program().Convert(Slots("Tavelon", 0x40), 28), "Tavelon"); }

}  // namespace conv
