// The per-book marks file: what a save writes, what a load takes from a
// file made elsewhere, and that a save killed at any moment leaves the old
// file or the new one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/damagedfiles.h"
#include "platform/littleendian.h"
#include "support/deadline.h"
#include "support/reportlog.h"
#include "support/scratchfolder.h"
#include "support/specialfiles.h"
#include "support/staletemporary.h"
#include "view/kxvdatamanager.h"

namespace {

using testing_support::ScratchFolder;

void Put32(std::string& out, std::int32_t v) { platform::AppendLE(out, static_cast<std::uint32_t>(v), 4); }

void Put16(std::string& out, int v) { platform::AppendLE(out, static_cast<std::uint32_t>(v), 2); }

std::string Header(std::int32_t first = 1) {
  std::string h;
  for (int i = 0; i < 8; ++i) Put32(h, first + i);
  return h;
}

std::string MarkRecord(int key, int type, std::int32_t id, std::int32_t parag, std::int32_t absChar) {
  std::string r;
  Put16(r, key);
  Put16(r, type);
  Put32(r, id);
  Put32(r, parag);
  Put32(r, absChar);
  return r;
}

std::string HilitRecord(int key, std::int32_t id, KxColor c, KxVPos start, KxVPos end) {
  std::string r;
  Put16(r, key);
  Put16(r, view::kMarkHilit);
  Put32(r, id);
  Put32(r, static_cast<std::int32_t>(c.Value()));
  Put32(r, start.parag);
  Put32(r, start.absChar);
  Put32(r, end.parag);
  Put32(r, end.absChar);
  return r;
}

view::MarkCounters Counters(std::int32_t first) {
  view::MarkCounters c;
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = first + static_cast<std::int32_t>(i);
  return c;
}

// One of each kind, with a position in the wrong order in each list.
void FillMarks(KxVDataManager& data) {
  data.InsertMark(KxVPos(3, 9), 11);
  data.InsertMark(KxVPos(1, 2), 12);
  data.InsertBookmark(KxVPos(2, 0), 21);
  data.InsertAnnotMark(KxVPos(4, 4), 31);
  data.AddHilit(KxVPos(5, 1), KxVPos(6, 2), KxColor(1, 2, 3), 41);
}

}  // namespace

