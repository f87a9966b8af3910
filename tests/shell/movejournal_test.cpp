// A research-folder move cut short: the journal it keeps in the new folder
// lets the next move or start tell its copies from the folder's files, and
// finish the move or take the copies back; a live run's journal is left
// alone, and a journal that cannot be had stops a move before it copies.
#include "shell/movejournal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/atomicfile.h"
#include "shell/researchfolder.h"
#include "support/folderentries.h"
#include "support/livechild.h"
#include "support/mounteddisk.h"
#include "support/scratchfolder.h"
#include "support/withoutreadoverride.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using testing_support::FolderEntries;
using testing_support::ScratchFolder;
using Child = testing_support::LiveChild;
using Disk = testing_support::MountedDisk;

// The copy line that names the file at `path` as it now is, all of it.
MoveJournal::Copy CopyLineOf(const std::string& path, const std::string& name) {
  MoveJournal::Copy copy{name, {}, 0, true};
  EXPECT_TRUE(DigestOfFile(path, copy.made, copy.digest)) << path;
  return copy;
}

// `journal` as an earlier version of the program wrote it: the head of the
// older form, copy lines of device, inode and name alone, and no names of
// copies under way.
std::string OlderForm(const std::string& journal) {
  std::string older;
  std::size_t at = 0;
  for (std::size_t end; (end = journal.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = journal.substr(at, end - at);
    if (line.starts_with("temporary ")) continue;
    if (line == "tavelon move journal 2") line = "tavelon move journal 1";
    if (line.starts_with("copy ")) {
      std::istringstream words(line.substr(5));
      std::string device, inode, ignored, name;
      words >> device >> inode >> ignored >> ignored >> ignored >> ignored >> name;
      line = "copy " + device + " " + inode + " " + name;
    }
    older += line + "\n";
  }
  return older + journal.substr(at);
}

std::string KindName(Disk::Kind kind) {
  switch (kind) {
    case Disk::Kind::Ext4:
      return "ext4";
    case Disk::Kind::Ext4WithoutBirth:
      return "ext4 with 128-byte inodes";
    case Disk::Kind::Ext4SmallBlocks:
      return "ext4 with 1 KiB blocks";
    case Disk::Kind::Tmpfs:
      return "tmpfs";
    case Disk::Kind::Ramfs:
      return "ramfs";
  }
  return "";
}

bool KeepsBirths(Disk::Kind kind) {
  return kind == Disk::Kind::Ext4 || kind == Disk::Kind::Ext4SmallBlocks || kind == Disk::Kind::Tmpfs;
}

// Calls `each` with a disk of every kind in turn, mounted below `folder`.
// How many could be mounted, and the line that says why the others could
// not, for a test that skips when none could.
struct Mounts {
  int made = 0;
  std::string missing;
};
Mounts OnEveryKindOfDisk(const std::string& folder, const std::function<void(Disk::Kind, const std::string&)>& each) {
  Mounts mounts;
  for (const Disk::Kind kind : {Disk::Kind::Ext4, Disk::Kind::Ext4WithoutBirth, Disk::Kind::Tmpfs, Disk::Kind::Ramfs}) {
    SCOPED_TRACE(KindName(kind));
    const std::string disk = folder + "/disk" + std::to_string(static_cast<int>(kind));
    fs::create_directories(disk);
    const Disk mounted(disk, kind);
    if (!mounted.Ready()) {
      mounts.missing += KindName(kind) + ": " + mounted.WhyNot() + "; ";
      continue;
    }
    ++mounts.made;
    each(kind, disk);
  }
  if (mounts.made > 0 && !mounts.missing.empty()) std::printf("left out: %s\n", mounts.missing.c_str());
  return mounts;
}

class CutMove : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(from);
    fs::create_directories(to);
    files = {{"BokMrkDat.cdf", "indexes"},
             {"HilitDat.cdf", "categories"},
             {"HlA00001.cdf", "addresses"},
             {"ViwFlg4.txt", "book marks"}};
    for (const auto& [name, bytes] : files) Put(from, name, bytes);
  }
  void Put(const std::string& folder, const std::string& name, const std::string& bytes) {
    scratch.Write((folder + "/" + name).substr(scratch.Path().size() + 1), bytes);
  }
  // A move killed once every file was copied, as the settings were to be
  // told the new folder.
  void CutBeforeTheSettings() {
    Child child([&](int) { MoveResearchFiles(from, to, [] { ::_exit(0); }); });
    child.Heard();
    ASSERT_TRUE(fs::exists(to + "/" + kMoveJournal)) << "the cut move left its journal";
    for (const auto& [name, bytes] : files) ASSERT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
  }

  // What a kill in the middle of a copy leaves beside the cut move's
  // copies: half a copy under the name its journal holds for the copies
  // under way. And a file of the user's given a name of that shape since
  // the journal began, which the journal never named.
  void LeaveTemporaries() {
    const MoveJournal journal = ParseMoveJournal(ScratchFolder::Read(to + "/" + kMoveJournal));
    ASSERT_EQ(journal.temporaries.size(), 1u);
    Put(to, journal.temporaries[0], "half a copy");
    Put(to, kUsersTemporary, "the user's own");
  }
  static constexpr const char* kUsersTemporary = ".tavelon-move-abc123";

  ScratchFolder scratch;
  std::string from = scratch / "old";
  std::string to = scratch / "new";
  std::map<std::string, std::string> files;
};

