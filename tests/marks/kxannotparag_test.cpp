/*
 * Tests the annotation address list in its two states, and the reading of annotation texts.
 * Unloaded, the store works on its file: Add appends, and FindInFile and ChangeInFile search it.
 * Loaded, it holds a sorted list for the row operations, which goes back to the file whole on
 * unloading. The tests compare raw file images: a flag byte, then 18-byte records. The flag is 1
 * when the store has written its sorted list and 0 after an append.
 */
#include "marks/kxannotparag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "marks/annottext.h"
#include "marktestsupport.h"
#include "support/reportlog.h"

using namespace marktest;

namespace {

// Takes section before page, the order in which places sort, while the packed record stores page
// before section. The default offset of -1 stands for a record without a text.
KxAnotData Rec(int book, int section, int page, int markId, int off = -1, int len = 0) {
  KxAnotData d;
  d.textOffset = off;
  d.textLength = len;
  d.markId = markId;
  d.book = static_cast<std::int16_t>(book);
  d.section = static_cast<std::int16_t>(section);
  d.page = static_cast<std::int16_t>(page);
  return d;
}

Bytes FileOf(std::uint8_t flag, const std::vector<KxAnotData>& recs) { return Packed(recs, flag); }

// Needs a loaded store: GetCount also counts the records of an unloaded file, but GetAt then
// returns 0 and the check here fails.
std::vector<KxAnotData> Loaded(KxAnnotParag& s) {
  std::vector<KxAnotData> out;
  for (int i = 0; i < s.GetCount(); ++i) {
    KxAnotData d;
    EXPECT_EQ(s.GetAt(i, d), 1);
    out.push_back(d);
  }
  return out;
}

// The path is built from the folder, so the folder must be declared first.
struct AnnotFixture : ::testing::Test {
  TempDir dir;
  std::string path = dir / "TvAntAdr.cdf";
  FakeLibrary lib;
};

}  // namespace

TEST(KxAnotData, PacksEighteenLittleEndianBytes) {
  std::uint8_t p[18];
  // Every byte of the book, page, section, mark id and offset differs, so a swapped field or byte
  // order shows. Book 0x0102 packs as 02 01, followed by page 0x0304 as 04 03 and section 0x0506
  // as 06 05.
  Rec(0x0102, 0x0506, 0x0304, 0x0A0B0C0D, 0x11223344, 0x55).Pack(p);
  const Bytes want{0x44, 0x33, 0x22, 0x11, 0x55, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05};
  EXPECT_EQ(Bytes(p, p + 18), want);
  EXPECT_EQ(KxAnotData::Unpack(p), Rec(0x0102, 0x0506, 0x0304, 0x0A0B0C0D, 0x11223344, 0x55));
}

TEST_F(AnnotFixture, AppendsWhileUnloadedThenLoadsSortedAndSavesWhole) {
  KxAnnotParag s(path, 146, &lib);
  EXPECT_EQ(s.GetCount(), 0);
  // Equal places keep insertion order; section 2 page 9 before section 3 page 0;
  // book 3 after every record of book 2.
  const std::vector<KxAnotData> added{Rec(3, 0, 0, 1), Rec(2, 3, 0, 2), Rec(2, 2, 9, 3), Rec(2, 2, 9, 4)};
  for (const auto& r : added) EXPECT_EQ(s.Add(r), 1);
  // Appending keeps the order of the calls and sets the flag to 0, which leaves the sorting to the
  // next load.
  EXPECT_EQ(ReadBytes(path), FileOf(0, added));
  EXPECT_EQ(s.GetCount(), 4);

  s.SetLoaded(true);
  const std::vector<KxAnotData> sorted{Rec(2, 2, 9, 3), Rec(2, 2, 9, 4), Rec(2, 3, 0, 2), Rec(3, 0, 0, 1)};
  EXPECT_EQ(Loaded(s), sorted);
  s.SetLoaded(false);
  EXPECT_EQ(ReadBytes(path), FileOf(1, sorted));
}