TEST(KxMarksFile, ASaveWithoutMarksIsItsHeaderAlone) {
  ScratchFolder folder;
  const std::string path = folder / "ViwFlg1.txt";
  KxVDataManager data;
  ASSERT_EQ(data.Save(Counters(1), 0, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  EXPECT_EQ(ScratchFolder::Read(path), Header(1));
}

TEST(KxMarksFile, RecordsGoByTypeInListOrder) {
  KxVDataManager data;
  FillMarks(data);
  const std::string expected = Header(7) + MarkRecord(0, 1, 12, 1, 2) + MarkRecord(0, 1, 11, 3, 9) +
                               MarkRecord(0, 16, 21, 2, 0) + MarkRecord(0, 2, 31, 4, 4) +
                               HilitRecord(0, 41, KxColor(1, 2, 3), KxVPos(5, 1), KxVPos(6, 2));
  EXPECT_EQ(data.SaveBytes(Counters(7), 0, view::kAllMarkTypes, "", false), expected);
  // The mask picks the lists.
  EXPECT_EQ(data.SaveBytes(Counters(7), 0, view::kMarkBookmark, "", false), Header(7) + MarkRecord(0, 16, 21, 2, 0));
}

TEST(KxMarksFile, ALoadGivesBackWhatWasSaved) {
  ScratchFolder folder;
  const std::string path = folder / "ViwFlg2.txt";
  KxVDataManager saved;
  FillMarks(saved);
  ASSERT_EQ(saved.Save(Counters(5), 3, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  KxVDataManager loaded;
  loaded.InsertMark(KxVPos(9, 9), 99);  // replaced: the load does not append
  view::MarkCounters header{};
  ASSERT_EQ(loaded.Load(header, 3, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  EXPECT_EQ(header, Counters(5));
  ASSERT_EQ(loaded.Marks().size(), 2u);
  EXPECT_EQ(loaded.Marks()[0], KxVPos(1, 2));
  EXPECT_EQ(loaded.Marks()[0].line, -1);  // the view fills in lines from its layout
  EXPECT_EQ(loaded.Marks()[1].id, 11);
  ASSERT_EQ(loaded.Bookmarks().size(), 1u);
  ASSERT_EQ(loaded.AnnotMarks().size(), 1u);
  ASSERT_EQ(loaded.Hilits().size(), 1u);
  EXPECT_EQ(loaded.Hilits()[0].colour, KxColor(1, 2, 3));
  EXPECT_EQ(loaded.Hilits()[0].end, KxVPos(6, 2));
}

// Closing the program saves every book's marks: a file that already holds
// what a save would write is not replaced (no new file, no sync), and one
// that differs is.
TEST(KxMarksFile, ASaveOfUnchangedMarksLeavesTheFileAlone) {
  ScratchFolder folder;
  const std::string path = folder / "ViwFlg3.txt";
  KxVDataManager data;
  FillMarks(data);
  ASSERT_EQ(data.Save(Counters(5), 0, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  // A replacement is a new file renamed over the old one: a new inode.
  const auto inode = [&] {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode();
  ASSERT_EQ(data.Save(Counters(5), 0, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  EXPECT_EQ(inode(), before);
  data.InsertMark(KxVPos(7, 7), 13);
  ASSERT_EQ(data.Save(Counters(5), 0, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  KxVDataManager loaded;
  view::MarkCounters header{};
  ASSERT_EQ(loaded.Load(header, 0, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  EXPECT_EQ(loaded.Marks().size(), 3u);
}

TEST(KxMarksFile, AppendingReplacesTheHeaderAndKeepsTheRecords) {
  ScratchFolder folder;
  const std::string path = folder / "ViwFlg3.txt";
  KxVDataManager first;
  first.InsertMark(KxVPos(1, 1), 1);
  ASSERT_EQ(first.Save(Counters(1), 0, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  KxVDataManager second;
  second.InsertMark(KxVPos(1, 1), 2);  // the same place again
  second.InsertMark(KxVPos(2, 2), 3);
  ASSERT_EQ(second.Save(Counters(40), 0, path, view::kAllMarkTypes, true), view::MarksFileResult::kOk);
  EXPECT_EQ(ScratchFolder::Read(path),
            Header(40) + MarkRecord(0, 1, 1, 1, 1) + MarkRecord(0, 1, 2, 1, 1) + MarkRecord(0, 1, 3, 2, 2));
  // Loaded, an equal position is taken once: the first record's.
  KxVDataManager loaded;
  loaded.InsertMark(KxVPos(2, 2), 77);
  view::MarkCounters header{};
  ASSERT_EQ(loaded.Load(header, 0, path, view::kAllMarkTypes, true), view::MarksFileResult::kOk);
  ASSERT_EQ(loaded.Marks().size(), 2u);
  EXPECT_EQ(loaded.Marks()[0].id, 1);
  EXPECT_EQ(loaded.Marks()[1].id, 77);  // already there before the append
}

TEST(KxMarksFile, OnlyTheViewsKeyAndTheMaskedTypesAreTaken) {
  const std::string file = Header(2) + MarkRecord(5, 1, 1, 0, 0) + MarkRecord(0, 1, 2, 0, 1) +
                           MarkRecord(5, 16, 3, 0, 2) + HilitRecord(5, 4, foundation::kRed, KxVPos(0, 0), KxVPos(0, 3));
  KxVDataManager data;
  data.InsertBookmark(KxVPos(8, 8), 8);
  view::MarkCounters header{};
  data.LoadBytes(file, header, 7, view::kAllMarkTypes, false);  // a key the file does not hold
  EXPECT_EQ(header, Counters(2));
  EXPECT_TRUE(data.Marks().empty());
  EXPECT_TRUE(data.Bookmarks().empty());
  data.InsertBookmark(KxVPos(8, 8), 8);
  data.LoadBytes(file, header, 5, view::kMarkPlain | view::kMarkHilit, false);
  ASSERT_EQ(data.Marks().size(), 1u);
  EXPECT_EQ(data.Marks()[0].id, 1);
  EXPECT_EQ(data.Hilits().size(), 1u);
  ASSERT_EQ(data.Bookmarks().size(), 1u);  // not in the mask: left as it was
  EXPECT_EQ(data.Bookmarks()[0].id, 8);
}

TEST(KxMarksFile, AnUnknownTypeIsABareRecordAndReadingGoesOn) {
  std::string file = Header();
  Put16(file, 0);
  Put16(file, 8);  // no payload
  file += MarkRecord(0, 2, 5, 1, 1);
  Put16(file, 0);
  Put16(file, 3);
  file += MarkRecord(0, 16, 6, 1, 2);
  KxVDataManager data;
  view::MarkCounters header{};
  data.LoadBytes(file, header, 0, view::kAllMarkTypes, false);
  ASSERT_EQ(data.AnnotMarks().size(), 1u);
  EXPECT_EQ(data.AnnotMarks()[0].id, 5);
  ASSERT_EQ(data.Bookmarks().size(), 1u);
  EXPECT_EQ(data.Bookmarks()[0].id, 6);
}

TEST(KxMarksFile, NegativePlacesAndAShortTailAreDropped) {
  const std::string whole =
      Header() + MarkRecord(0, 1, 1, -1, 0) + MarkRecord(0, 1, 2, 0, -3) + MarkRecord(0, 1, 3, 0, 4) +
      HilitRecord(0, 4, foundation::kRed, KxVPos(0, -1), KxVPos(0, 2)) + MarkRecord(0, 1, 5, 0, 6);
  const std::string cut = whole.substr(0, whole.size() - 5);
  KxVDataManager data;
  view::MarkCounters header{};
  data.LoadBytes(cut, header, 0, view::kAllMarkTypes, false);
  ASSERT_EQ(data.Marks().size(), 1u);
  EXPECT_EQ(data.Marks()[0].id, 3);
  EXPECT_TRUE(data.Hilits().empty());
  // A header cut short is no header: the counters stay, no record is read.
  view::MarkCounters untouched = Counters(9);
  data.LoadBytes(whole.substr(0, 20), untouched, 0, view::kAllMarkTypes, false);
  EXPECT_EQ(untouched, Counters(9));
  EXPECT_TRUE(data.Marks().empty());
  // Appending to a file with a cut-off record writes behind its last whole one.
  KxVDataManager more;
  more.InsertMark(KxVPos(7, 7), 7);
  EXPECT_EQ(more.SaveBytes(Counters(1), 0, view::kAllMarkTypes, cut, true),
            whole.substr(0, whole.size() - 16) + MarkRecord(0, 1, 7, 7, 7));
}

// A damaged marks file is kept as it was, beside itself, and the load
// takes what it can: the file may then be replaced by the mended marks. One
// whose copy cannot be made is to be left alone. A piece cut off at the end
// is damage too: the next save drops it.
TEST(KxMarksFile, ADamagedFileIsKeptAsideBeforeItCanBeReplaced) {
  std::mt19937 random(4);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string ours = Header() + MarkRecord(1, 1, 1, 0, 4);
  struct Case {
    const char* name;
    std::string bytes;
    bool tooLarge;
    view::MarksFileResult result;
    std::size_t marks;
  };
  const Case cases[] = {
      {"random bytes", noise, false, view::MarksFileResult::kMended, 0},
      {"a record of another book", ours + MarkRecord(2, 1, 2, 0, 6), false, view::MarksFileResult::kMended, 1},
      {"a record of no known type", ours + std::string("\x01\x00\x08\x00", 4), false, view::MarksFileResult::kMended,
       1},
      {"a mark at no place", ours + MarkRecord(1, 1, 3, -2, 0), false, view::MarksFileResult::kMended, 1},
      {"far too large", ours, true, view::MarksFileResult::kMended, 0},
      {"a cut-off piece", ours + "\x01\x00", false, view::MarksFileResult::kMended, 1},
      {"a header cut off", ours.substr(0, 20), false, view::MarksFileResult::kMended, 0},
      {"whole", ours, false, view::MarksFileResult::kOk, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.Write("ViwFlg2.txt", c.bytes);
    if (c.tooLarge) std::filesystem::resize_file(path, 17u << 20);
    const std::uintmax_t size = std::filesystem::file_size(path);
    KxVDataManager data;
    view::MarkCounters header{};
    testing_support::ReportLog log;
    EXPECT_EQ(data.Load(header, 1, path, view::kAllMarkTypes, false), c.result);
    EXPECT_EQ(data.Marks().size(), c.marks);
    const bool kept = c.result == view::MarksFileResult::kMended;
    EXPECT_EQ(std::filesystem::exists(path + ".bad"), kept);
    if (kept) {
      EXPECT_EQ(std::filesystem::file_size(path + ".bad"), size);
      if (!c.tooLarge) {
        EXPECT_EQ(ScratchFolder::Read(path + ".bad"), c.bytes);
      }
    }
  }
  // Where no copy can be made (every copy's name taken) the file is damaged
  // and to be left alone.
  ScratchFolder folder;
  const std::string path = folder.Write("ViwFlg2.txt", noise);
  for (int n = 1; n <= platform::kMaxDamagedCopies; ++n)
    std::filesystem::create_directories(platform::DamagedCopyName(path, n));
  KxVDataManager data;
  view::MarkCounters header{};
  testing_support::ReportLog log;
  EXPECT_EQ(data.Load(header, 1, path, view::kAllMarkTypes, false), view::MarksFileResult::kDamaged);
  EXPECT_EQ(ScratchFolder::Read(path), noise);
}

// An append keeps the old file's whole records; a piece cut off after them
// is kept aside first, in a copy of its own beside any earlier one.
TEST(KxMarksFile, AnAppendKeepsACutOffPieceAsideFirst) {
  ScratchFolder folder;
  const std::string whole = Header() + MarkRecord(1, 1, 1, 0, 4);
  const std::string path = folder.Write("ViwFlg2.txt", whole + "\x01\x00");
  folder.Write("ViwFlg2.txt.bad", "an earlier copy");
  KxVDataManager data;
  data.InsertMark(KxVPos(7, 7), 7);
  EXPECT_EQ(data.Save(Counters(1), 1, path, view::kAllMarkTypes, true), view::MarksFileResult::kOk);
  EXPECT_EQ(ScratchFolder::Read(path + ".2.bad"), whole + "\x01\x00");
  EXPECT_EQ(ScratchFolder::Read(path + ".bad"), "an earlier copy");
  EXPECT_EQ(ScratchFolder::Read(path), Header(1) + MarkRecord(1, 1, 1, 0, 4) + MarkRecord(1, 1, 7, 7, 7));
}

// A pipe or a device where a book's marks file should be stops no book from
// opening: the load refuses it at once, the save does not replace it, and
// the user is told once.
TEST(KxMarksFile, APipeOrADeviceIsLeftAloneAtOnce) {
  for (const bool device : {false, true}) {
    SCOPED_TRACE(device ? "a device" : "a pipe");
    ScratchFolder folder;
    const std::string path = folder / "ViwFlg1.txt";
    if (device && !testing_support::MakeZeroDevice(path)) continue;
    if (!device) {
      ASSERT_TRUE(testing_support::MakePipe(path));
    }
    const auto answer = testing_support::WithinTimeLimit([&] {
      int told = 0;
      platform::SetRefusedFileListener([&](const std::string&) { ++told; });
      testing_support::ReportLog log;
      KxVDataManager data;
      FillMarks(data);
      view::MarkCounters header = Counters(3);
      const auto loaded = data.Load(header, 0, path, view::kAllMarkTypes, false);
      const auto saved = data.Save(header, 0, path, view::kAllMarkTypes, false);
      const auto appended = data.Save(header, 0, path, view::kAllMarkTypes, true);
      return std::to_string(static_cast<int>(loaded)) + " " + std::to_string(static_cast<int>(saved)) + " " +
             std::to_string(static_cast<int>(appended)) + " told " + std::to_string(told) + ", " +
             std::to_string(data.Marks().size()) + " marks kept";
    });
    ASSERT_TRUE(answer.has_value()) << "the marks file was waited on, or read without end";
    const auto n = [](view::MarksFileResult r) { return std::to_string(static_cast<int>(r)); };
    EXPECT_EQ(*answer, n(view::MarksFileResult::kUnreadable) + " " + n(view::MarksFileResult::kNotWritten) + " " +
                           n(view::MarksFileResult::kNotWritten) + " told 1, 2 marks kept");
    EXPECT_TRUE(device ? testing_support::IsDevice(path) : testing_support::IsPipe(path));
  }
}

TEST(KxMarksFile, AMissingOrUnreadableFileChangesNothing) {
  ScratchFolder folder;
  KxVDataManager data;
  FillMarks(data);
  view::MarkCounters header = Counters(3);
  testing_support::ReportLog log;
  EXPECT_EQ(data.Load(header, 0, folder / "ViwFlg9.txt", view::kAllMarkTypes, false), view::MarksFileResult::kMissing);
  std::filesystem::create_directories(folder / "ViwFlg8.txt");  // a folder where the file should be
  EXPECT_EQ(data.Load(header, 0, folder / "ViwFlg8.txt", view::kAllMarkTypes, false),
            view::MarksFileResult::kUnreadable);
  EXPECT_EQ(data.Save(header, 0, folder / "ViwFlg8.txt", view::kAllMarkTypes, true),
            view::MarksFileResult::kNotWritten);
  EXPECT_EQ(data.Save(header, 0, folder / "no-such-folder/ViwFlg1.txt", view::kAllMarkTypes, false),
            view::MarksFileResult::kNotWritten);
  EXPECT_EQ(header, Counters(3));
  EXPECT_EQ(data.Marks().size(), 2u);
  EXPECT_EQ(data.Hilits().size(), 1u);
  EXPECT_EQ(log.lines.size(), 3u);
}

// A marks file the user keeps elsewhere through a link is written there,
// and the link stays.
TEST(KxMarksFile, ASaveOverALinkWritesTheLinkedFile) {
  ScratchFolder folder;
  const std::string kept = folder.Write("elsewhere/ViwFlg3.txt", Header());
  const std::string path = folder / "ViwFlg3.txt";
  std::filesystem::create_symlink(kept, path);
  KxVDataManager data;
  FillMarks(data);
  EXPECT_EQ(data.Save(Counters(5), 2, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(ScratchFolder::Read(kept), data.SaveBytes(Counters(5), 2, view::kAllMarkTypes, {}, false));
  KxVDataManager back;
  view::MarkCounters header{};
  EXPECT_EQ(back.Load(header, 2, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  EXPECT_EQ(back.Marks().size(), 2u);
  EXPECT_EQ(back.Hilits().size(), 1u);
}

TEST(KxMarksFile, ASaveKilledHalfWayLeavesTheOldFileOrTheNew) {
  ScratchFolder folder;
  const std::string path = folder / "ViwFlg4.txt";
  // Large enough that a save takes a while.
  KxVDataManager oldMarks, newMarks;
  for (int i = 0; i < 20000; ++i) {
    oldMarks.InsertMark(KxVPos(i, 0), i + 1);
    newMarks.InsertMark(KxVPos(i, 1), i + 1);
  }
  ASSERT_EQ(oldMarks.Save(Counters(1), 0, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  const std::string before = ScratchFolder::Read(path);
  const std::string after = newMarks.SaveBytes(Counters(2), 0, view::kAllMarkTypes, "", false);
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        newMarks.Save(Counters(2), 0, path, view::kAllMarkTypes, false);
        oldMarks.Save(Counters(1), 0, path, view::kAllMarkTypes, false);
      }
    }
    ::usleep(300 + rng() % 6000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string left = ScratchFolder::Read(path);
    EXPECT_TRUE(left == before || left == after) << "round " << round << ": " << left.size() << " bytes";
  }
}

// Loading a book's marks sweeps what killed saves left beside the file; a
// temporary still being written stays.
TEST(KxMarksFile, LoadingSweepsTemporariesOfKilledSaves) {
  ScratchFolder folder;
  const std::string stale = testing_support::StaleTemporary(folder.Path());
  const std::string fresh = testing_support::TemporaryOf(folder.Path(), ::getppid());
  testing_support::WriteAged(fresh, 120);
  KxVDataManager data;
  view::MarkCounters header = Counters(1);
  EXPECT_EQ(data.Load(header, 0, folder / "ViwFlg3.txt", view::kAllMarkTypes, false), view::MarksFileResult::kMissing);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(fresh));
}
