/*
 * Checks a list of highlight addresses kept in one file per category: a sort-flag byte, then
 * records of eleven bytes. The tests drive the list through its two states. While unloaded, an
 * added address goes straight to the end of the file and the flag becomes 0; while loaded, changes
 * stay in memory, sorted by book, section and page, until unloading or a change of category writes
 * them. Most tests therefore choose a category first, then load, and compare the raw file with the
 * expected bytes.
 */
#include "marks/kxclradrparag.h"

#include <gtest/gtest.h>

#include "marktestsupport.h"

using namespace marktest;

namespace {

// The mark defaults to 1 because that is what Add stores for a new address, so expected records
// can leave it out.
KxClrAdrData Adr(int book, int section, int page, int hilitId, std::uint8_t marked = 1) {
  KxClrAdrData d;
  d.marked = marked;
  d.hilitId = hilitId;
  d.book = static_cast<std::int16_t>(book);
  d.section = static_cast<std::int16_t>(section);
  d.page = static_cast<std::int16_t>(page);
  return d;
}

// Builds the expected contents of a file, whereas the list's own FileOf returns a path.
Bytes FileOf(std::uint8_t flag, const std::vector<KxClrAdrData>& recs) { return Packed(recs, flag); }

struct AddressFixture : ::testing::Test {
  // The folder and library come before the list because members are built in declaration order and
  // the list's initializer uses both.
  TempDir dir;
  FakeLibrary lib;
  KxClrAdrParag a{dir.Path(), "HlA", 110, &lib};
};

}  // namespace

TEST(KxClrAdrData, PacksElevenBytes) {
  std::uint8_t p[11];
  // Every byte of the four numbers differs, so a swapped field or a wrong byte order shows up. The
  // layout is 1 + 4 + 2 + 2 + 2 = 11 bytes, low byte first.
  Adr(0x0102, 0x0304, 0x0506, 0x0A0B0C0D, 0).Pack(p);
  EXPECT_EQ(Bytes(p, p + 11), (Bytes{0, 0x0D, 0x0C, 0x0B, 0x0A, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05}));
}

TEST_F(AddressFixture, FileNamesCarryPrefixAndFiveDigitId) {
  EXPECT_EQ(a.FileOf(7), dir.Path() + "/HlA00007.cdf");
  // A prefix is cut to three characters, and an empty one falls back to HLA.
  KxClrAdrParag longPrefix(dir.Path(), "ABCDE", 110);
  EXPECT_EQ(longPrefix.FileOf(12), dir.Path() + "/ABC00012.cdf");
  KxClrAdrParag noPrefix(dir.Path(), "", 110);
  EXPECT_EQ(noPrefix.FileOf(1), dir.Path() + "/HLA00001.cdf");
  EXPECT_EQ(a.SetFolder(nullptr, "x"), 0);
}

TEST_F(AddressFixture, AddressWithoutCategoryIsRefused) {
  EXPECT_EQ(a.Add(1, 0, 0, 5), 0);
  a.SetLoaded(true);
  EXPECT_EQ(a.Add(1, 0, 0, 5), 0);
  EXPECT_EQ(a.GetParagCount(), 0);
}

TEST_F(AddressFixture, AppendsWhileUnloadedLoadsSortedAndSavesWhole) {
  a.SetCategory(3);
  // Ids 3 and 4 share one place, which shows that loading keeps equal places in the order they
  // were added.
  const std::vector<KxClrAdrData> added{Adr(3, 0, 0, 1), Adr(2, 3, 0, 2), Adr(2, 2, 9, 3), Adr(2, 2, 9, 4)};
  for (const auto& r : added) EXPECT_EQ(a.Add(r.book, r.section, r.page, r.hilitId), 1);
  EXPECT_EQ(ReadBytes(a.FileOf(3)), FileOf(0, added));
  EXPECT_EQ(a.GetParagCount(), 4);
  a.SetLoaded(true);
  const std::vector<KxClrAdrData> sorted{Adr(2, 2, 9, 3), Adr(2, 2, 9, 4), Adr(2, 3, 0, 2), Adr(3, 0, 0, 1)};
  EXPECT_EQ(a.GetList(), sorted);
  a.SetLoaded(false);
  EXPECT_EQ(ReadBytes(a.FileOf(3)), FileOf(1, sorted));
}

