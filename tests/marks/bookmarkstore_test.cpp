/*
 * Drives the bookmark store through real files in a temporary folder: a test writes packed records
 * or starts with no file, opens a store on the path, edits it, then compares the records, the
 * index list and the bytes on disk. Records stay sorted by name and then by book, so rows shift as
 * marks are added, purged or renamed. A mark is added by way of the working record, which is set
 * first. A session collects the deletions made since it began, and cancelling it brings back the
 * opening state. The remembered row lives in the profile, not in the bookmark file.
 */
#include "marks/bookmarkstore.h"

#include <gtest/gtest.h>

#include "marktestsupport.h"
#include "support/reportlog.h"

using namespace marktest;

namespace {

// The arguments run book, section, page, while the packed record holds book, page, section; mind
// the order when comparing bytes. Book, section and page are narrowed to 16 bits, the mark id
// keeps 32.
KxBookMarkData Mark(const std::string& name, int book, int section, int page, int markId) {
  KxBookMarkData d;
  d.SetName(name);
  d.book = static_cast<std::int16_t>(book);
  d.section = static_cast<std::int16_t>(section);
  d.page = static_cast<std::int16_t>(page);
  d.markId = markId;
  return d;
}

// A bookmark file is its records back to back with no header or count, so two marks give 96 bytes
// and none gives an empty file. The order is the caller's, which lets a test write an unsorted
// file.
Bytes FileOf(const std::vector<KxBookMarkData>& recs) { return Packed(recs); }

// Members are initialised in the order declared, so dir has to stand before path. Stores are
// locals of the tests and end before the profile and library they were given.
struct BookmarkFixture : ::testing::Test {
  TempDir dir;
  std::string path = dir / "BokMrkDat.cdf";
  FakeLibrary lib;
  platform::Profile profile;

  // Replaces the working record, so a test that checks that record sets its own after the last
  // Add.
  void Add(marks::BookMarkStore& s, const KxBookMarkData& d) {
    s.SetWorking(d);
    s.AddCurrent();
  }
  // One name for each record, repeats included, where GetIndexList gives a name once however many
  // addresses it has.
  std::vector<std::string> RecordNames(const marks::BookMarkStore& s) {
    std::vector<std::string> out;
    for (const auto& r : s.GetRecords()) out.emplace_back(r.Name());
    return out;
  }
};

using NameList = std::vector<std::string>;

}  // namespace

TEST(KxBookMarkData, PacksFortyEightBytes) {
  std::uint8_t p[48];
  // Filled with a byte other than zero so that the zeros expected after the name and in the last
  // two bytes must come from Pack itself.
  std::memset(p, 0xCC, sizeof p);
  Mark("ab", 0x0102, 0x0506, 0x0304, 0x0A0B0C0D).Pack(p);
  EXPECT_EQ(p[0], 'a');
  EXPECT_EQ(p[2], 0);
  // The name takes bytes 0 to 35; then come the mark id in four bytes, book, page and section in
  // two each, low byte first, and two zero bytes, 48 in all.
  EXPECT_EQ(Bytes(p + 36, p + 48), (Bytes{0x0D, 0x0C, 0x0B, 0x0A, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0, 0}));
  EXPECT_EQ(KxBookMarkData::Unpack(p), Mark("ab", 0x0102, 0x0506, 0x0304, 0x0A0B0C0D));
}

TEST_F(BookmarkFixture, NoFileGivesEmptyStoreAndAnEmptyFileOnceWritten) {
  {
    marks::BookMarkStore s(path, profile, &lib);
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_TRUE(s.GetIndexList().empty());
    EXPECT_TRUE(s.GetAddressList().empty());
  }
  // Only getters were called, so it is the end of the store, at the close of the block, that
  // writes the file and the row.
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(ReadBytes(path).size(), 0u);
  EXPECT_EQ(profile.GetInt("BookMarkDlg", "CurItem", -1), 0);
}

