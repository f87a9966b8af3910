#include "platform/atomicfile.h"
#include "platform/filesizelimit.h"
#include "platform/folderlist.h"
#include "platform/screen.h"
#include "support/attributes.h"
#include "support/deadline.h"
#include "support/fulldisk.h"
#include "support/mounteddisk.h"
#include "support/scratchfolder.h"
#include "support/specialfiles.h"
#include "support/staletemporary.h"
#include "support/withoutreadoverride.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using testing_support::ScratchFolder;

TEST(AtomicFile, CommitReplacesAndKeepsNoTemporary) {
  ScratchFolder dir;
  const std::string name = dir.Write("f.dat", "old");
  AtomicFile out(name);
  ASSERT_TRUE(out.Ok()) << out.Error();
  out.Write("new content");
  EXPECT_EQ(ScratchFolder::Read(name), "old");  // nothing visible before the commit
  EXPECT_TRUE(out.Commit());
  EXPECT_EQ(ScratchFolder::Read(name), "new content");
  EXPECT_EQ(ListFolder(dir.Path()).size(), 1u);
}

TEST(AtomicFile, NamesAsLongAsTheFileSystemAllowsCanBeReplaced) {
  // 127 Persian letters and a dot: 255 bytes, the longest name a folder
  // entry may have. The temporary beside it must not lengthen it.
  ScratchFolder dir;
  std::string leaf;
  for (int i = 0; i < 127; ++i) leaf += "\xD8\xA8";
  leaf += ".";
  ASSERT_EQ(leaf.size(), 255u);
  const std::string name = dir.Write(leaf, "old");
  AtomicFile out(name);
  ASSERT_TRUE(out.Ok()) << out.Error();
  out.Write("new");
  EXPECT_TRUE(out.Commit()) << out.Error();
  EXPECT_EQ(ScratchFolder::Read(name), "new");
  EXPECT_EQ(ListFolder(dir.Path()).size(), 1u);
}

TEST(AtomicFile, AbandonedWriteLeavesTheOldFile) {
  ScratchFolder dir;
  const std::string name = dir.Write("f.dat", "old");
  {
    AtomicFile out(name);
    out.Write("half");
  }
  EXPECT_EQ(ScratchFolder::Read(name), "old");
  EXPECT_EQ(ListFolder(dir.Path()).size(), 1u);
}

TEST(AtomicFile, MissingFolderFailsCleanly) {
  ScratchFolder dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir / "no/such/f.dat", "x", &error));
  EXPECT_NE(error.find("temporary"), std::string::npos) << error;
}

// A write that fails half-way (here the file-size limit of a child process,
// standing for a full disk) must leave the old file and report the failure.
TEST(AtomicFile, FailedWriteKeepsOldContent) {
  ScratchFolder dir;
  const std::string name = dir.Write("f.dat", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool committed = WriteFileAtomically(name, std::string(1000, 'n'));
    ::_exit(committed ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
  EXPECT_EQ(ScratchFolder::Read(name), "old");
}

// The program's own answer to a file-size limit: the signal that would end
// it in the middle of a save is ignored, the save fails with its reason and
// leaves neither a torn file nor its temporary.
TEST(AtomicFile, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  ScratchFolder dir;
  const std::string name = dir.Write("f.dat", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    IgnoreFileSizeLimitSignal();
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool committed = WriteFileAtomically(name, std::string(100000, 'n'), &error);
    ::_exit(committed ? 1 : error.find("File too large") == std::string::npos ? 2 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as saved; 2: the reason is not the limit";
  EXPECT_EQ(ScratchFolder::Read(name), "old");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u) << "a temporary was left behind";
}

// A writer killed at any moment leaves one of the two whole contents.
TEST(AtomicFile, KilledWriterLeavesOldOrNewContent) {
  ScratchFolder dir;
  const std::string a(300000, 'a'), b(200000, 'b');
  const std::string name = dir.Write("f.dat", a);
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) WriteFileAtomically(name, i % 2 ? a : b);
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 1700));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string now = ScratchFolder::Read(name);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
}