TEST_F(AddressFixture, FlagOnlyAndEmptyFilesCountZero) {
  a.SetCategory(1);
  for (const Bytes& b : {Bytes{1}, Bytes{0}, Bytes{}}) {
    WriteBytes(a.FileOf(1), b);
    EXPECT_EQ(a.GetParagCount(), 0);
  }
  // This file is 1 + 3 * 11 = 34 bytes; the flag byte must not count towards a record.
  WriteBytes(a.FileOf(1), FileOf(1, {Adr(1, 0, 0, 1), Adr(1, 0, 0, 2), Adr(1, 0, 0, 3)}));
  EXPECT_EQ(a.GetParagCount(), 3);
}

TEST_F(AddressFixture, MarksToggleAndRangeBounds) {
  a.SetCategory(1);
  a.SetLoaded(true);
  for (int i = 0; i < 5; ++i) a.Add(1, 0, i, i);
  EXPECT_EQ(a.GetList()[0].marked, 1);
  // Five set marks become 1, 0, 0, 1, 1. Swapping the ends of the reversed range below would set
  // row 2 again, and clamping the negative start would flip row 0, so either would change the
  // result.
  a.ToggleRange(1, 2);
  a.MarkRange(4, 2);  // nothing
  a.MarkRange(3, 9);  // out of range: nothing
  a.ToggleRange(-1, 2);
  std::vector<int> marks;
  for (const auto& r : a.GetList()) marks.push_back(r.marked);
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 0, 1, 1}));
  a.ToggleAll();
  a.ToggleAll();
  a.MarkRange(1, 1);
  marks.clear();
  for (const auto& r : a.GetList()) marks.push_back(r.marked);
  EXPECT_EQ(marks, (std::vector<int>{1, 1, 0, 1, 1}));
}

TEST_F(AddressFixture, EmptiedListIsWrittenSoRemovedHighlightsStayRemoved) {
  a.SetCategory(2);
  a.Add(1, 0, 0, 7);
  a.SetLoaded(true);
  EXPECT_EQ(a.RemoveAt(0).hilitId, 7);
  // Removing from an empty list gives a record with id -1 instead of failing.
  EXPECT_EQ(a.RemoveAt(0).hilitId, -1);
  a.SetLoaded(false);
  EXPECT_EQ(ReadBytes(a.FileOf(2)), Bytes{1});
  // A missing file stays missing: it already reads as empty.
  a.SetCategory(4);
  a.SetLoaded(true);
  a.SetLoaded(false);
  EXPECT_FALSE(Exists(a.FileOf(4)));
}

TEST_F(AddressFixture, MergeWhileUnloadedAppendsToTheTarget) {
  WriteBytes(a.FileOf(5), FileOf(1, {Adr(1, 0, 0, 1), Adr(4, 0, 0, 2), Adr(6, 0, 0, 3)}));
  WriteBytes(a.FileOf(9), FileOf(1, {Adr(2, 0, 0, 4), Adr(5, 0, 0, 5)}));
  a.SetCategory(5);
  EXPECT_EQ(a.MergeInto(9), 1);
  // The moved records follow the target's own, giving books 2, 5, 1, 4, 6. That is out of order,
  // so the flag drops from 1 to 0.
  EXPECT_EQ(ReadBytes(a.FileOf(9)),
            FileOf(0, {Adr(2, 0, 0, 4), Adr(5, 0, 0, 5), Adr(1, 0, 0, 1), Adr(4, 0, 0, 2), Adr(6, 0, 0, 3)}));
  EXPECT_FALSE(Exists(a.FileOf(5)));
  EXPECT_EQ(a.GetCategory(), 9);
  EXPECT_EQ(a.MergeInto(9), 0);  // into itself: refused, nothing lost
  EXPECT_TRUE(Exists(a.FileOf(9)));
}

TEST_F(AddressFixture, MergeWhileLoadedWritesTheTargetSorted) {
  WriteBytes(a.FileOf(5), FileOf(1, {Adr(1, 0, 0, 1), Adr(6, 0, 0, 3)}));
  WriteBytes(a.FileOf(9), FileOf(1, {Adr(2, 0, 0, 4)}));
  a.SetCategory(5);
  a.SetLoaded(true);
  EXPECT_EQ(a.MergeInto(9), 1);
  EXPECT_EQ(ReadBytes(a.FileOf(9)), FileOf(1, {Adr(1, 0, 0, 1), Adr(2, 0, 0, 4), Adr(6, 0, 0, 3)}));
  EXPECT_FALSE(Exists(a.FileOf(5)));
}