// The user starts again on the old folder, sets marks and clears the
// highlights, then moves again: the new folder gets the newest files, not
// the copies the first move left, and nothing of that move stays; the
// user's file of a temporary's shape does.
TEST_F(CutMove, TheNextMoveReplacesTheCopiesOfACutMove) {
  CutBeforeTheSettings();
  Put(from, "ViwFlg4.txt", "newer book marks");
  Put(from, "BokMrkDat.cdf", "newer indexes");
  fs::remove(from + "/HlA00001.cdf");
  LeaveTemporaries();

  const ResearchMove move = MoveResearchFiles(from, to);

  EXPECT_FALSE(move.copyFailed);
  EXPECT_TRUE(move.leftBehind.empty()) << ::testing::PrintToString(move.leftBehind);
  EXPECT_EQ(FolderEntries(to),
            (std::vector<std::string>{kUsersTemporary, "BokMrkDat.cdf", "HilitDat.cdf", "ViwFlg4.txt"}));
  EXPECT_EQ(ScratchFolder::Read(to + "/" + kUsersTemporary), "the user's own");
  EXPECT_EQ(ScratchFolder::Read(to + "/ViwFlg4.txt"), "newer book marks");
  EXPECT_EQ(ScratchFolder::Read(to + "/BokMrkDat.cdf"), "newer indexes");
  EXPECT_EQ(FolderEntries(from), std::vector<std::string>{kMovedNote});
}

// Settled by the next start: in the folder the settings name the move had
// reached them and is finished; remembered as a move under way, it had not
// and is undone. A file of the user's in either folder stays (one named in
// the shape of the move's temporaries too), and a source that changed
// since it was copied is not the copy's to replace.
TEST_F(CutMove, TheNextStartFinishesOrUndoesIt) {
  for (const MoveSettling settling : {MoveSettling::FolderInUse, MoveSettling::MoveRemembered}) {
    const bool inUse = settling == MoveSettling::FolderInUse;
    SCOPED_TRACE(inUse ? "in use" : "remembered");
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& [name, bytes] : files) Put(from, name, bytes);
    fs::remove(from + "/" + kMovedNote);
    Put(from, "notes.txt", "the user's");
    Put(to, "mine.txt", "the user's too");
    CutBeforeTheSettings();
    LeaveTemporaries();
    if (inUse) Put(from, "HilitDat.cdf", "changed since");

    SettleMoveInto(to, settling);

    std::vector<std::string> inNew{"mine.txt", kUsersTemporary}, inOld{"notes.txt"};
    for (const auto& [name, bytes] : files) {
      if (inUse) {
        inNew.push_back(name);
        EXPECT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
      } else {
        inOld.push_back(name);
        EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
      }
    }
    if (inUse) {
      inOld.push_back("HilitDat.cdf");
      EXPECT_EQ(ScratchFolder::Read(from + "/HilitDat.cdf"), "changed since");
      inOld.push_back(kMovedNote);
      EXPECT_EQ(ScratchFolder::Read(from + "/" + kMovedNote), to + "\n");
    }
    std::sort(inNew.begin(), inNew.end());
    std::sort(inOld.begin(), inOld.end());
    EXPECT_EQ(FolderEntries(to), inNew);
    EXPECT_EQ(FolderEntries(from), inOld);
    EXPECT_EQ(ScratchFolder::Read(to + "/" + kUsersTemporary), "the user's own");
  }
}

// A second program beside this one (another profile) is moving into the
// folder: its journal is live, so no move and no start takes its copies;
// once it is killed, they are taken back.
TEST_F(CutMove, ALiveRunsJournalIsLeftAlone) {
  Child child([&](int tell) {
    MoveResearchFiles(from, to, [&] {
      if (::write(tell, "!", 1) != 1) ::_exit(1);
      for (;;) ::pause();
    });
  });
  child.Heard();
  const std::string other = scratch / "other";
  Put(other, "TvAntDat.cdf", "another run's texts");
  const std::vector<std::string> before = FolderEntries(to);
  ASSERT_TRUE(std::find(before.begin(), before.end(), kMoveJournal) != before.end());

  const ResearchMove move = MoveResearchFiles(other, to);
  EXPECT_TRUE(move.copyFailed);
  EXPECT_EQ(move.leftBehind, std::vector<std::string>{"TvAntDat.cdf"});
  EXPECT_EQ(ScratchFolder::Read(other + "/TvAntDat.cdf"), "another run's texts");
  for (const MoveSettling settling : {MoveSettling::FolderInUse, MoveSettling::MoveRemembered})
    SettleMoveInto(to, settling);
  EXPECT_EQ(FolderEntries(to), before);

  child.Stop();
  SettleMoveInto(to, MoveSettling::MoveRemembered);
  EXPECT_TRUE(FolderEntries(to).empty());
  for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
}

