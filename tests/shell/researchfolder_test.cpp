// The research folder as typed and the move of the program's files into a
// new one: the user's own files in either folder are never touched, and a
// move that cannot finish deletes nothing.
#include "shell/researchfolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "support/folderentries.h"
#include "support/scratchfolder.h"
#include "support/withoutreadoverride.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using testing_support::FolderEntries;
using testing_support::ScratchFolder;

TEST(ResearchFolder, ResearchFileNames) {
  const std::map<std::string, bool> cases = {
      {"TvAntDat.cdf", true},
      {"TvAntAdr.cdf", true},
      {"HilitDat.cdf", true},
      {"BokMrkDat.cdf", true},
      {"HlA00000.cdf", true},
      {"HlA99999.cdf", true},
      {"HlA0001.cdf", false},
      {"HlA0000a.cdf", false},
      {"HlA000001.cdf", false},
      {"ViwFlg1.txt", true},
      {"ViwFlg75.txt", true},
      {"ViwFlg0.txt", false},
      {"ViwFlg76.txt", false},
      {"ViwFlg01.txt", false},
      {"ViwFlg.txt", false},
      {"viwflg1.txt", false},
      {"bokmrkdat.cdf", false},
      {"AAA.dat", false},
      {"notes.txt", false},
      {"TvAntDat.cdf.bak", false},
      // What else the program writes there: printouts, kept notes, and the
      // copies of damaged files.
      {"Tavelon-20260102-030405.pdf", true},
      {"Tavelon-20260102-030405-2.pdf", true},
      {"Tavelon-20260102-030405-0.pdf", false},
      {"Tavelon-20260102-0304.pdf", false},
      {"Tavelon-2026010x-030405.pdf", false},
      {"tavelon-20260102-030405.pdf", false},
      {"Tavelon-20260102-030405.ps", false},
      {"TvNotes.rcv", true},
      {"TvNotes12.rcv", true},
      {"TvNotes1.rcv", false},
      {"BokMrkDat.cdf.bad", true},
      {"ViwFlg3.txt.bad", true},
      {"HlA00042.cdf.bad", true},
      // A file damaged again keeps its first copy: the later ones are numbered.
      {"BokMrkDat.cdf.2.bad", true},
      {"HlA00042.cdf.99.bad", true},
      {"BokMrkDat.cdf.1.bad", false},
      {"BokMrkDat.cdf.02.bad", false},
      {"BokMrkDat.cdf.100.bad", false},
      {"notes.txt.2.bad", false},
      {"notes.txt.bad", false},
      {"BokMrkDat.cdf.bad.bad", false},
      {"Tavelon-20260102-030405.pdf.bad", false},
      {"TvNotes.rcv.bad", false},
      {".bad", false},
  };
  for (const auto& [name, ours] : cases) EXPECT_EQ(IsResearchFileName(name), ours) << name;
}

TEST(ResearchFolder, FolderTexts) {
  EXPECT_EQ(ResearchFolderPath(""), "");
  EXPECT_EQ(ResearchFolderPath("Research/New"), "");
  EXPECT_EQ(ResearchFolderPath("C:\\Research\\New"), "");
  EXPECT_EQ(ResearchFolderPath(std::string_view("/a\0b", 4)), "");
  EXPECT_EQ(ResearchFolderPath("\\home\\reader\\Research\\"), "/home/reader/Research/");
  EXPECT_EQ(ResearchFolderPath("/home/reader\\Research"), "/home/reader/Research");
}

TEST(ResearchFolder, PreparationMakesTheMissingFoldersAndLeavesNothingInThem) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "Research");
  struct Case {
    std::string text;
    std::string made;  // the folder that exists afterwards
  };
  const Case cases[] = {
      {scratch / "Research/New", scratch / "Research/New"},
      {scratch.Path() + "\\Second\\New\\", scratch / "Second/New"},
      {scratch.Path() + "/Third//Deep/", scratch / "Third/Deep"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PrepareResearchFolder(c.text)) << c.text;
    EXPECT_TRUE(fs::is_directory(c.made)) << c.text;
    EXPECT_TRUE(FolderEntries(c.made).empty()) << c.text;
    EXPECT_EQ(fs::status(c.made).permissions() & fs::perms::all, fs::perms::owner_all) << c.text;
  }
}