TEST_F(AddressFixture, MergeWhileLoadedPutsEqualPlacesAfterTheListsOwnInFileOrder) {
  WriteBytes(a.FileOf(5), FileOf(1, {Adr(2, 0, 0, 1), Adr(6, 0, 0, 2)}));
  // The target is unsorted and holds two addresses at book 2. Ids 4 and 6 must come after the
  // loaded list's id 1 and keep their order from the file.
  WriteBytes(a.FileOf(9), FileOf(0, {Adr(7, 0, 0, 3), Adr(2, 0, 0, 4), Adr(1, 0, 0, 5), Adr(2, 0, 0, 6)}));
  a.SetCategory(5);
  a.SetLoaded(true);
  EXPECT_EQ(a.MergeInto(9), 1);
  EXPECT_EQ(ReadBytes(a.FileOf(9)), FileOf(1, {Adr(1, 0, 0, 5), Adr(2, 0, 0, 1), Adr(2, 0, 0, 4), Adr(2, 0, 0, 6),
                                               Adr(6, 0, 0, 2), Adr(7, 0, 0, 3)}));
}

TEST_F(AddressFixture, MergeOfMissingFileMovesNothing) {
  a.SetCategory(5);
  EXPECT_EQ(a.MergeInto(9), 0);
  EXPECT_EQ(a.GetCategory(), 5);
}

TEST_F(AddressFixture, SettingTheSameCategoryWhileLoadedRereadsTheFile) {
  a.SetCategory(1);
  a.Add(1, 0, 0, 1);
  a.SetLoaded(true);
  a.Add(2, 0, 0, 2);  // in memory only
  // Choosing the current category again drops the unsaved second address, so only the one appended
  // before loading is left.
  a.SetCategory(1);
  EXPECT_EQ(a.GetParagCount(), 1);
  a.SetCategory(2);  // saves category 1 first
  a.SetCategory(1);
  EXPECT_EQ(a.GetParagCount(), 1);
}

TEST_F(AddressFixture, DeleteCategoryFileEmptiesListAndFile) {
  a.SetCategory(1);
  a.Add(1, 0, 0, 1);
  a.SetLoaded(true);
  a.DeleteCategoryFile();
  EXPECT_EQ(a.GetParagCount(), 0);
  EXPECT_FALSE(Exists(a.FileOf(1)));
  EXPECT_EQ(a.GetCategory(), 1);
}

TEST_F(AddressFixture, RowShowsMarkTitleSectionAndPage) {
  a.SetCategory(1);
  a.SetLoaded(true);
  a.Add(3, 1, 0, 1);
  // Book 3 is Arabic: its title and volume with the Arabic flag, the page in
  // the (Persian) interface's digits.
  EXPECT_STREQ(a.GetParagText(0),
               "\\P\\002\xF3\\j\\010\\000\\P\\001<1bk3>\\j\\110\\000\\l\\110\\000\\000\\000\\110\\000\\110\\000"
               "\\j\\115\\000<1s3.1>\\j\\155\\000\\l\\155\\000\\000\\000\\155\\000\\110\\000\\j\\160\\000 >10<");
  a.ToggleAll();
  EXPECT_EQ(std::string(a.GetParagText(0)).substr(0, 7), "\\P\\002 ");
  EXPECT_EQ(a.GetParagText(1), nullptr);
}

TEST_F(AddressFixture, DamagedFileIsMendedAndReported) {
  // The flag claims sorted order although book 9 precedes book 2, so loading must check the order
  // itself. The record with book -1 is skipped and the odd last byte is counted as trailing.
  Bytes b = FileOf(1, {Adr(9, 0, 0, 1), Adr(-1, 0, 0, 2), Adr(2, 0, 0, 3)});
  b.push_back(0x42);
  WriteBytes(a.FileOf(1), b);
  a.SetCategory(1);
  a.SetLoaded(true);
  EXPECT_EQ(a.GetList(), (std::vector<KxClrAdrData>{Adr(2, 0, 0, 3), Adr(9, 0, 0, 1)}));
  EXPECT_EQ(a.GetLoadReport().skipped, 1);
  EXPECT_EQ(a.GetLoadReport().trailingBytes, 1);
  EXPECT_TRUE(a.GetLoadReport().resorted);
}