// The journal's name taken by something that is no journal of ours, a
// folder that takes no file, a disk too full for the journal: the move
// copies nothing and deletes nothing, the thing planted stays as it was,
// and no start takes it for a journal. A pipe holds nothing up.
TEST_F(CutMove, AJournalThatCannotBeHadStopsTheMove) {
  const std::string journal = to + "/" + kMoveJournal;
  const std::string usersFile = scratch.Write("elsewhere.txt", "the user's own");
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::vector<std::string> left;  // what `to` holds afterwards
  };
  const Case cases[] = {
      {"a link to a file of the user's", [&] { fs::create_symlink(usersFile, journal); }, {kMoveJournal}},
      {"a link leading nowhere", [&] { fs::create_symlink(scratch / "absent", journal); }, {kMoveJournal}},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0); }, {kMoveJournal}},
      {"a folder", [&] { fs::create_directory(journal); }, {kMoveJournal}},
      {"a folder that takes no file", [&] { fs::permissions(to, fs::perms::owner_read | fs::perms::owner_exec); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(to, fs::perms::owner_all);
    fs::remove_all(to);
    fs::create_directories(to);
    c.plant();
    testing_support::WithoutReadOverride asAUser;
    ::alarm(60);  // a hang ends the test
    const ResearchMove move = MoveResearchFiles(from, to);
    SettleMoveInto(to, MoveSettling::FolderInUse);
    SettleMoveInto(to, MoveSettling::MoveRemembered);
    ::alarm(0);
    EXPECT_TRUE(move.copyFailed);
    EXPECT_EQ(move.leftBehind.size(), files.size());
    for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
    EXPECT_EQ(FolderEntries(to), c.left);
    EXPECT_EQ(ScratchFolder::Read(usersFile), "the user's own");
  }
  fs::permissions(to, fs::perms::owner_all);

  // A file of that name that no move of ours wrote whole, up to a cut last
  // line: what it says of the copies cannot be trusted, so it and the
  // folder stay as they are.
  const std::string head = JournalHead(from);
  const std::string damaged[] = {
      "the user's own notes\n",
      head + JournalCopy({"BokMrkDat.cdf", {1, 2}, 3}) + "something else\n" + JournalCopy({"HilitDat.cdf", {1, 3}, 4}),
      head + JournalComplete({}) + "complete\n",
      JournalHead(std::string(PATH_MAX + 1, '/')),
      std::string(kMoveJournal).substr(0, 3) + head,
  };
  for (const std::string& planted : damaged) {
    SCOPED_TRACE(planted.substr(0, 60));
    fs::remove_all(to);
    fs::create_directories(to);
    Put(to, kMoveJournal, planted);
    Put(to, "ViwFlg4.txt", "the folder's own");
    Put(to, std::string(kMoveTemporaryPrefix) + "q1W2e3", "not known to be a copy");
    const std::vector<std::string> before = FolderEntries(to);
    EXPECT_TRUE(MoveResearchFiles(from, to).copyFailed);
    SettleMoveInto(to, MoveSettling::FolderInUse);
    SettleMoveInto(to, MoveSettling::MoveRemembered);
    EXPECT_EQ(FolderEntries(to), before);
    EXPECT_EQ(ScratchFolder::Read(to + "/" + kMoveJournal), planted);
    EXPECT_EQ(ScratchFolder::Read(to + "/ViwFlg4.txt"), "the folder's own");
    for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
  }
  // Longer than any journal a move writes: not read.
  fs::remove_all(to);
  fs::create_directories(to);
  Put(to, kMoveJournal, head);
  fs::resize_file(to + "/" + kMoveJournal, 64u << 20);
  EXPECT_TRUE(MoveResearchFiles(from, to).copyFailed);
  EXPECT_EQ(fs::file_size(to + "/" + kMoveJournal), 64u << 20);

  // A disk that takes no more than a few bytes from the process.
  fs::remove_all(to);
  fs::create_directories(to);
  Child full([&](int tell) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const char refused = MoveResearchFiles(from, to).copyFailed ? 'y' : 'n';
    if (::write(tell, &refused, 1) != 1) ::_exit(1);
  });
  EXPECT_EQ(full.Heard(), 'y');
  for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
  EXPECT_TRUE(FolderEntries(to).empty());
}