// A Linux path names exactly its file: no other spelling of it is replaced.
TEST(AtomicFile, LinuxPathsAreTakenAsTheyStand) {
  ScratchFolder dir;
  const std::string lower = dir.Write("shot.png", "old");
  EXPECT_TRUE(WriteFileAtomically(LinuxPath{dir / "Shot.png"}, "new"));
  EXPECT_EQ(ScratchFolder::Read(lower), "old");
  EXPECT_EQ(ScratchFolder::Read(dir / "Shot.png"), "new");
  EXPECT_FALSE(WriteFileAtomically(LinuxPath{""}, "x"));
}

// A file the user keeps elsewhere through a link is replaced where it
// lies, whichever way the link is written, and the link stays a link.
TEST(AtomicFile, ALinkIsFollowedToTheFileItNames) {
  ScratchFolder dir;
  const std::string kept = dir.Write("elsewhere/notes.txt", "old");
  struct Case {
    const char* name;
    std::string link;  // what the link holds
  };
  const Case cases[] = {
      {"absolute", kept},
      {"relative", "elsewhere/notes.txt"},
      {"a link to a link", "chain.txt"},
  };
  std::filesystem::create_symlink(kept, dir / "chain.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = dir / (std::string("link-") + c.name);
    std::filesystem::create_symlink(c.link, name);
    EXPECT_TRUE(WriteFileAtomically(LinuxPath{name}, c.name));
    EXPECT_TRUE(std::filesystem::is_symlink(name));
    EXPECT_EQ(ScratchFolder::Read(kept), c.name);
    EXPECT_TRUE(WriteFileAtomically(name, std::string(c.name) + " again"));
    EXPECT_TRUE(std::filesystem::is_symlink(name));
    EXPECT_EQ(ScratchFolder::Read(kept), std::string(c.name) + " again");
  }
  // A link to a name that does not exist yet makes the file there.
  std::filesystem::create_symlink("elsewhere/new.txt", dir / "ahead.txt");
  EXPECT_TRUE(WriteFileAtomically(dir / "ahead.txt", "made"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "ahead.txt"));
  EXPECT_EQ(ScratchFolder::Read(dir / "elsewhere/new.txt"), "made");
  // Links in a circle lead to no file: the write fails and nothing is made.
  std::filesystem::create_symlink("round-b", dir / "round-a");
  std::filesystem::create_symlink("round-a", dir / "round-b");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(LinuxPath{dir / "round-a"}, "x", &error));
  EXPECT_NE(error.find("circle"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "round-a"));
  EXPECT_EQ(ListFolder(dir / "elsewhere").size(), 2u) << "a temporary was left behind";
}

// A store whose file is a link sweeps the folder its file lies in.
TEST(AtomicFile, TheSweepFollowsTheStoresLink) {
  ScratchFolder dir;
  const std::string kept = dir.Write("elsewhere/f.dat", "kept");
  std::filesystem::create_symlink(kept, dir / "f.dat");
  const std::string stale = testing_support::TemporaryOf(dir / "elsewhere", testing_support::EndedProcess());
  testing_support::WriteAged(stale, 120);
  EXPECT_EQ(SweepStaleTemporaries(dir / "f.dat"), 1);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_EQ(ScratchFolder::Read(kept), "kept");
}

TEST(AtomicFile, PicturesReplaceTheirFileWhole) {
  ScratchFolder dir;
  const std::string name = dir.Write("shot.png", "old");
  Bitmap picture(3, 2, BitmapKind::Color);
  EXPECT_TRUE(WriteBitmapPng(picture, name));
  EXPECT_EQ(ScratchFolder::Read(name).substr(0, 8), "\x89PNG\r\n\x1A\n");
  EXPECT_EQ(ListFolder(dir.Path()).size(), 1u);
  EXPECT_FALSE(WriteBitmapPng(picture, dir / "no/such/shot.png"));
  EXPECT_EQ(ListFolder(dir.Path()).size(), 1u);
}

