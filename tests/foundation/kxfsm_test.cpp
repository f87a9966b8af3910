/*
 * Checks how KxFSM cuts a marked-up string into items: format codes with their parameters, single
 * characters, and a zero that stands for the end. ReadAll runs one reader over a whole text and
 * gathers its items; other tests step a reader by hand to look at positions, unreading and damaged
 * codes. Where a report is expected, a ReportLog is created before the reading starts, so that it
 * can catch the message. MeasureText is tested last and needs no reader.
 */
#include "support/reportlog.h"
#include "foundation/kxfsm.h"

#include <gtest/gtest.h>

using testing_support::ReportLog;
#include <vector>

using namespace std::string_literals;

namespace {

struct Item {
  int code, p1, p2, p3, p4, p5, p6, letter, cls;
  size_t rawLength;
};

std::vector<Item> ReadAll(const std::string& text) {
  KxFSM reader;
  reader.SetText(text);
  std::vector<Item> items;
  // The bound keeps a reader that stops advancing from hanging the test run.
  for (int guard = 0; guard < 100; ++guard) {
    KxFormatCode c;
    int length = 0;
    auto raw = reader.ReadCodeLen(c, length);
    EXPECT_EQ(static_cast<size_t>(length), raw.size());
    items.push_back({c.code, c.p1, c.p2, c.p3, c.p4, c.p5, c.p6, c.letter, c.codeClass, raw.size()});
    // The end reads as a character item of value 0. An escaped zero (\000) gives the same item and
    // stops the loop too, whereas a code with a zero parameter has a nonzero code and does not.
    if (c.code == 0 && c.codeClass == 2 && c.p1 == 0) break;
  }
  return items;
}

}  // namespace

TEST(KxFSM, ItemsOfMarkedUpText) {
  ReportLog log;  // the bad letter of one case
  // Two-byte parameters come low byte first: in the \X case bytes 1 and 2 give 0x201, bytes 3 and
  // 4 give 0x403, and 5 to 8 stand alone. The raw length counts source bytes, so \M takes 2 + 4 *
  // 4 = 18 with escaped parameter bytes but 2 + 4 = 6 with plain ones. Texts holding zero bytes
  // need the s suffix, since a plain literal would be cut at the first zero.
  struct Case {
    std::string text;
    Item first;
  } cases[] = {
      {"\\L", {10, 0, 0, 0, 0, 0, 0, 'L', 1, 2}},
      {"\\M\\020\\000\\030\\000", {50, 20, 30, 0, 0, 0, 0, 'M', 1, 18}},
      {"\\M\x14\0\x1E\0"s, {50, 20, 30, 0, 0, 0, 0, 'M', 1, 6}},
      {"\\065", {0, 'A', 0, 0, 0, 0, 0, 0, 2, 1}},
      {"\\\\", {0, '\\', 0, 0, 0, 0, 0, 0, 2, 1}},
      {"\\092L", {10, 0, 0, 0, 0, 0, 0, 'L', 1, 5}},
      {"\\\\076", {10, 0, 0, 0, 0, 0, 0, 'L', 1, 5}},  // the letter itself escaped
      {"\\12", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},        // no three digits: a backslash, so '1' is a (bad) letter
      {"\\f\xFF\x80\x01", {250, 255, 128, 1, 0, 0, 0, 'f', 2, 5}},
      {"\\X\x01\x02\x03\x04\x05\x06\x07\x08", {400, 0x201, 0x403, 5, 6, 7, 8, 'X', 2, 10}},
      {"\\a\x01\0\x02\0\x03\0\x04\0\x05\x01"s, {380, 1, 2, 3, 4, 0x105, 0, 'a', 2, 12}},
      {"\\W\x01\0\x02\0\x34\x12\x09"s, {460, 1, 2, 0x1234, 9, 0, 0, 'W', 2, 9}},
      {"\\x\x01\0\x02\0"s, {600, 1, 2, 0, 0, 0, 0, 'x', 2, 6}},
      {"\\t\x04", {180, 4, 0, 0, 0, 0, 0, 't', 0, 3}},
      {"\\Z", {610, 0, 0, 0, 0, 0, 0, 'Z', 2, 2}},
  };
  for (const auto& c : cases) {
    auto items = ReadAll(c.text);
    ASSERT_FALSE(items.empty());
    const Item& got = items[0];
    EXPECT_EQ(got.code, c.first.code) << c.text;
    EXPECT_EQ(std::vector<int>({got.p1, got.p2, got.p3, got.p4, got.p5, got.p6}),
              std::vector<int>({c.first.p1, c.first.p2, c.first.p3, c.first.p4, c.first.p5, c.first.p6}))
        << c.text;
    EXPECT_EQ(got.letter, c.first.letter) << c.text;
    EXPECT_EQ(got.cls, c.first.cls) << c.text;
    EXPECT_EQ(got.rawLength, c.first.rawLength) << c.text;
  }
}