TEST_F(BookmarkFixture, PartialRecordIsIgnoredAndGoneAfterTheNextWrite) {
  Bytes b = FileOf({Mark("a", 1, 0, 0, 1), Mark("b", 1, 0, 0, 2)});
  // Two records take 96 bytes; growing to 100 leaves four stray bytes, too few for a third record.
  b.resize(100, 0x55);
  WriteBytes(path, b);
  marks::BookMarkStore s(path, profile, &lib);
  EXPECT_EQ(s.GetCount(), 2);
  EXPECT_EQ(s.GetLoadReport().trailingBytes, 4);
  s.SetWorking(Mark("c", 1, 0, 0, 3));
  s.AddCurrent();
  // Row 2 is the "c" just added, so the file is back to two records: 96 bytes, not 100.
  s.DeleteIndex(2);
  EXPECT_EQ(ReadBytes(path).size(), 96u);
}

// A bookmark file the user keeps elsewhere through a link is written there.
TEST_F(BookmarkFixture, AFileBehindALinkIsWrittenWhereItLies) {
  const std::string kept = dir / "elsewhere/marks.cdf";
  std::filesystem::create_directories(dir / "elsewhere");
  WriteBytes(kept, FileOf({Mark("a", 1, 0, 0, 1)}));
  std::filesystem::create_symlink(kept, path);
  {
    marks::BookMarkStore s(path, profile, &lib);
    EXPECT_EQ(s.GetCount(), 1);
    Add(s, Mark("b", 2, 0, 0, 2));
    EXPECT_FALSE(s.LastSaveFailed());
  }
  // Renaming a new file over the path would have put a plain file in the link's place.
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(ReadBytes(kept), FileOf({Mark("a", 1, 0, 0, 1), Mark("b", 2, 0, 0, 2)}));
}

TEST_F(BookmarkFixture, FindIndexAnswersRowAndWhetherTheNameExists) {
  WriteBytes(path, FileOf({Mark("a", 1, 0, 0, 1), Mark("a", 2, 0, 0, 2), Mark("c", 1, 0, 0, 3)}));
  marks::BookMarkStore s(path, profile, &lib);
  EXPECT_EQ(s.GetIndexList(), (NameList{"a", "c"}));
  struct Case {
    const char* text;
    int row;
    bool exists;
  };
  // A name not in the list answers the row where it would go, held to the last row: "b" gives 1,
  // the place of "c", and "d" would go to 2 but gives 1. Only NameExists, which speaks of the
  // latest search, tells a hit from a miss.
  for (const Case& c :
       {Case{"", 0, false}, Case{"b", 1, false}, Case{"c", 1, true}, Case{"d", 1, false}, Case{"a", 0, true}}) {
    EXPECT_EQ(s.FindIndex(c.text), c.row) << c.text;
    EXPECT_EQ(s.NameExists(), c.exists) << c.text;
  }
  marks::BookMarkStore empty((dir / "none.cdf"), profile, &lib);
  // With no index there is no row to fall back on, hence -1 and not 0.
  EXPECT_EQ(empty.FindIndex("a"), -1);
}

TEST_F(BookmarkFixture, AddKeepsListOrderAndWritesAtOnce) {
  marks::BookMarkStore s(path, profile, &lib);
  Add(s, Mark("n", 5, 0, 0, 1));
  Add(s, Mark("n", 5, 0, 0, 2));        // equal key goes after
  s.SetWorking(Mark("n", 3, 2, 2, 3));  // earlier book goes first
  const auto res = s.AddCurrent();
  // Rows are counted within their own lists: "n" is the only index, and book 3 comes before the
  // two marks of book 5.
  EXPECT_EQ(res.indexRow, 0);
  EXPECT_EQ(res.addressRow, 0);
  EXPECT_FALSE(res.indexAdded);
  s.SetWorking(Mark("m", 9, 0, 0, 4));
  const auto res2 = s.AddCurrent();
  EXPECT_EQ(res2.indexRow, 0);
  EXPECT_TRUE(res2.indexAdded);
  EXPECT_EQ(s.GetIndexList(), (NameList{"m", "n"}));
  std::vector<int> ids;
  for (const auto& r : s.GetRecords()) ids.push_back(r.markId);
  EXPECT_EQ(ids, (std::vector<int>{4, 3, 1, 2}));
  // Written without waiting for the end of the run.
  EXPECT_EQ(ReadBytes(path), FileOf(s.GetRecords()));
  EXPECT_EQ(s.GetAddressList().size(), 1u);  // the shown index is the one added to
}