// Temporaries of killed writers are swept when their store opens; nothing
// that may still be written, nor any file of another name or kind, is.
TEST(AtomicFile, SweepRemovesOnlyStaleTemporaries) {
  ScratchFolder dir;
  const std::string name = dir.Write("f.dat", "kept");
  const pid_t ended = testing_support::EndedProcess();
  const std::string dead = std::to_string(ended);
  const std::string stale = testing_support::TemporaryOf(dir.Path(), ended);
  const std::string second = testing_support::TemporaryOf(dir.Path(), ended, 12);
  testing_support::WriteAged(stale, 120);
  testing_support::WriteAged(second, 3600);
  struct Kept {
    std::string leaf;
    const char* why;
  };
  const Kept kept[] = {
      {".tv" + dead + "-1-2.tmp.bak", "more after the name"},
      {".tv" + dead + "-1.tmp", "a number missing"},
      {".tv" + dead + "-1-2-3.tmp", "a number too many"},
      {".tvx" + dead + "-1-2.tmp", "not a number"},
      {"tv" + dead + "-1-2.tmp", "not hidden"},
      {".tv-1-2-3.tmp", "no process number"},
      {"f.dat.tmp-" + dead + "-1-2", "not a name the program gives"},
      {".tv" + std::to_string(::getppid()) + "-1-2.tmp", "its writer still runs"},
      {".tv" + std::to_string(::getpid()) + "-1-2.tmp", "this process's own"},
      {".tv99999999999-1-2.tmp", "no process can have the number"},
      // Near misses of the numbers the program writes: a user's name.
      {".tv0" + dead + "-01-01.tmp", "leading zeros"},
      {".tv0" + dead + "-1-2.tmp", "a process number with a leading zero"},
      {".tv" + dead + "-01-2.tmp", "a salt with a leading zero"},
      {".tv" + dead + "-1-00.tmp", "a counter with a leading zero"},
      {".tv" + dead + "-123456-2.tmp", "a salt longer than the program draws"},
      {".tv" + dead + "-1-4294967296.tmp", "a counter past the largest it reaches"},
      {".tv0-1-2.tmp", "process number 0"},
      {".tv4194305-1-2.tmp", "past the process numbers any machine gives"},
  };
  for (const Kept& k : kept) testing_support::WriteAged(dir / k.leaf, 120);
  // Past the process numbers this machine gives: no writer here made it.
  long limit = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> limit;
  std::vector<std::string> beyond;
  for (const long pid : {limit, limit + 1, 123456L})
    if (limit > 0 && pid >= limit && pid < 4194304) beyond.push_back(dir / (".tv" + std::to_string(pid) + "-1-2.tmp"));
  for (const std::string& path : beyond) testing_support::WriteAged(path, 120);
  const std::string fresh = testing_support::TemporaryOf(dir.Path(), ended, 7);
  testing_support::WriteAged(fresh, 5);
  std::filesystem::create_directory(testing_support::TemporaryOf(dir.Path(), ended, 8));
  std::filesystem::create_symlink(name, testing_support::TemporaryOf(dir.Path(), ended, 9));

  EXPECT_EQ(SweepStaleTemporaries(name), 2);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_EQ(ScratchFolder::Read(name), "kept");
  for (const Kept& k : kept) EXPECT_TRUE(std::filesystem::exists(dir / k.leaf)) << k.leaf << ": " << k.why;
  for (const std::string& path : beyond) EXPECT_TRUE(std::filesystem::exists(path)) << path << ": pid_max " << limit;
  EXPECT_TRUE(std::filesystem::exists(fresh)) << "written a moment ago: maybe by a writer elsewhere";
  EXPECT_TRUE(std::filesystem::is_directory(testing_support::TemporaryOf(dir.Path(), ended, 8)));
  EXPECT_TRUE(std::filesystem::is_symlink(testing_support::TemporaryOf(dir.Path(), ended, 9)));
  EXPECT_EQ(SweepStaleTemporaries(dir / "missing/f.dat"), 0);
}