// A journal is read as far as its last whole line: cut anywhere, it never
// claims more than was written, and only its "complete" line lets a move
// count as copied.
TEST(MoveJournal, ACutJournalClaimsNoMoreThanWasWritten) {
  const std::string from = "/home/reader/old\nwith a line end";
  const std::vector<MoveJournal::Copy> copies = {{"BokMrkDat.cdf", {2049, 11, 300, 1700000002, 7}, 0xFEDCBA9876543210u},
                                                 {"HlA00042.cdf", {2049, 12, 0, 1700000003, 999999999}, 1}};
  const std::vector<MoveJournal::Arrived> arrived = {{"BokMrkDat.cdf", {2049, 7, 300, 1700000000, 5}},
                                                     {"HlA00042.cdf", {2049, 8, 0, 1700000001, 999999999}}};
  const std::string temporary = ".tavelon-move-Q1w2E3";
  std::string bytes = JournalHead(from);
  const std::size_t head = bytes.size();
  bytes += JournalTemporary(temporary);
  for (const MoveJournal::Copy& copy : copies) bytes += JournalCopy(copy);
  const std::size_t complete = bytes.size() + JournalComplete(arrived).size();
  bytes += JournalComplete(arrived) + JournalSwitched();

  const MoveJournal whole = ParseMoveJournal(bytes);
  EXPECT_EQ(whole.from, from);
  ASSERT_EQ(whole.copies.size(), 2u);
  EXPECT_EQ(whole.copies[1].name, "HlA00042.cdf");
  EXPECT_EQ(whole.copies[1].made, copies[1].made);
  EXPECT_EQ(whole.copies[0].digest, copies[0].digest);
  EXPECT_TRUE(whole.copies[0].whole);
  EXPECT_EQ(whole.temporaries, std::vector<std::string>{temporary});
  ASSERT_EQ(whole.arrived.size(), 2u);
  EXPECT_EQ(whole.arrived[1].source, arrived[1].source);
  EXPECT_TRUE(whole.complete && whole.switched);

  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const MoveJournal part = ParseMoveJournal(std::string_view(bytes).substr(0, cut));
    EXPECT_EQ(part.complete, cut >= complete) << cut;
    EXPECT_FALSE(part.switched) << cut;
    EXPECT_LE(part.copies.size(), 2u);
    EXPECT_LE(part.temporaries.size(), 1u);
    EXPECT_TRUE(part.complete || part.arrived.empty()) << cut;
    EXPECT_TRUE(cut >= head || (part.from.empty() && part.copies.empty())) << cut;
  }
  // Names that are none of the program's, and other folders, end it there.
  EXPECT_TRUE(ParseMoveJournal(JournalHead(from) + "copy 1 2 ../notes.txt\n").copies.empty());
  EXPECT_TRUE(ParseMoveJournal(JournalHead(from) + "copy 1 2 /etc/TvAntDat.cdf\n").copies.empty());
  EXPECT_TRUE(ParseMoveJournal(JournalHead("relative") + JournalCopy(copies[0])).copies.empty());
  EXPECT_FALSE(ParseMoveJournal(JournalHead(from) + "switched\n").switched);
  // Only a line the program never writes is damage; a cut one is not.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
    EXPECT_FALSE(ParseMoveJournal(std::string_view(bytes).substr(0, cut)).damaged) << cut;
  for (const std::string& bad :
       {JournalHead(from) + "copy 1 2 ../notes.txt\n", JournalHead(from) + "switched\n", bytes + JournalSwitched(),
        JournalHead("relative"), std::string("tavelon move\n"), JournalHead(from) + "copy 1 2 BokMrkDat.cdf\n",
        OlderForm(JournalHead(from)) + JournalCopy(copies[0]), JournalHead(from) + "temporary notes.txt\n",
        JournalHead(from) + JournalTemporary(".tavelon-move-draft"),
        OlderForm(JournalHead(from)) + JournalTemporary(temporary),
        JournalHead(from) + JournalComplete({}) + JournalTemporary(temporary)})
    EXPECT_TRUE(ParseMoveJournal(bad).damaged) << bad;

  // The older form: its copy lines hold device and inode alone, which
  // prove nothing; the rest reads as it did.
  const MoveJournal older = ParseMoveJournal(OlderForm(bytes));
  EXPECT_FALSE(older.damaged);
  EXPECT_EQ(older.from, from);
  ASSERT_EQ(older.copies.size(), 2u);
  EXPECT_FALSE(older.copies[0].whole || older.copies[1].whole);
  EXPECT_EQ(older.copies[1].made.inode, 12u);
  EXPECT_EQ(older.copies[1].made.device, 2049u);
  EXPECT_EQ(older.arrived.size(), 2u);
  EXPECT_TRUE(older.complete && older.switched);
}

// A journal that says the move was finished while the new folder holds
// none of its copies (planted, or the copies went since): no file of the
// old folder is deleted for it, and no note sends a start elsewhere.
TEST_F(CutMove, AJournalThatSaysMoreThanHappenedDeletesNothing) {
  std::vector<MoveJournal::Arrived> arrived;
  for (const auto& [name, bytes] : files) {
    MoveJournal::Arrived file{name, {}};
    ASSERT_TRUE(IdentityOfFile(from + "/" + name, file.source));
    arrived.push_back(file);
  }
  arrived.push_back({"TvAntDat.cdf", {1, 2, 3, 4, 5}});  // gone from the old folder
  Put(to, kMoveJournal, JournalHead(from) + JournalComplete(arrived) + JournalSwitched());

  SettleMoveInto(to, MoveSettling::FolderInUse);

  for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
  EXPECT_FALSE(fs::exists(from + "/" + kMovedNote));
  EXPECT_TRUE(FolderEntries(to).empty());
}

// Every file below `root` but the journals (and what a file system keeps
// of its own): its bytes, or what it is.
std::map<std::string, std::string> UsersFiles(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().filename() == kMoveJournal || entry.path().filename() == "lost+found") continue;
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink())
      files[name] = "link to " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      files[name] = ScratchFolder::Read(entry.path().string());
  }
  return files;
}

// Returns once a file made now is younger than every file made before:
// the file system's clock may keep the same time for a few milliseconds.
void WaitForTheClock(const std::string& folder) {
  const std::string probe = folder + "/clock-probe";
  Moment then, now;
  std::ofstream(probe) << "";
  ASSERT_TRUE(BirthOfFile(probe, then));
  do {
    fs::remove(probe);
    ::usleep(1000);
    std::ofstream(probe) << "";
    ASSERT_TRUE(BirthOfFile(probe, now));
  } while (now <= then);
  fs::remove(probe);
}