TEST_F(BookmarkFixture, AddressRowsAndAddressTexts) {
  marks::BookMarkStore s(path, profile, &lib);
  // Pages are stored from zero, so 11 is shown as 12. This mark is added first but ends at row 1,
  // as book 4 sorts after book 1.
  Add(s, Mark("n", 4, 2, 11, 1));
  Add(s, Mark("n", 1, 0, 0, 2));  // book 1 has one section
  ASSERT_EQ(s.GetAddressList().size(), 2u);
  // Book 1 is Arabic: its title and volume with the Arabic flag, the page in
  // the (Persian) interface's digits.
  EXPECT_EQ(s.GetAddressList()[0],
            "<1bk1>\\j\\110\\000\\l\\110\\000\\000\\000\\110\\000\\088\\000\\j\\115\\000<1s1.0>"
            "\\j\\155\\000\\l\\155\\000\\000\\000\\155\\000\\088\\000\\j\\160\\000 >10<");
  EXPECT_EQ(s.FormatAddress(0), "bk1 / 1");
  EXPECT_EQ(s.FormatAddress(1), "bk4 / s4.2 / 21");  // page 12 reversed
  EXPECT_EQ(s.FormatAddress(2), "");
}

TEST_F(BookmarkFixture, PurgingTheLastAddressRemovesTheIndex) {
  marks::BookMarkStore s(path, profile, &lib);
  Add(s, Mark("a", 1, 0, 0, 1));
  Add(s, Mark("b", 1, 0, 0, 2));
  s.BeginSession();
  s.DeleteAddress(0, 0);
  EXPECT_EQ(s.GetIndexList(), (NameList{"b"}));
  EXPECT_FALSE(s.NameExists());
  EXPECT_EQ(s.GetCount(), 1);
  KxBookMarkDelete del[4];
  // A null buffer with no room only asks for the count; the next call fills the array.
  EXPECT_EQ(s.GetDeleted(0, nullptr), 1);
  EXPECT_EQ(s.GetDeleted(4, del), 1);
  EXPECT_EQ(del[0], (KxBookMarkDelete{1, 1}));
  // The purge is on disk already, though the session is still open.
  EXPECT_EQ(ReadBytes(path), FileOf(s.GetRecords()));
  s.DeleteAddress(5, 0);  // out of range: nothing
  s.DeleteAddress(0, 3);
  EXPECT_EQ(s.GetCount(), 1);
}

TEST_F(BookmarkFixture, RenameOntoAnExistingIndexMerges) {
  marks::BookMarkStore s(path, profile, &lib);
  Add(s, Mark("a", 2, 0, 0, 1));
  Add(s, Mark("a", 7, 0, 0, 2));
  Add(s, Mark("b", 4, 0, 0, 3));
  // Sorted by book, "b" holds mark 4 (book 2) and then mark 3 (book 4). In the merge, mark 1 and
  // mark 4 share book 2, and the one already under "a" stays ahead.
  Add(s, Mark("b", 2, 0, 0, 4));
  s.SetWorking(Mark("x", 9, 0, 0, 99));
  ASSERT_TRUE(s.RenameIndex(1, "a"));
  EXPECT_EQ(s.GetIndexList(), (NameList{"a"}));
  std::vector<int> ids;
  for (const auto& r : s.GetRecords()) ids.push_back(r.markId);
  EXPECT_EQ(ids, (std::vector<int>{1, 4, 3, 2}));  // by book, the earlier ones first
  EXPECT_EQ(s.GetWorking().markId, 99);            // the working record survives
  EXPECT_FALSE(s.RenameIndex(0, ""));
  EXPECT_FALSE(s.RenameIndex(3, "z"));
  EXPECT_EQ(ReadBytes(path), FileOf(s.GetRecords()));
}