// The limit of the process numbers comes from the kernel's file as the
// kernel writes it; anything else there gives the kernel's default, and no
// limit passes the highest any kernel allows.
TEST(AtomicFile, TheProcessNumbersLimitIsTheKernels) {
  ScratchFolder dir;
  struct Case {
    std::string text;
    long limit;
  };
  const Case cases[] = {
      {"32768\n", 32768},   {"4194304\n", 4194304},
      {"1000\n", 1000},     {"4194305\n", 4194304},
      {"1000", 32768},      {"1000\n\n", 32768},
      {"01000\n", 32768},   {"-1000\n", 32768},
      {"0\n", 32768},       {"1\n", 32768},
      {"1000 \n", 32768},   {"99999999999999999999999\n", 32768},
      {"\n", 32768},        {"", 32768},
      {"pid_max\n", 32768},
  };
  for (const Case& c : cases) {
    const std::string file = dir.Write("pid_max", c.text);
    EXPECT_EQ(ProcessNumberLimitFrom(file), c.limit) << "\"" << c.text << "\"";
  }
  EXPECT_EQ(ProcessNumberLimitFrom(dir / "missing"), 32768);
  EXPECT_EQ(ProcessNumberLimitFrom(dir.Path()), 32768) << "a folder";
}

namespace {

// What lies under `path`: "file <content>", "pipe", "device", "link", "folder" or "none".
std::string WhatIs(const std::string& path) {
  if (testing_support::IsLink(path)) return "link";
  if (testing_support::IsPipe(path)) return "pipe";
  if (testing_support::IsDevice(path)) return "device";
  if (std::filesystem::is_directory(path)) return "folder";
  if (std::filesystem::is_regular_file(path)) return "file " + ScratchFolder::Read(path);
  return "none";
}

const char* NameOf(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::None:
      return "None";
    case WriteFailure::NotAFile:
      return "NotAFile";
    case WriteFailure::NameTaken:
      return "NameTaken";
    case WriteFailure::NoRoom:
      return "NoRoom";
    case WriteFailure::Denied:
      return "Denied";
    case WriteFailure::Other:
      return "Other";
  }
  return "?";
}

// Writes "new" to `name` the way `kind` takes names; what the write said.
std::string WriteNew(const std::string& name, WriteTarget kind) {
  AtomicFile out(LinuxPath{name}, kind);
  out.Write("new");
  return out.Commit() ? "written" : NameOf(out.Failure());
}

}  // namespace

// Only a regular file is replaced: a pipe, a device node or a folder under
// a user's file name, or where its link leads, fails the write and stays
// what it was (as root, a link to /dev/null would otherwise have replaced
// the system's node).
TEST(AtomicFile, OnlyARegularFileIsReplaced) {
  ScratchFolder dir;
  namespace fs = std::filesystem;
  ASSERT_TRUE(testing_support::MakePipe(dir / "pipe"));
  fs::create_symlink(dir / "pipe", dir / "link to a pipe");
  fs::create_directory(dir / "folder");
  std::vector<std::pair<std::string, std::string>> cases = {
      {"pipe", "pipe"}, {"link to a pipe", "pipe"}, {"folder", "folder"}};
  if (testing_support::MakeZeroDevice(dir / "device")) {
    fs::create_symlink(dir / "device", dir / "link to a device");
    cases.insert(cases.end(), {{"device", "device"}, {"link to a device", "device"}});
  }
  for (const auto& [name, kind] : cases) {
    SCOPED_TRACE(name);
    const std::string path = dir / name;
    const auto answer = testing_support::WithinTimeLimit([&] { return WriteNew(path, WriteTarget::FollowLinks); });
    ASSERT_TRUE(answer.has_value()) << "the write waited, or did not end";
    EXPECT_EQ(*answer, "NotAFile");
    EXPECT_EQ(WhatIs(fs::canonical(path)), kind) << "it stays what it was";
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".tv")) << "a temporary was left behind";
}