TEST(KxFSM, CloseThenLineBreak) {
  auto items = ReadAll("\\E\\n\\000");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].code, 160);
  EXPECT_EQ(items[1].code, 170);
  EXPECT_EQ(items[1].p1, 0);
  // The parameter is the escaped zero, so the raw text is 2 + 4 = 6 bytes; the third item is the
  // end.
  EXPECT_EQ(items[1].rawLength, 6u);
}

TEST(KxFSM, UnknownLetterIsReportedAndSkipped) {
  ReportLog log;
  KxFSM reader;
  reader.SetText("\\Va");
  KxFormatCode c;
  auto raw = reader.ReadCode(c);
  EXPECT_EQ(c.code, 0);
  EXPECT_EQ(c.codeClass, 0);
  EXPECT_EQ(c.letter, 0);
  EXPECT_EQ(raw, "\\V");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Format Error : Format is not correct\nFormat Symbol: \\V");
  // Only the backslash and the bad letter were consumed, so reading resumes at the 'a'.
  reader.ReadCode(c);
  EXPECT_EQ(c.p1, 'a');
}

TEST(KxFSM, TruncatedCodesNeverReadPastTheEnd) {
  // Each text is copied into a buffer of exactly its size, so that a read
  // past the end shows under the address sanitizer.
  const std::string texts[] = {"\\",  "ab\\", "\\M\x14", "\\M\\020\\00", "\\f\x01\x02",
                               "\\b", "\\0",  "\\09",    "\\W\x01\x02"};
  for (const auto& text : texts) {
    ReportLog log;
    std::vector<char> exact(text.begin(), text.end());
    KxFSM reader;
    reader.SetText(std::string_view(exact.data(), exact.size()));
    KxFormatCode c;
    int items = 0;
    // A reader stuck on a cut-off code would never reach the end, so the count is limited and
    // checked afterwards.
    for (; items < 10; ++items) {
      auto raw = reader.ReadCode(c);
      EXPECT_LE(reader.GetTextPos(), exact.size());
      if (!raw.empty() && raw[0] == 0 && c.codeClass == 2) break;
    }
    EXPECT_LT(items, 10) << text;
    // The end reads as the terminating zero, again and again.
    reader.ReadCode(c);
    EXPECT_EQ(c.codeClass, 2);
    EXPECT_EQ(c.p1, 0);
  }
}

TEST(KxFSM, TruncatedCodeGivesAnEmptyItemAndAReport) {
  ReportLog log;
  KxFSM reader;
  reader.SetText("\\M\x14");
  KxFormatCode c;
  reader.ReadCode(c);
  // The item is as empty as that of an unknown letter; only the reported text tells the two apart.
  EXPECT_EQ(c.code, 0);
  EXPECT_EQ(c.codeClass, 0);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Format Error : Text ends inside a format code\nFormat Symbol: \\M");
}

TEST(KxFSM, UnreadAndPositions) {
  const std::string text = "a\\n\\001b";
  KxFSM reader;
  reader.SetText(text);
  KxFormatCode c;
  reader.ReadCode(c);
  reader.ReadCode(c);
  EXPECT_EQ(c.code, 170);
  EXPECT_EQ(c.p1, 1);
  // The pointers lie in the caller's own string, so that string must outlive the reader. The code
  // starts at offset 1 and spans 2 + 4 bytes, which leaves the reader at offset 7.
  EXPECT_EQ(reader.GetCodeStart(), text.data() + 1);
  EXPECT_EQ(reader.GetTextPtr(), text.data() + 7);
  reader.UnreadCode();
  reader.ReadCode(c);
  EXPECT_EQ(c.code, 170);
  reader.ReadCode(c);
  EXPECT_EQ(c.p1, 'b');
}

// The count includes the closing zero, so for a text without one it is one more than the text's
// size.
TEST(KxFSM, MeasuringParagraphs) {
  EXPECT_EQ(KxFSM::MeasureText("ab\0"s), 3u);
  EXPECT_EQ(KxFSM::MeasureText("ab"), 3u);           // the end stands for the zero
  EXPECT_EQ(KxFSM::MeasureText("\\n\0x\0"s), 5u);    // a zero parameter does not end the text
  EXPECT_EQ(KxFSM::MeasureText("a\\000bc\0"s), 5u);  // an escaped zero does
  EXPECT_EQ(KxFSM::MeasureText(""), 1u);
}