TEST_F(AnnotFixture, OneByteFileIsEmptyAndEmptyUnloadWritesOneByte) {
  // The flag byte alone is a valid file with no records, and it is also what unloading an empty
  // list writes.
  WriteBytes(path, {1});
  KxAnnotParag s(path, 146, &lib);
  EXPECT_EQ(s.GetCount(), 0);
  s.SetLoaded(true);
  EXPECT_EQ(s.GetCount(), 0);
  s.SetLoaded(false);
  EXPECT_EQ(ReadBytes(path), Bytes{1});
}

TEST_F(AnnotFixture, CountsRecordsOfUnloadedFile) {
  std::vector<KxAnotData> five;
  for (int i = 0; i < 5; ++i) five.push_back(Rec(i, 0, 0, i));
  WriteBytes(path, FileOf(1, five));
  KxAnnotParag s(path, 146, &lib);
  EXPECT_EQ(s.GetCount(), 5);
}

TEST_F(AnnotFixture, SavingAnUnloadedStoreLeavesItsFileAsItIs) {
  std::vector<KxAnotData> three;
  for (int i = 0; i < 3; ++i) three.push_back(Rec(i, 0, 0, i));
  WriteBytes(path, FileOf(1, three));
  KxAnnotParag s(path, 146, &lib);
  // Unloaded, the store has no list to write, so Save must succeed without touching the file;
  // writing here would lose the three records.
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(ReadBytes(path), FileOf(1, three)) << "the records are still in the file";
}

TEST_F(AnnotFixture, FindAndChangeInFileTouchOnlyTheFirstMatch) {
  // Book and mark id together pick the record. The first two share book 4 and id 7 and differ only
  // in section, so only file order decides between them.
  WriteBytes(path, FileOf(1, {Rec(4, 0, 0, 7), Rec(4, 1, 0, 7), Rec(5, 0, 0, 7)}));
  KxAnnotParag s(path, 146, &lib);
  KxAnotData found;
  ASSERT_EQ(s.FindInFile(4, 7, found), 1);
  EXPECT_EQ(found, Rec(4, 0, 0, 7));
  EXPECT_EQ(s.FindInFile(6, 7, found), 0);
  EXPECT_EQ(s.FindInFile(-1, 7, found), 0);

  // The match is replaced whole and in place: section, page and text range all change, while the
  // other records and the flag byte stay as they were.
  EXPECT_EQ(s.ChangeInFile(Rec(4, 2, 5, 7, 0, 12)), 1);
  EXPECT_EQ(ReadBytes(path), FileOf(1, {Rec(4, 2, 5, 7, 0, 12), Rec(4, 1, 0, 7), Rec(5, 0, 0, 7)}));
  EXPECT_EQ(s.ChangeInFile(Rec(9, 0, 0, 1)), 0);

  s.SetLoaded(true);  // both refuse while loaded
  EXPECT_EQ(s.FindInFile(4, 7, found), 0);
  EXPECT_EQ(s.ChangeInFile(Rec(4, 0, 0, 7)), 0);
}

TEST_F(AnnotFixture, RowOperationsRefuseOutsideRangeOrState) {
  KxAnnotParag s(path, 146, &lib);
  KxAnotData d;
  EXPECT_EQ(s.GetAt(0, d), 0);  // not loaded
  s.Add(Rec(1, 0, 0, 5));
  s.SetLoaded(true);
  EXPECT_EQ(s.GetAt(1, d), 0);
  EXPECT_EQ(s.GetAt(-1, d), 0);
  EXPECT_EQ(s.SetAt(1, d), 0);
  // RemoveAt answers the removed record's mark id, 5 below, so its refusal is -1 where GetAt and
  // SetAt refuse with 0.
  EXPECT_EQ(s.RemoveAt(1), -1);
  EXPECT_EQ(s.GetItemText(1), nullptr);
  EXPECT_EQ(s.RemoveAt(0), 5);
  EXPECT_EQ(s.GetCount(), 0);
}

TEST_F(AnnotFixture, ClearEmptiesFileButLeavesMissingFileMissing) {
  KxAnnotParag s(path, 146, &lib);
  s.Clear();
  EXPECT_FALSE(Exists(path));
  s.Add(Rec(1, 0, 0, 5));
  s.Clear();
  EXPECT_EQ(ReadBytes(path), Bytes{1});
}