// Each way of taking a name, over what the name can stand for: a user's
// file follows its link; the program's own name is never written through a
// link someone planted; a new file takes a free name only.
TEST(AtomicFile, EachKindOfTargetTakesOnlyWhatItMay) {
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&, const std::string& name)> make;
    const char* followed;  // FollowLinks: the answer, then what the name and the diary hold
    const char* own;       // OwnName
    const char* fresh;     // NewName
  };
  namespace fs = std::filesystem;
  const Case cases[] = {
      {"nothing", [](const ScratchFolder&, const std::string&) {}, "written, file new, file diary",
       "written, file new, file diary", "written, file new, file diary"},
      {"a file", [](const ScratchFolder& d, const std::string&) { d.Write("TvMovedTo.txt", "old"); },
       "written, file new, file diary", "written, file new, file diary", "NameTaken, file old, file diary"},
      {"a link to the diary",
       [](const ScratchFolder& d, const std::string& n) { fs::create_symlink(d / "diary.txt", n); },
       "written, link, file new", "NotAFile, link, file diary", "NameTaken, link, file diary"},
      {"a link that leads nowhere yet",
       [](const ScratchFolder& d, const std::string& n) { fs::create_symlink(d / "later.txt", n); },
       "written, link, file diary", "NotAFile, link, file diary", "NameTaken, link, file diary"},
  };
  for (const Case& c : cases) {
    for (const auto& [kind, expected] : {std::pair{WriteTarget::FollowLinks, c.followed},
                                         {WriteTarget::OwnName, c.own},
                                         {WriteTarget::NewName, c.fresh}}) {
      SCOPED_TRACE(std::string(c.what) + ", " + expected);
      ScratchFolder dir;
      dir.Write("diary.txt", "diary");
      const std::string name = dir / "TvMovedTo.txt";
      c.make(dir, name);
      const std::string said = WriteNew(name, kind);
      EXPECT_EQ(said + ", " + WhatIs(name) + ", " + WhatIs(dir / "diary.txt"), expected);
      const bool laterMade = fs::exists(dir / "later.txt");
      EXPECT_EQ(laterMade, kind == WriteTarget::FollowLinks && std::string(c.what).ends_with("yet"))
          << "only a user's file is made where a link leads";
    }
  }
}

// A save that fails says why: a full disk, a folder the user may not write.
TEST(AtomicFile, AFailureSaysWhatHappened) {
  ScratchFolder dir;
  const std::string locked = dir / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto denied = testing_support::WithinTimeLimit([&] {
    const testing_support::WithoutReadOverride asAUser;
    return WriteNew(locked + "/notes.txt", WriteTarget::FollowLinks);
  });
  ASSERT_TRUE(denied.has_value());
  EXPECT_EQ(*denied, "Denied");

  const std::string full = dir / "full";
  std::filesystem::create_directory(full);
  const auto noRoom = testing_support::WithinTimeLimit([&] {
    const testing_support::FullDisk disk(full);
    if (!disk.Ready()) return std::string("no disk");
    { std::ofstream(full + "/notes.txt") << "old"; }
    if (!disk.Fill()) return std::string("not filled");
    return WriteNew(full + "/notes.txt", WriteTarget::FollowLinks) + ", " + WhatIs(full + "/notes.txt");
  });
  ASSERT_TRUE(noRoom.has_value());
  if (*noRoom == "no disk") GTEST_SKIP() << "no file system can be mounted here (not root)";
  EXPECT_EQ(*noRoom, "NoRoom, file old") << "the old text is whole";
}