// A journal in the program's own format that no move of this folder wrote:
// planted, restored with a backup, copied in with the folder from another
// machine, or left by a profile another account shares. Whatever it says
// of copies and sources, no file of the user's is deleted: a source goes
// only where its copy is the move's own (the file a copy line names, made
// since the journal began) and holds its bytes in another folder, and only
// copies and temporaries made since the journal began are taken back.
TEST(MoveJournal, APlantedJournalDeletesNoFileOfTheUsers) {
  ScratchFolder scratch;
  const std::string research = scratch / "research", other = scratch / "other", home = scratch / "home";
  const std::map<std::string, std::string> marks = {
      {"BokMrkDat.cdf", "the user's indexes"}, {"HilitDat.cdf", "the user's categories"}, {"ViwFlg3.txt", "book 3"}};
  const auto journalOf = [](const std::string& folder) { return folder + "/" + kMoveJournal; };
  // The journal's lines for `from` that take the research folder's files
  // for the move's copies of the files of `from` of those names.
  const auto lines = [&](const std::string& from, bool finished) {
    std::string bytes = JournalHead(from);
    std::vector<MoveJournal::Arrived> arrived;
    for (const auto& [name, ignored] : marks) {
      FileIdentity source;
      bytes += JournalCopy(CopyLineOf(research + "/" + name, name));
      if (IdentityOfFile(from + "/" + name, source)) arrived.push_back({name, source});
    }
    return finished ? bytes + JournalComplete(arrived) + JournalSwitched() : bytes;
  };
  const auto plant = [&](const std::string& folder, const std::string& bytes) {
    WaitForTheClock(folder);
    std::ofstream(journalOf(folder), std::ios::binary) << bytes;
  };
  const auto withBytes = [&](const std::string& folder, const std::function<std::string(const std::string&)>& bytes) {
    for (const auto& [name, ignored] : marks) std::ofstream(folder + "/" + name, std::ios::binary) << bytes(name);
  };
  const auto settleAsTheStartDoes = [&](const std::string& moving) {
    SettleMoveInto(research, MoveSettling::FolderInUse);
    if (!moving.empty()) SettleMoveInto(moving, MoveSettling::MoveRemembered);
  };
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::string moving;  // the folder the profile says a move went to
  };
  const Case cases[] = {
      {"a finished journal whose sources are the research folder itself",
       [&] { plant(research, lines(research, true)); }, ""},
      {"a finished journal whose sources are a link to the research folder",
       [&] {
         fs::create_directory_symlink(research, scratch / "link");
         plant(research, lines(scratch / "link", true));
       },
       ""},
      {"a finished journal from another folder, the research folder's files of its length and other bytes",
       [&] {
         withBytes(other, [&](const std::string& name) {
           std::string bytes = marks.at(name);
           std::reverse(bytes.begin(), bytes.end());
           return bytes;
         });
         plant(research, lines(other, true));
       },
       ""},
      {"a finished journal from another folder holding the same bytes, as a backup does",
       [&] {
         withBytes(other, [&](const std::string& name) { return marks.at(name); });
         plant(research, lines(other, true));
       },
       ""},
      {"a finished journal begun before the research folder's files were made, their bytes other",
       [&] {
         withBytes(other, [&](const std::string& name) { return "older " + name; });
         for (const auto& [name, bytes] : marks) fs::remove(research + "/" + name);
         std::ofstream(journalOf(research), std::ios::binary) << "";
         WaitForTheClock(research);
         withBytes(research, [&](const std::string& name) { return "newer " + name; });
         std::ofstream(journalOf(research), std::ios::binary | std::ios::app) << lines(other, true);
       },
       ""},
      {"an unfinished journal whose copies are the research folder's own files",
       [&] { plant(research, lines(other, false)); }, ""},
      {"a profile remembering a move into a folder of the user's",
       [&] {
         std::ofstream(home + "/.tavelon-move-draft") << "the user's draft";
         std::ofstream(home + "/.tavelon-move-a1B2c3") << "a file of the user's of the move's shape";
       },
       home},
      {"a journal planted beside such files",
       [&] {
         std::ofstream(home + "/.tavelon-move-draft") << "the user's draft";
         std::ofstream(home + "/.tavelon-move-a1B2c3") << "a file of the user's of the move's shape";
         plant(home, JournalHead(other));
       },
       home},
      {"a journal planted beside such files, naming one as a copy under way",
       [&] {
         std::ofstream(home + "/.tavelon-move-a1B2c3") << "a file of the user's of the move's shape";
         plant(home, JournalHead(other) + JournalTemporary(".tavelon-move-a1B2c3"));
       },
       home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(research);
    fs::remove_all(other);
    fs::remove_all(home);
    fs::remove(scratch / "link");
    for (const std::string& folder : {research, other, home}) fs::create_directories(folder);
    for (const auto& [name, bytes] : marks) scratch.Write("research/" + name, bytes);
    std::ofstream(other + "/notes.txt") << "the user's notes";
    c.plant();
    const std::map<std::string, std::string> before = UsersFiles(scratch.Path());

    settleAsTheStartDoes(c.moving);

    EXPECT_EQ(UsersFiles(scratch.Path()), before);
    EXPECT_FALSE(fs::exists(research + "/" + kMovedNote)) << "no note sends a start elsewhere";
  }
}