TEST_F(AnnotFixture, RowShowsTitleSectionAndPagePlusOne) {
  KxAnnotParag s(path, 146, &lib);
  s.SetLoaded(true);
  s.Add(Rec(12, 2, 0, 1));
  s.Add(Rec(12, 2, 40, 2));
  // Book 12 is Persian: no Arabic flag for its title, volume or page.
  EXPECT_STREQ(s.GetItemText(0),
               "<0bk12>\\j\\110\\000\\l\\110\\000\\000\\000\\110\\000\\146\\000\\j\\115\\000<0s12.2>"
               "\\j\\155\\000\\l\\155\\000\\000\\000\\155\\000\\146\\000\\j\\160\\000 >10<");
  // The page is stored from 0 and shown from 1. Page 40 becomes "41", the fake library turns that
  // into "<041>", and the row holds it reversed, brackets included, as ">140<".
  EXPECT_NE(std::string(s.GetItemText(1)).find(" >140<"), std::string::npos);  // page 41, reversed
}

TEST_F(AnnotFixture, DamagedFileIsMendedAndReported) {
  // The library has 75 books, so the records of books 200 and -3 are skipped. The other two are
  // out of order although the flag says sorted, so loading has to sort them.
  Bytes b = FileOf(1, {Rec(5, 0, 0, 1), Rec(200, 0, 0, 2), Rec(2, 0, 0, 3), Rec(-3, 0, 0, 4)});
  b.push_back(0xEE);  // piece of a record
  b.push_back(0xEE);
  WriteBytes(path, b);
  // Must exist before the store reads the file, so that it catches the report.
  testing_support::ReportLog log;
  KxAnnotParag s(path, 146, &lib);
  // The unloaded count already leaves out the two skipped records.
  EXPECT_EQ(s.GetCount(), 2);
  s.SetLoaded(true);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("TvAntAdr.cdf"), std::string::npos);
  EXPECT_EQ(Loaded(s), (std::vector<KxAnotData>{Rec(2, 0, 0, 3), Rec(5, 0, 0, 1)}));
  EXPECT_EQ(s.GetLoadReport().skipped, 2);
  EXPECT_EQ(s.GetLoadReport().trailingBytes, 2);
  EXPECT_TRUE(s.GetLoadReport().resorted);  // flagged sorted but was not
}

TEST_F(AnnotFixture, AppendCutsATrailingPieceSoRecordsStayAligned) {
  Bytes b = FileOf(1, {Rec(5, 0, 0, 1)});
  b.insert(b.end(), {9, 9, 9});
  WriteBytes(path, b);
  KxAnnotParag s(path, 146, &lib);
  s.Add(Rec(6, 0, 0, 2));
  // The 22-byte file is cut back to 19 before the new record goes in, giving 37 bytes. Appending
  // straight after the piece would start the record three bytes late and misread it. The flag
  // drops to 0 even though books 5 and 6 happen to be in order.
  EXPECT_EQ(ReadBytes(path), FileOf(0, {Rec(5, 0, 0, 1), Rec(6, 0, 0, 2)}));
}