TEST_F(BookmarkFixture, CancelRestoresTheOpeningState) {
  marks::BookMarkStore s(path, profile, &lib);
  Add(s, Mark("a", 1, 0, 0, 1));
  Add(s, Mark("b", 1, 0, 0, 2));
  // A copy, since the edits below change the store's own records.
  const auto before = s.GetRecords();
  const Bytes fileBefore = ReadBytes(path);
  s.BeginSession();
  Add(s, Mark("c", 3, 0, 0, 3));
  s.DeleteIndex(0);
  // With "a" deleted, row 0 is now "b", so the session has added, deleted and renamed before it is
  // cancelled.
  s.RenameIndex(0, "z");
  s.EndSession(marks::BookMarkStore::kEndCancel);
  EXPECT_EQ(s.GetRecords(), before);
  EXPECT_EQ(s.GetIndexList(), (NameList{"a", "b"}));
  EXPECT_EQ(s.GetDeleted(0, nullptr), 0);
  EXPECT_EQ(ReadBytes(path), fileBefore);
}

TEST_F(BookmarkFixture, OwnMarkIsReportedOnlyWhenTheDialogEndsWithOkOrGoTo) {
  for (int end : {marks::BookMarkStore::kEndOk, marks::BookMarkStore::kEndGoTo, marks::BookMarkStore::kEndCancel}) {
    // A file for each way of ending, so that the mark saved in one round is not loaded in the
    // next.
    marks::BookMarkStore s((dir / "own" + std::to_string(end)), profile, &lib);
    Add(s, Mark("a", 6, 0, 0, 42));
    s.BeginSession();
    // The working record is made the same mark as the one deleted next. Such a deletion is held
    // back from GetDeleted and flagged by GetDropOwnMark until the session ends; OK and Go To then
    // count it, Cancel does not.
    s.SetWorking(Mark("a", 6, 0, 0, 42));
    s.DeleteAddress(0, 0);
    EXPECT_EQ(s.GetDeleted(0, nullptr), 0);
    EXPECT_TRUE(s.GetDropOwnMark());
    s.EndSession(end);
    EXPECT_EQ(s.GetDeleted(0, nullptr), end == marks::BookMarkStore::kEndCancel ? 0 : 1) << end;
  }
}

TEST_F(BookmarkFixture, ClearAllEmptiesStoreAndFile) {
  WriteBytes(path, FileOf({Mark("a", 1, 0, 0, 1), Mark("a", 2, 0, 0, 2), Mark("c", 1, 0, 0, 3)}));
  marks::BookMarkStore s(path, profile, &lib);
  EXPECT_EQ(s.GetCount(), 3);
  s.ClearAll();
  EXPECT_EQ(s.GetCount(), 0);
  EXPECT_TRUE(s.GetIndexList().empty());
  EXPECT_EQ(ReadBytes(path).size(), 0u);
}

TEST_F(BookmarkFixture, UnsortedDamagedFileIsSortedBoundedAndReported) {
  Bytes b = FileOf({Mark("c", 1, 0, 0, 1), Mark("a", 1, 0, 0, 2), Mark("c", 900, 0, 0, 3), Mark("a", 0, 0, 0, 4)});
  // Fills all 36 bytes of the fourth record's name. The load keeps 35 of them and counts the name
  // as unterminated; the record itself stays, even with book 0.
  std::memset(b.data() + 48 * 3, 'q', 36);  // a name without a NUL
  WriteBytes(path, b);
  // The log must stand before the store is made, as loading is what reports, in one line for all
  // the damage.
  testing_support::ReportLog log;
  marks::BookMarkStore s(path, profile, &lib);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(RecordNames(s), (NameList{"a", "c", std::string(35, 'q')}));
  EXPECT_EQ(s.GetIndexList().size(), 3u);
  // The skipped record is the "c" of book 900, which is why one "c" is left of two.
  EXPECT_EQ(s.GetLoadReport().skipped, 1);
  EXPECT_EQ(s.GetLoadReport().unterminated, 1);
  EXPECT_TRUE(s.GetLoadReport().resorted);
}