// Another run (a second profile) uses the folder a killed move went to and
// writes its bookmarks there as the program writes marks, a temporary
// renamed over the name, twice: ext4 gives the second file the inode
// number of the move's copy, which the first write freed. Another copy is
// written to in place. Settling the dead journal, undone (the settings
// never named the folder) or finished (they did), takes neither for the
// move's copy: both stay, and so do their sources, and they are named; the
// copies still as the move made them are taken back or kept as moved.
TEST_F(CutMove, AFileThatTookACopysInodeNumberIsNeverTakenForTheCopy) {
  const std::string disk = scratch / "disk";
  fs::create_directories(disk);
  const Disk mounted(disk, Disk::Kind::Ext4);
  if (!mounted.Ready()) GTEST_SKIP() << mounted.WhyNot();
  for (const MoveSettling settling : {MoveSettling::MoveRemembered, MoveSettling::FolderInUse}) {
    const bool inUse = settling == MoveSettling::FolderInUse;
    SCOPED_TRACE(inUse ? "in use" : "remembered");
    from = disk + (inUse ? "/old-in-use" : "/old");
    to = disk + (inUse ? "/new-in-use" : "/new");
    fs::create_directories(to);
    for (const auto& [name, bytes] : files) Put(from, name, bytes);
    CutBeforeTheSettings();
    FileIdentity copy, theirs;
    ASSERT_TRUE(IdentityOfFile(to + "/BokMrkDat.cdf", copy));
    const std::string bookmarks = to + "/BokMrkDat.cdf";
    // Its bookmarks as long as the copy, written within the copy's second
    // as a file system of whole seconds would time them: only the bytes
    // tell the two apart.
    for (int write = 0; write < 4 && (write == 0 || theirs.inode != copy.inode); ++write) {
      ASSERT_TRUE(platform::WriteFileAtomically(platform::LinuxPath{bookmarks}, "INDEXES"));
      ASSERT_TRUE(IdentityOfFile(bookmarks, theirs));
    }
    ASSERT_EQ(theirs.inode, copy.inode) << "ext4 gave the other run's file the copy's freed inode number";
    const struct timespec copied[2] = {{copy.modifiedSeconds, copy.modifiedNanoseconds},
                                       {copy.modifiedSeconds, copy.modifiedNanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, bookmarks.c_str(), copied, 0), 0);
    ASSERT_TRUE(IdentityOfFile(bookmarks, theirs));
    ASSERT_EQ(theirs, copy) << "the other run's file: the copy's device, inode, size and time";
    std::ofstream(to + "/HilitDat.cdf", std::ios::binary | std::ios::app) << " and more";

    const SettledMove settled = SettleMoveInto(to, settling);

    const std::vector<std::string> named = {"BokMrkDat.cdf", "HilitDat.cdf"};
    EXPECT_EQ(ScratchFolder::Read(bookmarks), "INDEXES");
    EXPECT_EQ(ScratchFolder::Read(to + "/HilitDat.cdf"), "categories and more");
    for (const std::string& name : named) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), files[name]) << name;
    if (inUse) {
      EXPECT_EQ(FolderEntries(to),
                (std::vector<std::string>{"BokMrkDat.cdf", "HilitDat.cdf", "HlA00001.cdf", "ViwFlg4.txt"}));
      EXPECT_EQ(FolderEntries(from), (std::vector<std::string>{"BokMrkDat.cdf", "HilitDat.cdf", kMovedNote}));
      EXPECT_EQ(settled.leftBehind, named);
      EXPECT_TRUE(settled.leftHere.empty());
    } else {
      EXPECT_EQ(FolderEntries(to), named);
      for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
      EXPECT_EQ(settled.leftHere, named);
      EXPECT_TRUE(settled.leftBehind.empty());
    }
  }
}

// An old folder that became another name of the new one while the files
// were copied (a link put in its place) is no move to finish: nothing is
// deleted, and no file is said to have stayed in it.
TEST_F(CutMove, AnOldFolderThatBecameTheNewOneUnderAnotherNameKeepsEverythingAndLeavesNothingBehind) {
  const ResearchMove move = MoveResearchFiles(from, to, [&] {
    fs::rename(from, scratch / "away");
    fs::create_directory_symlink(to, from);
  });
  EXPECT_FALSE(move.copyFailed);
  EXPECT_TRUE(move.moved.empty());
  EXPECT_TRUE(move.leftBehind.empty()) << ::testing::PrintToString(move.leftBehind);
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
    EXPECT_EQ(ScratchFolder::Read(scratch / "away" + "/" + name), bytes) << name;
  }
}

// A journal an earlier version wrote holds each copy's device and inode
// alone, which a file made since may share: settling it takes back no copy
// and finishes no move. What it names stays, and is named; it names no
// copy under way, and a file of that shape stays too.
TEST_F(CutMove, AnOlderJournalDeletesNoFileItNames) {
  for (const MoveSettling settling : {MoveSettling::MoveRemembered, MoveSettling::FolderInUse}) {
    const bool inUse = settling == MoveSettling::FolderInUse;
    SCOPED_TRACE(inUse ? "in use" : "remembered");
    fs::remove_all(to);
    fs::create_directories(to);
    CutBeforeTheSettings();
    const std::string journal = to + "/" + kMoveJournal;
    const std::string older = OlderForm(ScratchFolder::Read(journal));
    ASSERT_NE(older, ScratchFolder::Read(journal));
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << older;
    Put(to, std::string(kMoveTemporaryPrefix) + "x9Y8z7", "half a copy");

    const SettledMove settled = SettleMoveInto(to, settling);

    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      names.push_back(name);
      EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
      EXPECT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
    }
    std::vector<std::string> left = names;
    left.insert(left.begin(), std::string(kMoveTemporaryPrefix) + "x9Y8z7");
    EXPECT_EQ(FolderEntries(to), left) << "the journal went";
    EXPECT_EQ(FolderEntries(from), names) << "no note sends a start elsewhere";
    EXPECT_EQ(inUse ? settled.leftBehind : settled.leftHere, names);
  }
}

