/*
 * Checks two paragraph sources that answer the same calls: one reads an indexed file, the other
 * holds strings that can be edited. The file tests build their input with IndexedFile, so that the
 * header, entries and texts can be made wrong on purpose, and Reports collects the developer
 * messages that follow. A paragraph that cannot be read gives an empty text.
 */
#include "foundation/kxstrparag.h"
#include "foundation/kxviewparag.h"

#include "foundation/devreport.h"
#include "platform/littleendian.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

// A paragraph-indexed file of `texts`; entries may be overridden by
// {offset, length} pairs to make damaged ones.
std::string IndexedFile(const std::vector<std::string>& texts, unsigned longest,
                        const std::vector<std::pair<unsigned, unsigned>>& entries = {}) {
  // The layout is a 2-byte count, the 2-byte longest length, one 6-byte entry for each text
  // (4-byte offset, 2-byte length) and then the texts without separators.
  std::string head, body;
  platform::AppendLE(head, static_cast<unsigned>(texts.size()), 2);
  platform::AppendLE(head, longest, 2);
  // Offsets count from the start of the file. With three texts the first begins at 4 + 6 * 3 = 22,
  // and after "first" the next begins at 27.
  const unsigned start = 4 + 6 * static_cast<unsigned>(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    unsigned offset = start + static_cast<unsigned>(body.size());
    unsigned length = static_cast<unsigned>(texts[i].size());
    // Offset 0 lies in the header, so it can serve to mean "no override". An override changes the
    // entry only; the text is still appended whole, which keeps the later offsets right.
    if (i < entries.size() && entries[i].first != 0) std::tie(offset, length) = entries[i];
    platform::AppendLE(head, offset, 4);
    platform::AppendLE(head, length, 2);
    body += texts[i];
  }
  return head + body;
}

// Collects developer reports while it lives and then puts the previous handler back. The handler
// holds this pointer, so the object must stay where it was built.
class Reports {
 public:
  Reports() {
    previous_ = foundation::SetDevReportHandler([this](std::string_view text) { lines.emplace_back(text); });
  }
  ~Reports() { foundation::SetDevReportHandler(previous_); }
  std::vector<std::string> lines;

 private:
  foundation::DevReportHandler previous_;
};

TEST(KxViewParag, ReadsEachParagraphByItsEntry) {
  testing_support::ScratchFolder dir;
  // The longest paragraph carries a zero parameter byte: its measured length
  // runs past it to the end.
  const std::string coded = "ab\\j\x6e\0c"s;
  const std::string name =
      dir.Write("help.dat", IndexedFile({"first", "", coded}, static_cast<unsigned>(coded.size())));
  KxViewParag source(name);
  ASSERT_FALSE(source.Failed());
  ASSERT_EQ(source.GetParagCount(), 3);
  EXPECT_EQ(source.GetParagText(0), "first");
  EXPECT_EQ(source.GetParagText(1), "");
  // The length counts a closing zero: 1 for the empty text, 8 for the 7 bytes of coded.
  EXPECT_EQ(source.GetParagLength(1), 1);
  EXPECT_EQ(source.GetParagText(2), coded);  // exactly the longest length fits
  EXPECT_EQ(source.GetParagLength(2), static_cast<int32_t>(coded.size()) + 1);
  EXPECT_EQ(source.GetParagText(2).data()[coded.size()], '\0');
  EXPECT_EQ(source.MapParagNo(2), 2);
  EXPECT_EQ(source.GetList(), nullptr);
}

TEST(KxViewParag, EmptyMissingAndDamagedFiles) {
  testing_support::ScratchFolder dir;
  KxViewParag none(dir.Write("none.dat", IndexedFile({}, 0)));
  EXPECT_FALSE(none.Failed());
  EXPECT_EQ(none.GetParagCount(), 0);

  // Collects until the test ends, so the count checked below takes in the absent and cut files as
  // well as the damaged one.
  Reports reports;
  KxViewParag missing(dir / "absent.dat");
  EXPECT_TRUE(missing.Failed());
  EXPECT_EQ(missing.GetParagCount(), 0);
  EXPECT_EQ(missing.GetParagText(0), "");

  KxViewParag cut(dir.Write("cut.dat", "\x01"s));
  EXPECT_TRUE(cut.Failed());

  // Entry 0 past the end of the file, entry 1 longer than the header's
  // longest, entry 2 fine; the count claims a fourth entry that is not there.
  std::string damaged = IndexedFile({"aaaa", "bbbb", "cc"}, 4, {{1u << 30, 4}, {10, 9}});
  // Byte 0 is the low byte of the count, raised here from 3 to 4. The fourth entry would start at
  // byte 22, where the texts begin, so its offset and length would be read from letters.
  damaged[0] = 4;
  KxViewParag source(dir.Write("damaged.dat", damaged));
  EXPECT_EQ(source.GetParagText(0), "");
  EXPECT_EQ(source.GetParagText(1), "");
  EXPECT_EQ(source.GetParagText(2), "cc");
  EXPECT_EQ(source.GetParagText(3), "");
  EXPECT_EQ(source.GetParagText(-1), "");
  EXPECT_EQ(reports.lines.size(), 3u);
  // From position 0 rfind can match only at the start, which makes this a prefix test.
  for (const std::string& line : reports.lines) EXPECT_EQ(line.rfind("Paragraph Error : ", 0), 0u) << line;
}

TEST(KxStrParag, AddSetDeleteAndRemove) {
  KxStrParag source;
  for (const char* text : {"one", "two", "three"}) EXPECT_TRUE(source.AddParag(text));
  // Deleting closes the gap, so "two" moves from index 1 to 0.
  EXPECT_TRUE(source.DeleteParag(0));
  EXPECT_EQ(source.GetParagCount(), 2);
  EXPECT_EQ(source.GetParagText(0), "two");
  // Setting a paragraph to its own text keeps an equal copy.
  EXPECT_TRUE(source.SetParag(1, source.GetParagText(1)));
  EXPECT_EQ(source.GetParagText(1), "three");
  EXPECT_TRUE(source.AddParag("\\n\0x"s));
  // Backslash, n, zero and x are 4 bytes and the closing zero makes 5; a zero inside does not end
  // the paragraph.
  EXPECT_EQ(source.GetParagLength(2), 5);
  EXPECT_FALSE(source.SetParag(3, "x"));
  EXPECT_FALSE(source.DeleteParag(-1));
  EXPECT_EQ(source.GetParagText(7), "");
  source.RemoveAll();
  EXPECT_EQ(source.GetParagCount(), 0);
}

TEST(KxParagraph, BaseAddChangesNothing) {
  KxViewParag source("");
  // The result is true although nothing is stored, so it does not prove that a source can be
  // edited.
  EXPECT_TRUE(source.AddParag("x"));
  EXPECT_EQ(source.GetParagCount(), 0);
}

}  // namespace