TEST_F(BookmarkFixture, RememberedRowIsWrittenWhenItChangesAndClampedOnLoad) {
  WriteBytes(path, FileOf({Mark("a", 1, 0, 0, 1), Mark("b", 1, 0, 0, 2), Mark("b", 2, 0, 0, 3)}));
  // Two indexes make 1 the last row, so 40 is brought down to it and the two addresses of "b" are
  // shown.
  profile.WriteInt("BookMarkDlg", "CurItem", 40);
  marks::BookMarkStore s(path, profile, &lib);
  EXPECT_EQ(s.GetAddressList().size(), 2u);  // the last index, "b"
  s.SetRememberedRow(0);
  EXPECT_EQ(profile.GetInt("BookMarkDlg", "CurItem", -1), 0);
}

TEST_F(BookmarkFixture, SetDataPathMovesLaterWrites) {
  marks::BookMarkStore s(path, profile, &lib);
  EXPECT_EQ(s.SetDataPath(nullptr), 0);
  const std::string other = dir / "moved.cdf";
  EXPECT_EQ(s.SetDataPath(other.c_str()), 1);
  Add(s, Mark("a", 1, 0, 0, 1));
  // Opening the store wrote nothing at the old path; the first write came after the move.
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(ReadBytes(other).size(), 48u);
}

// A rename is begun on an index and committed after purges moved the rows:
// it must rename the index it was begun on, whatever row that index has now.
TEST_F(BookmarkFixture, RenameByNameFollowsTheIndexWhereverItMoved) {
  marks::BookMarkStore s(path, profile, &lib);
  Add(s, Mark("a", 2, 0, 0, 1));
  Add(s, Mark("b", 4, 0, 0, 2));
  Add(s, Mark("b", 5, 0, 0, 3));
  Add(s, Mark("c", 6, 0, 0, 4));
  s.DeleteIndex(0);  // "b" now stands where "a" stood
  // The purge left "b" at row 0 and "c" at row 1. The new name sorts after "c", so the renamed
  // records move behind it.
  ASSERT_TRUE(s.RenameIndex(std::string_view("b"), std::string_view("z")));
  EXPECT_EQ(RecordNames(s), (NameList{"c", "z", "z"}));
  EXPECT_EQ(ReadBytes(path), FileOf(s.GetRecords()));
  // Merging by name, and the refusals.
  ASSERT_TRUE(s.RenameIndex(std::string_view("c"), std::string_view("z")));
  EXPECT_EQ(s.GetIndexList(), (NameList{"z"}));
  EXPECT_FALSE(s.RenameIndex(std::string_view("gone"), std::string_view("y")));
  EXPECT_FALSE(s.RenameIndex(std::string_view("z"), std::string_view("")));
  EXPECT_EQ(s.GetIndexList(), (NameList{"z"}));
}

// The dialog opens on the remembered index row; a profile from elsewhere or a
// list that shrank since may remember a row the list no longer has.
TEST_F(BookmarkFixture, RememberedRowStaysInsideTheIndexList) {
  struct Case {
    int remembered, indexes, expected;
  };
  const Case cases[] = {{0, 2, 0}, {1, 2, 1}, {7, 2, 1}, {-3, 2, 0}, {5, 0, 0}};
  for (const Case& c : cases) {
    // A profile for each case, because a store writes its row back when it ends.
    platform::Profile own;
    own.WriteInt("BookMarkDlg", "CurItem", c.remembered);
    // The store opens on a missing file and gets its indexes afterwards. A remembered 1 still
    // answers 1, so the row is held to the list as it stands when asked for, not to the empty list
    // at opening.
    marks::BookMarkStore s(dir / ("rows" + std::to_string(c.remembered) + "_" + std::to_string(c.indexes)), own, &lib);
    for (int i = 0; i < c.indexes; ++i) Add(s, Mark(std::string(1, static_cast<char>('a' + i)), 1, 0, i, i + 1));
    EXPECT_EQ(s.GetRememberedRow(), c.expected) << c.remembered << " of " << c.indexes;
  }
}