// Where the file system keeps no birth times (ext4 with 128-byte inodes,
// ramfs), nothing tells a file made since a journal from one the folder
// had before: every other time changes with a rename, a change of mode or
// a write, and a journal's own is set back by a restore from a backup. A
// journal whose copy lines name the folder's own files, in either form and
// all they hold, deletes none of them, nor the same bytes in the folder it
// names as the old one, and the files are named; where births are kept
// (ext4, tmpfs) they are older than the journal, none of its, and unnamed.
TEST(MoveJournal, WhatCannotBeProvenMadeSinceTheJournalStays) {
  ScratchFolder scratch;
  const std::map<std::string, std::string> marks = {{"BokMrkDat.cdf", "the user's indexes"},
                                                    {"HilitDat.cdf", "the user's categories"}};
  std::vector<std::string> names;
  for (const auto& [name, bytes] : marks) names.push_back(name);
  const Mounts mounts = OnEveryKindOfDisk(scratch.Path(), [&](Disk::Kind kind, const std::string& disk) {
    const std::string research = disk + "/research", other = disk + "/other";
    struct Case {
      const char* what;
      bool older;     // the journal's form
      bool finished;  // a move from `other` that reached the settings
      std::function<void(const std::string& journal)> since;
    };
    const auto setBack = [](const std::string& journal) {
      const struct timespec then[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
      ASSERT_EQ(::utimensat(AT_FDCWD, journal.c_str(), then, 0), 0);
    };
    const auto touched = [&](const std::string&) {
      fs::permissions(research + "/BokMrkDat.cdf", fs::perms::group_read, fs::perm_options::add);
      fs::rename(research + "/HilitDat.cdf", research + "/away");
      fs::rename(research + "/away", research + "/HilitDat.cdf");
    };
    const Case cases[] = {
        {"the journal's time set back", false, false, setBack},
        {"the journal's time set back, older form", true, false, setBack},
        {"a change of mode and a rename away and back", false, false, touched},
        {"a change of mode and a rename away and back, older form", true, false, touched},
        {"finished from a folder of the same bytes, its time set back", false, true, setBack},
        {"finished from a folder of the same bytes, after a change of mode and a rename", false, true, touched},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      fs::remove_all(research);
      fs::remove_all(other);
      for (const std::string& folder : {research, other}) fs::create_directories(folder);
      std::string lines = JournalHead(other);
      std::vector<MoveJournal::Arrived> arrived;
      for (const auto& [name, bytes] : marks) {
        std::ofstream(research + "/" + name, std::ios::binary) << bytes;
        std::ofstream(other + "/" + name, std::ios::binary) << bytes;
        lines += JournalCopy(CopyLineOf(research + "/" + name, name));
        arrived.push_back({name, {}});
        ASSERT_TRUE(IdentityOfFile(other + "/" + name, arrived.back().source));
      }
      if (c.finished) lines += JournalComplete(arrived) + JournalSwitched();
      if (KeepsBirths(kind)) WaitForTheClock(research);
      const std::string journal = research + "/" + kMoveJournal;
      std::ofstream(journal, std::ios::binary) << (c.older ? OlderForm(lines) : lines);
      c.since(journal);
      const std::map<std::string, std::string> before = UsersFiles(disk);

      const SettledMove settled =
          SettleMoveInto(research, c.finished ? MoveSettling::FolderInUse : MoveSettling::MoveRemembered);

      EXPECT_EQ(UsersFiles(disk), before);
      EXPECT_FALSE(fs::exists(journal));
      if (c.finished) {
        EXPECT_EQ(settled.leftBehind, names);
        EXPECT_FALSE(fs::exists(other + "/" + kMovedNote));
      } else {
        EXPECT_EQ(settled.leftHere, KeepsBirths(kind) ? std::vector<std::string>{} : names);
      }
    }
  });
  if (mounts.made == 0) GTEST_SKIP() << mounts.missing;
}

// On every file system, from the test's own folder to one of each kind: a
// whole move moves every file, its own copies proven by the run that made
// them; one killed before the settings heard of it loses nothing. Its next
// start takes the copies back where births tell they were made since its
// journal, and leaves and names them where nothing tells.
TEST_F(CutMove, OnEveryFileSystemAMoveMovesAndACutOneLosesNothing) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  const Mounts mounts = OnEveryKindOfDisk(scratch.Path(), [&](Disk::Kind kind, const std::string& disk) {
    to = disk + "/whole";
    fs::create_directories(to);
    const ResearchMove move = MoveResearchFiles(from, to);
    EXPECT_FALSE(move.copyFailed);
    EXPECT_EQ(move.moved, names);
    EXPECT_TRUE(move.leftBehind.empty()) << ::testing::PrintToString(move.leftBehind);
    for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
    EXPECT_EQ(FolderEntries(from), std::vector<std::string>{kMovedNote});

    fs::remove(from + "/" + kMovedNote);
    for (const auto& [name, bytes] : files) Put(from, name, bytes);
    to = disk + "/cut";
    fs::create_directories(to);
    CutBeforeTheSettings();
    const SettledMove settled = SettleMoveInto(to, MoveSettling::MoveRemembered);
    for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(from + "/" + name), bytes) << name;
    EXPECT_EQ(FolderEntries(from), names);
    EXPECT_EQ(FolderEntries(to), KeepsBirths(kind) ? std::vector<std::string>{} : names);
    EXPECT_EQ(settled.leftHere, KeepsBirths(kind) ? std::vector<std::string>{} : names);
  });
  if (mounts.made == 0) GTEST_SKIP() << mounts.missing;
}