TEST(ResearchFolder, UnusableFolders) {
  ScratchFolder scratch;
  scratch.Write("afile", "the user's");
  EXPECT_FALSE(PrepareResearchFolder(""));
  EXPECT_FALSE(PrepareResearchFolder("Research"));
  EXPECT_FALSE(PrepareResearchFolder("C:\\Research\\New"));
  // A name along the way is a file: nothing is made below it and it stays.
  EXPECT_FALSE(PrepareResearchFolder(scratch / "afile/below"));
  EXPECT_FALSE(PrepareResearchFolder(scratch.Path() + "\\afile"));
  EXPECT_EQ(ScratchFolder::Read(scratch / "afile"), "the user's");
  fs::create_directories(scratch / "locked");
  {
    // Root writes into any folder: it is held to the folder's mode as a user is.
    testing_support::WithoutReadOverride asAUser;
    fs::permissions(scratch / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(PrepareResearchFolder(scratch / "locked"));
    EXPECT_FALSE(PrepareResearchFolder(scratch / "locked/below"));
    fs::permissions(scratch / "locked", fs::perms::owner_all);
  }
  EXPECT_EQ(FolderEntries(scratch.Path()), (std::vector<std::string>{"afile", "locked"}));
}

TEST(ResearchFolder, ProbeLeavesTheUsersFilesAlone) {
  ScratchFolder scratch;
  scratch.Write("Research/AAA.dat", "kept");
  EXPECT_TRUE(PrepareResearchFolder(scratch / "Research"));
  EXPECT_EQ(ScratchFolder::Read(scratch / "Research/AAA.dat"), "kept");
  EXPECT_EQ(FolderEntries(scratch / "Research"), std::vector<std::string>{"AAA.dat"});
}

class FolderMove : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(from);
    fs::create_directories(to);
  }
  std::string Put(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string full = folder + "/" + name;
    scratch.Write(full.substr(scratch.Path().size() + 1), bytes);
    return bytes;
  }
  static std::string Bytes(const std::string& name, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>((i * 31 + name.size()) & 0xFF));
    return bytes;
  }

  ScratchFolder scratch;
  std::string from = scratch / "old";
  std::string to = scratch / "new";
};

TEST_F(FolderMove, MovesOnlyTheProgramsFilesAndOverwritesNothing) {
  std::map<std::string, std::string> ours;
  for (const char* name :
       {"TvAntDat.cdf", "TvAntAdr.cdf", "HilitDat.cdf", "HlA00003.cdf", "ViwFlg1.txt", "ViwFlg75.txt"})
    ours[name] = Put(from, name, Bytes(name, 70000));
  ours["ViwFlg2.txt"] = Put(from, "ViwFlg2.txt", "");  // an empty file moves too
  const std::string oldIndexes = Put(from, "BokMrkDat.cdf", "old indexes");
  const std::string newIndexes = Put(to, "BokMrkDat.cdf", "indexes already there");
  Put(from, "notes.txt", "the user's notes");
  Put(from, "ViwFlg76.txt", "not a book");
  Put(from, "sub/TvAntDat.cdf", "in a folder of the user's");
  ::symlink((from + "/notes.txt").c_str(), (from + "/ViwFlg3.txt").c_str());

  const ResearchMove move = MoveResearchFiles(from, to);

  EXPECT_FALSE(move.sameFolder);
  EXPECT_FALSE(move.copyFailed);
  EXPECT_EQ(move.leftBehind, (std::vector<std::string>{"BokMrkDat.cdf", "ViwFlg3.txt"}));
  EXPECT_EQ(move.moved.size(), ours.size());
  for (const auto& [name, bytes] : ours) {
    EXPECT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
    EXPECT_FALSE(fs::exists(from + "/" + name)) << name;
  }
  EXPECT_EQ(ScratchFolder::Read(to + "/BokMrkDat.cdf"), newIndexes);
  EXPECT_EQ(ScratchFolder::Read(from + "/BokMrkDat.cdf"), oldIndexes);
  EXPECT_EQ(ScratchFolder::Read(from + "/notes.txt"), "the user's notes");
  EXPECT_EQ(ScratchFolder::Read(from + "/ViwFlg76.txt"), "not a book");
  EXPECT_EQ(ScratchFolder::Read(from + "/sub/TvAntDat.cdf"), "in a folder of the user's");
  EXPECT_TRUE(fs::is_symlink(from + "/ViwFlg3.txt"));
  // Nothing else arrived: no temporaries, none of the user's files.
  std::vector<std::string> expected{"BokMrkDat.cdf"};
  for (const auto& entry : ours) expected.push_back(entry.first);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(to), expected);
}