TEST_F(AnnotFixture, UnreadableFileIsNeverWrittenOver) {
  std::filesystem::create_directory(path);  // exists, cannot be read as a file
  {
    // The store is destroyed before the last check, so a write made on its destruction would show
    // there too.
    KxAnnotParag s(path, 146, &lib);
    s.SetLoaded(true);
    EXPECT_TRUE(s.GetLoadReport().unreadable);
    s.Add(Rec(1, 0, 0, 1));
    EXPECT_FALSE(s.Save());
  }
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(AnnotFixture, SetPathMovesLaterWrites) {
  KxAnnotParag s(path, 146, &lib);
  // A null path is refused, and the store goes on to accept a real one.
  EXPECT_EQ(s.SetPath(nullptr), 0);
  const std::string other = dir / "other.cdf";
  EXPECT_EQ(s.SetPath(other.c_str()), 1);
  s.Add(Rec(1, 0, 0, 1));
  EXPECT_FALSE(Exists(path));
  // One flag byte and one record of 18.
  EXPECT_EQ(ReadBytes(other).size(), 19u);
}

TEST(KxAnnotText, ReadsOnlyTextsThatLieInsideTheFile) {
  const Bytes file{'a', 'b', 0, 'c', 'd', 'e', 0, 'x', 'y'};
  struct Case {
    int off, len;
    marks::AnnotTextStatus status;
    std::string text;
  };
  // The file has 9 bytes, so offset 7 with length 2 just fits and length 3 ends at 10, outside. A
  // text ends at its terminator or at the stored length, whichever comes first. The pair of
  // 0x7FFFFFFF would overflow if added as 32-bit ints, and must still come out as outside the
  // file.
  const Case cases[] = {
      {0, 3, marks::AnnotTextStatus::Ok, "ab"},
      {3, 4, marks::AnnotTextStatus::Ok, "cde"},
      {7, 2, marks::AnnotTextStatus::Ok, "xy"},  // no terminator: stops at the stored length
      {7, 3, marks::AnnotTextStatus::OutOfFile, ""},
      {-1, 0, marks::AnnotTextStatus::NoText, ""},
      {-5, 3, marks::AnnotTextStatus::OutOfFile, ""},
      {0x7FFFFFFF, 0x7FFFFFFF, marks::AnnotTextStatus::OutOfFile, ""},
      {0, 10001, marks::AnnotTextStatus::OutOfFile, ""},
  };
  // The same from the file on disk, read by each record's range.
  TempDir dir;
  const std::string path = dir / "TvAntDat.cdf";
  WriteBytes(path, file);
  for (const Case& c : cases) {
    const auto t = marks::AnnotTextFrom(file, Rec(0, 0, 0, 0, c.off, c.len));
    EXPECT_EQ(t.status, c.status) << c.off << "," << c.len;
    EXPECT_EQ(t.text, c.text) << c.off << "," << c.len;
    const auto read = marks::ReadAnnotText(path, Rec(0, 0, 0, 0, c.off, c.len));
    EXPECT_EQ(read.status, c.status) << "from the file: " << c.off << "," << c.len;
    EXPECT_EQ(read.text, c.text) << "from the file: " << c.off << "," << c.len;
  }
  // A file that is not there has a status of its own, apart from a range that does not fit.
  EXPECT_EQ(marks::ReadAnnotText(dir / "missing.cdf", Rec(0, 0, 0, 0, 0, 3)).status, marks::AnnotTextStatus::Missing);
}

// A text is read by its range alone: a text file larger than any file the
// stores read whole still gives its texts, and the rest of it is never read.
TEST(KxAnnotText, ReadsATextByItsRangeInAFileTooLargeToReadWhole) {
  TempDir dir;
  const std::string path = dir / "TvAntDat.cdf";
  const std::int64_t far = static_cast<std::int64_t>(marks::kMaxStoreFile) + 4096;
  {
    // The block closes the stream, so both texts are in the file before it is resized.
    std::ofstream out(path, std::ios::binary);
    out << "near" << '\0';
    out.seekp(far);
    out << "far" << '\0';
  }
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(far) + 8);  // sparse: no disk is used
  const auto near = marks::ReadAnnotText(path, Rec(0, 0, 0, 0, 0, 5));
  EXPECT_EQ(near.status, marks::AnnotTextStatus::Ok);
  EXPECT_EQ(near.text, "near");
  const auto farText = marks::ReadAnnotText(path, Rec(0, 0, 0, 0, static_cast<int>(far), 4));
  EXPECT_EQ(farText.status, marks::AnnotTextStatus::Ok);
  EXPECT_EQ(farText.text, "far");
  // The file ends at far + 8, so four bytes from far + 4 would fit, but five end one past it.
  EXPECT_EQ(marks::ReadAnnotText(path, Rec(0, 0, 0, 0, static_cast<int>(far) + 4, 5)).status,
            marks::AnnotTextStatus::OutOfFile);
}