// The program's names among the entries of `folder`.
std::vector<std::string> ResearchNamesIn(const std::string& folder) {
  std::vector<std::string> names = FolderEntries(folder);
  std::erase_if(names, [](const std::string& name) { return !IsResearchFileName(name); });
  return names;
}

// A move killed after k of its copies, in the middle of the next one (the
// next file is longer than the process may write, and the write limit's
// signal ends it as a kill would) or once all were made, then settled by
// the next start or left to the next move, and done again: on every file
// system, those without birth times too, every file of every group ends in
// the new folder and none in the old one. Where nothing proves the dead
// move's copies its own they stay, with the old files' bytes, and stand
// for the copies; the half copy under way stays there too, and is named.
TEST(MoveJournal, AMoveDoneAgainAfterAKillTakesEveryFileOfEveryGroup) {
  ScratchFolder scratch;
  const std::vector<std::string> names = {"BokMrkDat.cdf", "HilitDat.cdf", "HlA00001.cdf", "HlA00002.cdf",
                                          "HlA00003.cdf",  "TvAntAdr.cdf", "TvAntDat.cdf", "ViwFlg3.txt"};
  constexpr rlim_t kLimit = 4096;
  const Mounts mounts = OnEveryKindOfDisk(scratch.Path(), [&](Disk::Kind kind, const std::string& disk) {
    for (std::size_t k = 0; k <= names.size(); ++k) {
      for (const bool byAStart : {true, false}) {
        const std::string round = std::to_string(k) + (byAStart ? "-start" : "-move");
        SCOPED_TRACE("killed after " + std::to_string(k) + " copies, settled by the next " +
                     (byAStart ? "start" : "move"));
        const std::string from = scratch / ("old-" + std::to_string(static_cast<int>(kind)) + "-" + round);
        const std::string to = disk + "/" + round;
        fs::create_directories(from);
        fs::create_directories(to);
        std::map<std::string, std::string> files;
        for (std::size_t i = 0; i < names.size(); ++i) {
          files[names[i]] = i == k ? std::string(2 * kLimit, 'k') : names[i] + " of round " + round;
          std::ofstream(from + "/" + names[i], std::ios::binary) << files[names[i]];
        }
        Child child([&](int tell) {
          const rlimit none{0, 0}, limit{kLimit, kLimit};
          ::setrlimit(RLIMIT_CORE, &none);
          ::signal(SIGXFSZ, SIG_DFL);
          ::setrlimit(RLIMIT_FSIZE, &limit);
          MoveResearchFiles(from, to, [] { ::_exit(0); });
          if (::write(tell, "r", 1) != 1) ::_exit(1);
        });
        ASSERT_EQ(child.Heard(), 0) << "the move ran to its end";
        child.Stop();  // gone, its lock on the journal too
        ASSERT_EQ(ResearchNamesIn(to), std::vector<std::string>(names.begin(), names.begin() + k));
        const MoveJournal left = ParseMoveJournal(ScratchFolder::Read(to + "/" + kMoveJournal));
        std::vector<std::string> halfCopies;
        if (k < names.size()) {
          ASSERT_EQ(left.temporaries.size(), 1u);
          EXPECT_EQ(ScratchFolder::Read(to + "/" + left.temporaries[0]), std::string(kLimit, 'k'));
          if (!KeepsBirths(kind)) halfCopies = left.temporaries;
        }

        if (byAStart) {
          const SettledMove settled = SettleMoveInto(to, MoveSettling::MoveRemembered);
          std::vector<std::string> unproven = KeepsBirths(kind) ? std::vector<std::string>{} : ResearchNamesIn(to);
          unproven.insert(unproven.begin(), halfCopies.begin(), halfCopies.end());
          EXPECT_EQ(settled.leftHere, unproven);
        }
        const ResearchMove move = MoveResearchFiles(from, to);

        EXPECT_FALSE(move.copyFailed);
        EXPECT_EQ(move.moved, names);
        EXPECT_TRUE(move.leftBehind.empty()) << ::testing::PrintToString(move.leftBehind);
        std::vector<std::string> inNew = halfCopies;
        inNew.insert(inNew.end(), names.begin(), names.end());
        EXPECT_EQ(FolderEntries(to), inNew);
        for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(to + "/" + name), bytes) << name;
        EXPECT_EQ(FolderEntries(from), std::vector<std::string>{kMovedNote});
      }
    }
  });
  if (mounts.made == 0) GTEST_SKIP() << mounts.missing;
}

}  // namespace
}  // namespace shell::test
