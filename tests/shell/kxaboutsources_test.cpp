// The about box's sources over small files: record counts from the file's
// length, names with and without their blanks, the fields of the row last
// read, runs of records and paragraphs, and files that are missing or
// damaged.
#include <gtest/gtest.h>

#include "convert/paragindexwriter.h"
#include "platform/littleendian.h"
#include "servicesfixture.h"
#include "shell/kxabdpar.h"
#include "shell/kxabmlst.h"
#include "shell/kxabrlst.h"

namespace shell::test {
namespace {

// Builds the bytes of one main record, so that tests can join several into a file. The related
// numbers are cut to one byte and the text count to 16 bits: 256 related rows would be stored as
// 0.
std::string MainRecord(const char* name, int relatFirst, int relatCount, int textFirst, int textCount) {
  AboutMainRecord r;
  foundation::PutName(reinterpret_cast<std::uint8_t*>(r.name), sizeof r.name, name);
  r.relatFirst = static_cast<std::uint8_t>(relatFirst);
  r.relatCount = static_cast<std::uint8_t>(relatCount);
  r.textFirst = textFirst;
  r.textCount = static_cast<std::uint16_t>(textCount);
  std::string out;
  AboutMainLayout::Append(r, out);
  return out;
}

// Works as MainRecord does, for a record that has a text run but no related run.
std::string RelatRecord(const char* name, int textFirst, int textCount) {
  AboutRelatRecord r;
  foundation::PutName(reinterpret_cast<std::uint8_t*>(r.name), sizeof r.name, name);
  r.textFirst = textFirst;
  r.textCount = static_cast<std::uint16_t>(textCount);
  std::string out;
  AboutRelatLayout::Append(r, out);
  return out;
}

class AboutSourcesTest : public ServicesTest {};

TEST_F(AboutSourcesTest, TheMainListCountsWholeRecordsAndTrimsItsNames) {
  const std::string two = MainRecord("abc   ", 3, 2, 40, 5) + MainRecord("   ", 0, 0, 7, 1);
  // Two records of 43 bytes each. The sizes tried below are 86 and 90: the four bytes of "tail"
  // are less than a record and must not add to the count.
  ASSERT_EQ(two.size(), 86u);
  for (const std::string& bytes : {two, two + "tail"}) {
    KxAboutMainList list(folder.Write("main.cdf", bytes));
    EXPECT_EQ(list.GetCount(), 2) << bytes.size() << " bytes";
  }
  KxAboutMainList list(folder.Write("main.cdf", two));
  EXPECT_EQ(list.GetKey(0, 0), "abc");
  EXPECT_FALSE(list.GetText(0).empty());
  EXPECT_NE(list.GetText(0).back(), ' ');
  EXPECT_EQ(list.GetKey(1, 0), "") << "a name of blanks only";
  EXPECT_EQ(list.GetText(1), "");
  // Called for its effect: the getters below take no row and answer for the row last read, which
  // was row 1 until here.
  list.GetText(0);
  EXPECT_EQ(list.GetRelatFirst(), 3);
  EXPECT_EQ(list.GetRelatCount(), 2);
  EXPECT_EQ(list.GetTextFirst(), 40);
  EXPECT_EQ(list.GetTextCount(), 5);
  list.GetKey(1, 0);
  EXPECT_EQ(list.GetTextFirst(), 7);
  // A name of blanks also equals "", so the null data pointer is what tells a row outside the
  // list.
  EXPECT_EQ(list.GetKey(2, 0).data(), nullptr) << "past the end";
  EXPECT_EQ(list.GetText(-1), "");
  EXPECT_EQ(list.GetTextFirst(), 0) << "a row outside reads as empty";
}

TEST_F(AboutSourcesTest, TheRelatedListShowsARunAndKeepsItsBlanks) {
  std::string bytes;
  // Each record carries its own number: record 2 has text start 102 and count 2, which shows below
  // which one was read.
  for (int i = 0; i < 6; ++i) bytes += RelatRecord(("r" + std::to_string(i) + "  ").c_str(), 100 + i, i);
  KxAboutRelatList list(folder.Write("relat.cdf", bytes));
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(list.GetKey(0, 0), "r0  ");
  EXPECT_EQ(list.GetText(0).back(), ' ') << "blanks kept";
  // The arguments are a first record and a count: records 2 to 5, ending exactly at the file's end
  // (2 + 4 = 6). Row 0 now means record 2.
  EXPECT_TRUE(list.SetRange(2, 4));
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetKey(0, 0), "r2  ");
  EXPECT_EQ(list.GetTextFirst(), 102);
  EXPECT_EQ(list.GetTextCount(), 2);
  EXPECT_EQ(list.GetKey(4, 0).data(), nullptr);
  // 3 + 4 = 7 passes the six records of the file.
  EXPECT_FALSE(list.SetRange(3, 4)) << "past the file";
  EXPECT_FALSE(list.SetRange(-1, 2));
  EXPECT_EQ(list.GetKey(0, 0), "r2  ") << "a refused run keeps the old one";
  // An empty run may start right behind the last record, since 6 + 0 is still within the file.
  EXPECT_TRUE(list.SetRange(6, 0));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(AboutSourcesTest, TheTextsShowARunOfParagraphs) {
  std::vector<std::string> paragraphs;
  for (int i = 0; i < 15; ++i) paragraphs.push_back("paragraph " + std::to_string(i));
  KxAboutDataPar texts(folder.Write("texts.cdf", conv::ParagIndexWriter::Build(paragraphs, nullptr)));
  ASSERT_TRUE(texts.IsOpen());
  EXPECT_EQ(texts.GetParagCount(), 15);
  EXPECT_TRUE(texts.SetParagRange(10, 5));
  EXPECT_EQ(texts.GetParagCount(), 5);
  EXPECT_EQ(texts.GetParagText(0), "paragraph 10");
  EXPECT_EQ(texts.GetParagText(4), "paragraph 14");
  EXPECT_EQ(texts.GetParagText(5), "");
  // 10 + 6 = 16 passes the 15 paragraphs, so the run of five set before stays.
  EXPECT_FALSE(texts.SetParagRange(10, 6));
  EXPECT_EQ(texts.GetParagCount(), 5);
  EXPECT_TRUE(texts.SetParagRange(15, 0));
  EXPECT_EQ(texts.GetParagCount(), 0);
}

// Each damage leaves the source usable: nothing shown, or the damaged
// paragraph empty, and no read outside the file or the buffer.
TEST_F(AboutSourcesTest, MissingAndDamagedFilesReadAsEmpty) {
  EXPECT_EQ(KxAboutMainList(folder / "none.cdf").GetCount(), 0);
  EXPECT_EQ(KxAboutRelatList(folder / "none.cdf").GetCount(), 0);
  EXPECT_EQ(KxAboutDataPar(folder / "none.cdf").GetParagCount(), 0);

  const std::string good = conv::ParagIndexWriter::Build({"one", "two"}, nullptr);
  // Overwrites two bytes, low byte first, in a copy of the good file, so each case carries a
  // single damage.
  auto patched = [&](std::size_t at, std::uint16_t value) {
    std::string bytes = good;
    platform::PutU16(reinterpret_cast<std::uint8_t*>(bytes.data() + at), value);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    int count;
    const char* second;
  };
  // The header takes 4 bytes and each index entry 6, an offset and then a length at +4. So 4 + 6
  // is the second paragraph's offset and 4 + 6 + 4 = 14 its length. Damage there leaves the count
  // at 2 and empties that paragraph; damage to the header leaves no paragraphs. As a signed 16-bit
  // number 0xFFFF is -1.
  const Case cases[] = {
      {"a negative count", patched(0, 0xFFFF), 0, ""},
      {"an index past the file", patched(0, 9000), 0, ""},
      {"a length past the longest", patched(4 + 6 + 4, 500), 2, ""},
      {"a negative length", patched(4 + 6 + 4, 0x8001), 2, ""},
      {"an offset past the file", patched(4 + 6, 0xF000), 2, ""},
      {"a short header", good.substr(0, 3), 0, ""},
  };
  for (const Case& c : cases) {
    KxAboutDataPar texts(folder.Write("damaged.cdf", c.bytes));
    EXPECT_EQ(texts.GetParagCount(), c.count) << c.what;
    // Paragraph 1 is asked for even where the count is 0, so this also covers a read outside an
    // empty source.
    EXPECT_EQ(texts.GetParagText(1), c.second) << c.what;
  }
}

}  // namespace
}  // namespace shell::test