// Marks `folder` append-only (chattr +a: files may be made in it, none
// removed or renamed), or takes the mark away; false where the file system
// or the process's rights refuse it.
bool MarkAppendOnly(const std::string& folder, bool on) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// A save into an append-only folder fails (the rename would remove the
// temporary's name), and leaves nothing behind, not even an empty name:
// over a file, under a new name, and the look of the question before it.
TEST(AtomicFile, AFailedSaveInAnAppendOnlyFolderLeavesNoCopyOfTheText) {
  ScratchFolder dir;
  std::string folder = dir / "kept";
  std::filesystem::create_directory(folder);
  std::unique_ptr<testing_support::MountedDisk> disk;
  if (!MarkAppendOnly(folder, true)) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may mark a folder append-only";
    const std::string mounted = dir / "disk";
    std::filesystem::create_directory(mounted);
    disk = std::make_unique<testing_support::MountedDisk>(mounted, testing_support::MountedDisk::Kind::Ext4);
    if (!disk->Ready()) GTEST_SKIP() << "the test's folder takes no append-only mark, and " << disk->WhyNot();
    folder = mounted + "/kept";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(MarkAppendOnly(folder, true)) << "the ext4 image takes no append-only mark";
  }
  ASSERT_TRUE(MarkAppendOnly(folder, false));
  { std::ofstream(folder + "/notes.txt") << "old"; }
  // With an attribute, the question's look would make a file beside it.
  testing_support::SetAttribute(folder + "/notes.txt", "user.comment", "x");
  ASSERT_TRUE(MarkAppendOnly(folder, true));
  const std::string text = "the notes' own words";
  std::string error;
  // Refused each time before anything is made there: a folder that lets no
  // name go would keep every temporary for good.
  for (int save = 0; save < 3; ++save) {
    EXPECT_FALSE(WriteFileAtomically(LinuxPath{folder + "/notes.txt"}, text, &error));
    EXPECT_FALSE(WriteFileAtomically(LinuxPath{folder + "/new.txt"}, text, &error));
    EXPECT_EQ(AttributesAReplacementLoses(folder + "/notes.txt"), std::vector<std::string>{});
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  EXPECT_TRUE(MarkAppendOnly(folder, false));
  EXPECT_EQ(names, std::vector<std::string>{"notes.txt"}) << "the refused saves left names in the folder";
  EXPECT_EQ(ScratchFolder::Read(folder + "/notes.txt"), "old");
}

// A file is replaced only when the user may write it, as a write into it
// would be allowed: the rename needs the folder alone, so a file its owner
// made read-only, or another user's that only its owner may write, would
// otherwise be replaced all the same. Root may write any, and the file
// stays its owner's. Each case as a user (root without the capability that
// lets it write any file) and, where the test runs as root, as root.
TEST(AtomicFile, AFileIsReplacedOnlyWhenTheUserMayWriteIt) {
  constexpr uid_t kOther = 4321;
  struct Case {
    const char* what;
    bool others;  // another user's file: made only as root
    uid_t uid;    // kOther or the user's own (0: the test's)
    bool ownGroup;
    mode_t mode;
    const char* asUser;  // what the write said, and the file's mode, owner and text
    const char* asRoot;
  };
  const Case cases[] = {
      {"the user's, writable", false, 0, true, 0644, "written, 644, own, new", "written, 644, own, new"},
      {"the user's, for the user alone", false, 0, true, 0600, "written, 600, own, new", "written, 600, own, new"},
      {"the user's, made read-only", false, 0, true, 0444, "Denied, 444, own, old", "written, 444, own, new"},
      {"the user's, read-only for the user alone", false, 0, true, 0400, "Denied, 400, own, old",
       "written, 400, own, new"},
      {"the user's, no rights at all", false, 0, true, 0000, "Denied, 0, own, old", "written, 0, own, new"},
      {"the user's, to write only", false, 0, true, 0200, "written, 200, own, new", "written, 200, own, new"},
      {"another's, read by all", true, kOther, false, 0644, "Denied, 644, other, old", "written, 644, other, new"},
      {"another's, written by all", true, kOther, false, 0666, "written, 666, other, new", "written, 666, other, new"},
      {"another's, written by the user's group", true, kOther, true, 0664, "written, 664, other, new",
       "written, 664, other, new"},
      {"another's, read by the user's group", true, kOther, true, 0644, "Denied, 644, other, old",
       "written, 644, other, new"},
  };
  const bool root = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.others && !root) {
      std::printf("skipped: %s: only root can give a file to another user\n", c.what);
      continue;
    }
    for (const bool asUser : {true, false}) {
      if (!asUser && !root) continue;
      ScratchFolder dir;
      const std::string name = dir.Write("notes.txt", "old");
      ASSERT_EQ(::chown(name.c_str(), c.others ? c.uid : ::geteuid(), c.ownGroup ? ::getegid() : kOther), 0);
      ASSERT_EQ(::chmod(name.c_str(), c.mode), 0);
      const auto answer = testing_support::WithinTimeLimit([&] {
        std::unique_ptr<testing_support::WithoutReadOverride> user;
        if (asUser) user = std::make_unique<testing_support::WithoutReadOverride>();
        return WriteNew(name, WriteTarget::FollowLinks);
      });
      ASSERT_TRUE(answer.has_value());
      struct stat st {};
      ASSERT_EQ(::lstat(name.c_str(), &st), 0);
      char mode[8];
      std::snprintf(mode, sizeof mode, "%o", st.st_mode & 07777);
      const std::string owner = st.st_uid == ::geteuid() ? "own" : st.st_uid == kOther ? "other" : "someone";
      EXPECT_EQ(*answer + ", " + mode + ", " + owner + ", " + ScratchFolder::Read(name), asUser ? c.asUser : c.asRoot)
          << (asUser ? "as a user" : "as root");
      if (!c.ownGroup) {
        EXPECT_EQ(st.st_gid, kOther) << "the group changed";
      }
      for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".tv")) << "a temporary was left behind";
    }
  }
}