// The annotation addresses point into the annotation texts, the highlight
// address files belong to their categories: when the new folder has one
// file of such a group, the whole group stays, or marks would point into
// the other folder's files.
TEST_F(FolderMove, FilesThatBelongTogetherStayTogether) {
  std::map<std::string, std::string> old;
  for (const char* name : {"TvAntDat.cdf", "TvAntAdr.cdf", "HilitDat.cdf", "HlA00001.cdf", "HlA00002.cdf"})
    old[name] = Put(from, name, Bytes(name, 500));
  Put(to, "TvAntDat.cdf", "their texts");
  Put(to, "HlA00002.cdf", "their addresses");
  const ResearchMove move = MoveResearchFiles(from, to);
  EXPECT_FALSE(move.copyFailed);
  EXPECT_TRUE(move.moved.empty());
  EXPECT_EQ(move.leftBehind.size(), old.size());
  for (const auto& [name, bytes] : old) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
  EXPECT_EQ(FolderEntries(to), (std::vector<std::string>{"HlA00002.cdf", "TvAntDat.cdf"}));
  EXPECT_EQ(ScratchFolder::Read(to + "/TvAntDat.cdf"), "their texts");
}

// A file the new folder holds with the old file's very bytes (a copy the
// user made, or one a move cut short left where nothing proved it its own)
// is no other mark: it stays as it is and stands for its copy, the rest of
// its group comes, and the old file goes. One a byte apart, a link to the
// old file or the old file under a second name keeps the group in the old
// folder, as a file of the new folder's own does.
TEST_F(FolderMove, AFileHoldingTheOldBytesStandsForItsCopy) {
  const std::string categories = Bytes("HilitDat.cdf", 500);
  struct Case {
    const char* what;
    std::function<void(const std::string& there)> plant;
    bool moves;
  };
  const Case cases[] = {
      {"the same bytes", [&](const std::string&) { Put(to, "HilitDat.cdf", categories); }, true},
      {"a byte apart",
       [&](const std::string&) {
         std::string other = categories;
         other[250] ^= 1;
         Put(to, "HilitDat.cdf", other);
       },
       false},
      {"a link to the old file", [&](const std::string& there) { fs::create_symlink(from + "/HilitDat.cdf", there); },
       false},
      {"the old file under a second name",
       [&](const std::string& there) { fs::create_hard_link(from + "/HilitDat.cdf", there); }, false},
  };
  const std::vector<std::string> group = {"HilitDat.cdf", "HlA00001.cdf", "HlA00002.cdf"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(from);
    fs::remove_all(to);
    fs::create_directories(to);
    std::map<std::string, std::string> old;
    for (const std::string& name : group) old[name] = Put(from, name, name == group[0] ? categories : Bytes(name, 300));
    const std::string there = to + "/HilitDat.cdf";
    c.plant(there);
    struct stat planted {};
    ASSERT_EQ(::lstat(there.c_str(), &planted), 0);

    const ResearchMove move = MoveResearchFiles(from, to);

    EXPECT_FALSE(move.copyFailed);
    struct stat now {};
    ASSERT_EQ(::lstat(there.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, planted.st_ino) << "the new folder's file stays as it is";
    if (c.moves) {
      EXPECT_EQ(move.moved, group);
      EXPECT_TRUE(move.leftBehind.empty()) << ::testing::PrintToString(move.leftBehind);
      EXPECT_EQ(FolderEntries(to), group);
      for (const auto& [name, bytes] : old) EXPECT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
      EXPECT_EQ(FolderEntries(from), std::vector<std::string>{kMovedNote});
    } else {
      EXPECT_TRUE(move.moved.empty());
      EXPECT_EQ(move.leftBehind, group);
      EXPECT_EQ(FolderEntries(to), std::vector<std::string>{"HilitDat.cdf"});
      for (const auto& [name, bytes] : old) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
    }
  }
}

// Everything the program wrote in the folder moves, the copies of damaged
// files with the file they belong with.
TEST_F(FolderMove, EveryFileTheProgramWroteMoves) {
  std::map<std::string, std::string> ours;
  for (const char* name :
       {"BokMrkDat.cdf", "BokMrkDat.cdf.bad", "BokMrkDat.cdf.2.bad", "ViwFlg4.txt", "ViwFlg4.txt.bad",
        "Tavelon-20260102-030405.pdf", "Tavelon-20260102-030405-2.pdf", "TvNotes.rcv"})
    ours[name] = Put(from, name, Bytes(name, 300));
  const std::string theirs = Put(to, "HilitDat.cdf", "their categories");
  Put(from, "HilitDat.cdf", "our categories");
  const std::string kept = Put(from, "HilitDat.cdf.bad", "a damaged category file");
  Put(from, "HilitDat.cdf.3.bad", "damaged again");
  const ResearchMove move = MoveResearchFiles(from, to);
  EXPECT_FALSE(move.copyFailed);
  EXPECT_EQ(move.leftBehind, (std::vector<std::string>{"HilitDat.cdf", "HilitDat.cdf.3.bad", "HilitDat.cdf.bad"}))
      << "its group stays";
  for (const auto& [name, bytes] : ours) {
    EXPECT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
    EXPECT_FALSE(fs::exists(from + "/" + name)) << name;
  }
  EXPECT_EQ(ScratchFolder::Read(from + "/HilitDat.cdf.bad"), kept);
  EXPECT_EQ(ScratchFolder::Read(to + "/HilitDat.cdf"), theirs);
}

// The new folder is written down while every file is in both folders, and
// the emptied folder is left a note naming it, which a start reads back.
TEST_F(FolderMove, TheNewFolderIsWrittenDownBeforeAnyFileLeavesTheOldFolderAndANoteStays) {
  Put(from, "BokMrkDat.cdf", "indexes");
  Put(from, "ViwFlg1.txt", "marks");
  Put(to, kMovedNote, "/somewhere/else\n");
  bool both = false;
  const ResearchMove move = MoveResearchFiles(from, to, [&] {
    both = fs::exists(from + "/BokMrkDat.cdf") && fs::exists(from + "/ViwFlg1.txt") &&
           fs::exists(to + "/BokMrkDat.cdf") && fs::exists(to + "/ViwFlg1.txt");
  });
  EXPECT_TRUE(both);
  EXPECT_EQ(move.moved.size(), 2u);
  EXPECT_EQ(ScratchFolder::Read(from + "/" + kMovedNote), to + "\n");
  EXPECT_FALSE(fs::exists(to + "/" + kMovedNote)) << "the folder in use keeps no note";
  EXPECT_EQ(FolderFilesWentTo(from), to);
  EXPECT_EQ(FolderFilesWentTo(to), "") << "a folder with marks went nowhere";
  // A note naming a folder without marks, or no full path, leads nowhere.
  fs::remove(to + "/BokMrkDat.cdf");
  fs::remove(to + "/ViwFlg1.txt");
  EXPECT_EQ(FolderFilesWentTo(from), "");
  Put(from, kMovedNote, "new\n");
  EXPECT_EQ(FolderFilesWentTo(from), "");
}

// The note is the program's own file: a link planted under its name in the
// old folder (TvMovedTo.txt -> diary.txt) is never written through, and
// stays.
TEST_F(FolderMove, ALinkUnderTheNotesNameIsNeverWrittenThrough) {
  Put(from, "BokMrkDat.cdf", "indexes");
  const std::string diary = Put(scratch.Path(), "diary.txt", "dear diary");
  const std::string note = from + "/" + kMovedNote;
  fs::create_symlink(scratch / "diary.txt", note);
  const ResearchMove move = MoveResearchFiles(from, to);
  EXPECT_EQ(move.moved, std::vector<std::string>{"BokMrkDat.cdf"});
  EXPECT_EQ(ScratchFolder::Read(scratch / "diary.txt"), diary);
  EXPECT_TRUE(fs::is_symlink(note));
}

// A note that is no plain file leads nowhere, and a pipe of its name does
// not hold up the start waiting for a writer.
TEST_F(FolderMove, ANoteThatIsNoPlainFileLeadsNowhere) {
  Put(to, "BokMrkDat.cdf", "indexes");
  const std::string note = from + "/" + kMovedNote;
  ASSERT_EQ(::mkfifo(note.c_str(), 0600), 0);
  EXPECT_EQ(FolderFilesWentTo(from), "");
  fs::remove(note);
  Put(scratch.Path(), "elsewhere.txt", to + "\n");
  fs::create_symlink(scratch / "elsewhere.txt", note);
  EXPECT_EQ(FolderFilesWentTo(from), "");
  fs::remove(note);
  Put(from, kMovedNote, to + "\n");
  EXPECT_EQ(FolderFilesWentTo(from), to);
}

TEST(ResearchFolder, MovedNotes) {
  EXPECT_EQ(MovedNoteFolder("/home/reader/Research\n"), "/home/reader/Research");
  EXPECT_EQ(MovedNoteFolder("/home/reader/Research"), "/home/reader/Research");
  EXPECT_EQ(MovedNoteFolder("\\home\\reader\nmore"), "/home/reader");
  EXPECT_EQ(MovedNoteFolder("home/reader\n"), "");
  EXPECT_EQ(MovedNoteFolder(""), "");
  EXPECT_EQ(MovedNoteFolder(std::string_view("/a\0b\n", 5)), "");
}

TEST_F(FolderMove, TheSameFolderWrittenDifferentlyMovesNothing) {
  const std::string bytes = Put(from, "TvAntDat.cdf", "annotations");
  Put(from, "notes.txt", "the user's notes");
  fs::create_directory_symlink(from, scratch / "link");
  for (const std::string& other : {from + "/", from + "//", from + "/.", scratch / "new/../old", scratch / "link"}) {
    const ResearchMove move = MoveResearchFiles(from, other);
    EXPECT_TRUE(move.sameFolder) << other;
    EXPECT_TRUE(move.moved.empty() && move.leftBehind.empty()) << other;
    EXPECT_EQ(FolderEntries(from), (std::vector<std::string>{"TvAntDat.cdf", "notes.txt"})) << other;
    EXPECT_EQ(ScratchFolder::Read(from + "/TvAntDat.cdf"), bytes) << other;
  }
  EXPECT_FALSE(SameFolder(from, to));
}

TEST_F(FolderMove, ATargetThatFailsHalfWayDeletesNothing) {
  // The files go in name order: the bookmarks arrive, then the highlights
  // outgrow what the process may write, as on a full disk.
  std::map<std::string, std::string> ours;
  ours["BokMrkDat.cdf"] = Put(from, "BokMrkDat.cdf", Bytes("b", 1000));
  ours["HilitDat.cdf"] = Put(from, "HilitDat.cdf", Bytes("h", 300000));
  ours["TvAntAdr.cdf"] = Put(from, "TvAntAdr.cdf", Bytes("t", 1000));
  rlimit kept{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
  void (*keptSignal)(int) = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = kept;
  small.rlim_cur = 100000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ResearchMove move = MoveResearchFiles(from, to);
  ::setrlimit(RLIMIT_FSIZE, &kept);
  ::signal(SIGXFSZ, keptSignal);

  EXPECT_TRUE(move.copyFailed);
  EXPECT_TRUE(move.moved.empty());
  EXPECT_EQ(move.leftBehind, (std::vector<std::string>{"BokMrkDat.cdf", "HilitDat.cdf", "TvAntAdr.cdf"}));
  for (const auto& [name, bytes] : ours) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
  EXPECT_TRUE(FolderEntries(to).empty());
}

TEST_F(FolderMove, AMissingTargetDeletesNothing) {
  const std::string bytes = Put(from, "TvAntDat.cdf", "annotations");
  const ResearchMove move = MoveResearchFiles(from, scratch / "absent");
  EXPECT_TRUE(move.copyFailed);
  EXPECT_EQ(move.leftBehind, std::vector<std::string>{"TvAntDat.cdf"});
  EXPECT_EQ(ScratchFolder::Read(from + "/TvAntDat.cdf"), bytes);
}

}  // namespace
}  // namespace shell::test