// A user's file reached through a link is asked for where it lies: a link
// to a file made read-only leaves both as they were.
TEST(AtomicFile, ALinkToAReadOnlyFileWritesNothing) {
  ScratchFolder dir;
  const std::string kept = dir.Write("elsewhere/notes.txt", "old");
  ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
  std::filesystem::create_symlink(kept, dir / "notes.txt");
  const auto answer = testing_support::WithinTimeLimit([&] {
    const testing_support::WithoutReadOverride asAUser;
    return WriteNew(dir / "notes.txt", WriteTarget::FollowLinks);
  });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer + ", " + WhatIs(dir / "notes.txt") + ", " + WhatIs(kept), "Denied, link, file old");
}

// A file of the user's unsaved text is for the user alone, in a folder any
// user may read and under a mask that lets others read what is made: new,
// or replacing a copy an older run made readable.
TEST(AtomicFile, APrivateFileIsTheUsersAlone) {
  ScratchFolder dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const mode_t mask = ::umask(022);
  for (const mode_t before : {mode_t{0}, mode_t{0644}, mode_t{0666}}) {
    SCOPED_TRACE(before);
    const std::string name = dir / "TvNotes.rcv";
    std::filesystem::remove(name);
    if (before != 0) {
      dir.Write("TvNotes.rcv", "older");
      ASSERT_EQ(::chmod(name.c_str(), before), 0);
    }
    EXPECT_EQ(WriteNew(name, WriteTarget::OwnPrivate), "written");
    struct stat st {};
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ScratchFolder::Read(name), "new");
  }
  ::umask(mask);
}

// Every write sweeps the folder it writes in, whatever it writes there (a
// printout beside the notes, a Save As): a temporary a killed writer left
// goes, one whose writer still runs or that was written a moment ago stays.
TEST(AtomicFile, EveryWriteSweepsTheFolderItWritesIn) {
  ScratchFolder dir;
  const std::string stale = testing_support::StaleTemporary(dir.Path());
  const std::string live = testing_support::TemporaryOf(dir.Path(), ::getppid());
  testing_support::WriteAged(live, 120);
  const std::string fresh = testing_support::TemporaryOf(dir.Path(), testing_support::EndedProcess(), 3);
  testing_support::WriteAged(fresh, 5);
  EXPECT_TRUE(WriteFileAtomically(LinuxPath{dir / "Tavelon-20260102-030405.pdf"}, "%PDF"));
  EXPECT_FALSE(std::filesystem::exists(stale)) << "a cut temporary stayed";
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(fresh));
}
