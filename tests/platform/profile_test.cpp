#include "platform/profile.h"
#include "support/deadline.h"
#include "support/mounteddisk.h"
#include "support/scopedenv.h"
#include "support/scratchfolder.h"
#include "support/specialfiles.h"
#include "support/staletemporary.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::ScratchFolder;

namespace {
const std::string kAllBytes = [] {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s + "\r\n[x]=%#";
}();
}

TEST(Profile, ValuesSurviveReopening) {
  ScratchFolder dir;
  const std::string path = dir / "p.profile";
  {
    Profile p(path);
    EXPECT_TRUE(p.WriteInt("Setup", "Name", 2));
    EXPECT_TRUE(p.WriteInt("Setup", "Negative", -5));
    EXPECT_TRUE(p.WriteString("EdData", "Text", kAllBytes));
    EXPECT_TRUE(p.WriteString("EdData", "Empty", ""));
    EXPECT_TRUE(p.WriteBinary("HistFind\\MRUList", "MRUList", std::string("\x01\x00\x02\x00", 4)));
  }
  Profile p(path);
  EXPECT_TRUE(p.LoadProblems().empty());
  EXPECT_EQ(p.GetInt("setup", "NAME", 0), 2);
  EXPECT_EQ(p.GetInt("Setup", "Negative", 0), -5);
  EXPECT_EQ(p.GetString("EdData", "Text", ""), kAllBytes);
  EXPECT_EQ(p.GetString("EdData", "Empty", "default"), "");
  EXPECT_EQ(p.GetBinary("HistFind\\MRUList", "MRUList"), std::string("\x01\x00\x02\x00", 4));
}

// The profile's file is a Linux path: it is saved where it is read from,
// even beside a folder of the same name in another case.
TEST(Profile, SavesWhereItLoads) {
  ScratchFolder dir;
  dir.Write("maker/other.profile", "# profile 1\n");
  const std::string path = dir / "Maker/Program.profile";
  {
    Profile p(path);
    EXPECT_TRUE(p.WriteInt("Setup", "Name", 7)) << p.LastSaveError();
  }
  EXPECT_EQ(Profile(path).GetInt("Setup", "Name", 0), 7);
}

TEST(Profile, MissingOrMistypedValuesGiveTheDefault) {
  Profile p;
  p.WriteString("S", "Number", "12");
  EXPECT_EQ(p.GetInt("S", "Number", 7), 7);
  EXPECT_EQ(p.GetInt("S", "Other", 7), 7);
  EXPECT_EQ(p.GetString("T", "Text", "d"), "d");
  EXPECT_FALSE(p.GetBinary("S", "Number"));
  EXPECT_EQ(p.TypeOf("S", "Number"), ProfileValueType::String);
  EXPECT_FALSE(p.WriteInt("", "key", 1));  // no section, no value
}

TEST(Profile, EnumerateAndDeleteSections) {
  Profile p;
  p.WriteInt("Hist", "a", 1);
  p.WriteInt("Hist\\MRUList", "b", 2);
  p.WriteInt("Hist\\Other\\Deep", "c", 3);
  p.WriteInt("History", "d", 4);
  EXPECT_EQ(p.Sections(), (std::vector<std::string>{"Hist", "Hist\\MRUList", "Hist\\Other\\Deep", "History"}));
  EXPECT_EQ(p.SubSections("HIST"), (std::vector<std::string>{"MRUList", "Other"}));
  EXPECT_EQ(p.Keys("hist"), std::vector<std::string>{"a"});
  EXPECT_TRUE(p.DeleteValue("Hist", "A"));
  EXPECT_FALSE(p.DeleteValue("Hist", "a"));
  EXPECT_TRUE(p.DeleteSection("hist"));
  EXPECT_EQ(p.Sections(), std::vector<std::string>{"History"});  // a longer name is no sub-section
  EXPECT_FALSE(p.DeleteSection("Hist"));
}

// A section copied from another profile holds its values alone, of their
// types; one the other lacks goes; the sections below it and the others
// stay, and the copy is saved as any change is.
TEST(Profile, ASectionCopiedHoldsTheOthersValuesAlone) {
  ScratchFolder dir;
  Profile from, into(dir / "p.profile");
  from.WriteInt("Kept", "A", 1);
  from.WriteString("KEPT", "b", "two");
  from.WriteBinary("Kept", "C", std::string("\0\xFF", 2));
  into.WriteInt("Kept", "Old", 9);
  into.WriteInt("Kept", "a", 7);
  into.WriteInt("Kept\\Below", "x", 1);
  into.WriteInt("Other", "y", 2);
  EXPECT_TRUE(into.CopySection("kept", from));
  EXPECT_EQ(into.Keys("Kept"), (std::vector<std::string>{"A", "b", "C"}));
  EXPECT_EQ(into.GetInt("Kept", "A", 0), 1);
  EXPECT_EQ(into.GetString("Kept", "B", ""), "two");
  EXPECT_EQ(into.GetBinary("Kept", "c"), std::string("\0\xFF", 2));
  EXPECT_EQ(into.GetInt("Kept\\Below", "x", 0), 1);
  EXPECT_EQ(into.GetInt("Other", "y", 0), 2);
  EXPECT_EQ(Profile(dir / "p.profile").Serialize(), into.Serialize());
  EXPECT_TRUE(into.CopySection("Other", from));
  EXPECT_EQ(into.Sections(), (std::vector<std::string>{"Kept", "Kept\\Below"}));
  EXPECT_EQ(Profile(dir / "p.profile").Serialize(), into.Serialize());
}

TEST(Profile, DamagedFileKeepsWhatItCanAndIsKeptAside) {
  ScratchFolder dir;
  const std::string damaged = "[Good]\nA=int:1\nB=int:12x\nC=str:%G1\nD=oops\n[Bad\nE=bin:ABC\n[Also]\nF=str:ok\n";
  const std::string path = dir.Write("p.profile", damaged);
  Profile p(path);
  EXPECT_EQ(p.LoadProblems().size(), 5u);
  EXPECT_EQ(p.LoadProblems()[0], "line 3: malformed value");
  EXPECT_EQ(p.GetInt("Good", "A", 0), 1);
  EXPECT_EQ(p.GetString("Also", "F", ""), "ok");
  EXPECT_TRUE(p.WriteInt("Good", "A", 2));
  EXPECT_EQ(ScratchFolder::Read(path + ".bad"), damaged);
  EXPECT_TRUE(Profile(path).LoadProblems().empty());
  // Damaged again in a later run: the first copy stays, the second takes a
  // name of its own.
  dir.Write("p.profile", "broken again\n");
  EXPECT_TRUE(Profile(path).WriteInt("Good", "A", 3));
  EXPECT_EQ(ScratchFolder::Read(path + ".bad"), damaged);
  EXPECT_EQ(ScratchFolder::Read(path + ".2.bad"), "broken again\n");
}

TEST(Profile, BatchSavesOnce) {
  ScratchFolder dir;
  const std::string path = dir / "p.profile";
  Profile p(path);
  {
    Profile::Batch batch(p);
    p.WriteInt("S", "a", 1);
    p.WriteInt("S", "b", 2);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(Profile(path).GetInt("S", "b", 0), 2);
}

// Each save replaces the file (a synced write): a value written back as it
// stands leaves the file alone, a changed one, or one of another type,
// replaces it.
TEST(Profile, AValueWrittenBackAsItStandsLeavesTheFileAlone) {
  ScratchFolder dir;
  const std::string path = dir / "p.profile";
  Profile p(path);
  ASSERT_TRUE(p.WriteInt("S", "n", 5));
  ASSERT_TRUE(p.WriteString("S", "t", "text"));
  ASSERT_TRUE(p.WriteBinary("S", "b", std::string("\x01\x00", 2)));
  // A line the profile never writes: gone once the file is replaced.
  std::ofstream(path, std::ios::app) << "# kept\n";
  auto kept = [&] {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {}).find("# kept") != std::string::npos;
  };
  ASSERT_TRUE(kept());
  EXPECT_TRUE(p.WriteInt("s", "N", 5));
  EXPECT_TRUE(p.WriteString("S", "t", "text"));
  EXPECT_TRUE(p.WriteBinary("S", "b", std::string("\x01\x00", 2)));
  EXPECT_TRUE(kept());
  EXPECT_TRUE(p.WriteString("S", "n", "5"));  // the same number as another type
  EXPECT_FALSE(kept());
  EXPECT_EQ(Profile(path).GetString("S", "n", ""), "5");
  EXPECT_EQ(Profile(path).GetString("S", "t", ""), "text");
}

// A save in the background returns while the disk does not answer (an
// ext4 disk frozen: every write there waits), and is on disk once it does.
TEST(Profile, ABackgroundSaveReturnsWhileTheDiskHangsAndIsWrittenOnceItAnswers) {
  using namespace std::chrono_literals;
  ScratchFolder dir;
  const std::string disk = dir / "disk";
  std::filesystem::create_directories(disk);
  testing_support::MountedDisk mounted(disk, testing_support::MountedDisk::Kind::Ext4);
  if (!mounted.Ready()) GTEST_SKIP() << mounted.WhyNot();
  const std::string path = disk + "/p.profile";
  Profile p(path);
  ASSERT_TRUE(p.WriteInt("S", "n", 1));
  ASSERT_TRUE(mounted.Freeze(10s)) << "the disk cannot be frozen";
  {
    Profile::Batch batch(p, Profile::Saving::InBackground);
    p.WriteInt("S", "n", 2);
  }
  EXPECT_EQ(Profile(path, Profile::Access::ReadOnly).GetInt("S", "n", 0), 1) << "written on a frozen disk";
  EXPECT_TRUE(mounted.Thaw()) << "the save waited for the disk";
  EXPECT_EQ(p.LastSaveError(), "") << "the question waits for the save under way";
  EXPECT_EQ(Profile(path, Profile::Access::ReadOnly).GetInt("S", "n", 0), 2);
}

// A background save that fails is told by the profile once it ended, and a
// value written again as it stands saves again: the file does not hold it.
TEST(Profile, ABackgroundSaveThatFailsIsToldAndDoneAgain) {
  ScratchFolder dir;
  const std::string path = dir / "p.profile";
  Profile p(path);
  ASSERT_TRUE(p.WriteInt("S", "n", 1));
  std::filesystem::remove(path);
  std::filesystem::create_directories(path);
  {
    Profile::Batch batch(p, Profile::Saving::InBackground);
    p.WriteInt("S", "n", 2);
  }
  EXPECT_FALSE(p.LastSaveError().empty());
  std::filesystem::remove(path);
  EXPECT_TRUE(p.WriteInt("S", "n", 2));
  EXPECT_EQ(p.LastSaveError(), "");
  EXPECT_EQ(Profile(path).GetInt("S", "n", 0), 2);
}

TEST(Profile, LivesUnderTheXdgConfigFolder) {
  ScratchFolder dir;
  testing_support::ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", dir.Path());
  EXPECT_EQ(Profile::DefaultPath("Zendar", "Tavelon"), dir.Path() + "/Zendar/Tavelon.profile");
  env.Set("XDG_CONFIG_HOME", "relative/ignored");
  env.Set("HOME", dir.Path());
  EXPECT_EQ(Profile::DefaultPath("Zendar", "Tavelon"), dir.Path() + "/.config/Zendar/Tavelon.profile");
  env.Set("XDG_CONFIG_HOME", std::nullopt);

  // The program's profile lives in memory until its key is set.
  EXPECT_TRUE(AppProfile().Path().empty());
  SetRegistryKey("Zendar", "Tavelon").WriteInt("Setup", "x", 1);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/.config/Zendar/Tavelon.profile"));
  SetAppProfile(nullptr);
  EXPECT_TRUE(AppProfile().Path().empty());
}

// A program killed while it saves leaves the old or the new profile whole,
// never an empty or cut file, and it replaces the old one rather than
// writing over it: a reader that already has the old profile open still
// reads all of it. (A writer that truncates and rewrites in place fails the
// second check at the first save, in every round.)
TEST(Profile, SurvivesAKillInTheMiddleOfAWrite) {
  ScratchFolder dir;
  const std::string path = dir / "p.profile";
  const std::string big(100000, 'x');
  for (int round = 0; round < 10; ++round) {
    {
      Profile old(path);
      Profile::Batch batch(old);
      old.WriteInt("S", "Round", 0);
      old.WriteString("S", "Text", "");
      old.WriteInt("S", "Check", 0);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(before.empty());
    const int held = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    int saved[2];
    ASSERT_EQ(::pipe(saved), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Profile p(path);
      for (int i = 1;; ++i) {
        {
          Profile::Batch batch(p);
          p.WriteInt("S", "Round", i);
          p.WriteString("S", "Text", big.substr(0, static_cast<size_t>(i % 7) * 10000));
          p.WriteInt("S", "Check", i);
        }
        if (i == 1 && ::write(saved[1], "s", 1) != 1) ::_exit(1);
      }
    }
    char c = 0;
    ASSERT_EQ(::read(saved[0], &c, 1), 1);  // a whole save is done; the kill lands in a later one
    ::usleep(static_cast<useconds_t>(round * 700));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(saved[0]);
    ::close(saved[1]);

    Profile p(path);
    EXPECT_TRUE(p.LoadProblems().empty()) << "round " << round << ": " << p.LoadProblems().front();
    const int i = p.GetInt("S", "Round", -1);
    EXPECT_GE(i, 0) << "round " << round << ": the profile lost its values";
    EXPECT_EQ(p.GetInt("S", "Check", -1), i);
    EXPECT_EQ(p.GetString("S", "Text", "?").size(), static_cast<size_t>(std::max(i, 0) % 7) * 10000);

    std::string seen(before.size() + 1, '\0');
    const ssize_t n = ::pread(held, seen.data(), seen.size(), 0);
    ::close(held);
    seen.resize(n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_EQ(seen, before) << "round " << round << ": the old profile was written over";
  }
}

// What killed saves left beside the profile goes when the profile opens; a
// temporary still being written stays.
TEST(Profile, OpeningSweepsTemporariesOfKilledSaves) {
  ScratchFolder dir;
  const std::string path = dir / "p.profile";
  const std::string stale = testing_support::StaleTemporary(dir.Path());
  const std::string fresh = testing_support::TemporaryOf(dir.Path(), ::getppid());
  testing_support::WriteAged(fresh, 120);
  Profile p(path);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(fresh));
}

// A profile the user keeps elsewhere through a link (a dotfiles folder) is
// replaced where the link leads, as editors do; the link stays a link.
TEST(Profile, ALinkToTheProfileStaysALink) {
  ScratchFolder dir;
  const std::string kept = dir.Write("dotfiles/tavelon.profile", "# profile 1\n\n[Setup]\nName=int:1\n");
  const std::string relative = dir.Write("dotfiles/relative.profile", "");
  std::filesystem::create_directories(dir / "config");
  struct Case {
    std::string link, target, points;
  };
  for (const Case& c :
       {Case{dir / "config/absolute.profile", kept, kept},
        Case{dir / "config/relative.profile", relative, "../dotfiles/relative.profile"},
        Case{dir / "config/dangling.profile", dir / "dotfiles/new.profile", "../dotfiles/new.profile"}}) {
    SCOPED_TRACE(c.link);
    std::filesystem::create_symlink(c.points, c.link);
    Profile p(c.link);
    ASSERT_TRUE(p.WriteInt("Setup", "Saved", 7)) << p.LastSaveError();
    EXPECT_TRUE(std::filesystem::is_symlink(c.link));
    EXPECT_EQ(Profile(c.target).GetInt("Setup", "Saved", 0), 7);
    EXPECT_EQ(Profile(c.link).GetInt("Setup", "Saved", 0), 7);
  }
  EXPECT_EQ(Profile(kept).GetInt("Setup", "Name", 0), 1);
  // Links in a circle lead nowhere: nothing is written, and the save says so.
  std::filesystem::create_symlink("loop.b", dir / "config/loop.a");
  std::filesystem::create_symlink("loop.a", dir / "config/loop.b");
  Profile loop(dir / "config/loop.a");
  EXPECT_FALSE(loop.WriteInt("Setup", "Saved", 1));
  EXPECT_FALSE(loop.LastSaveError().empty());
  EXPECT_FALSE(loop.CanSave());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "config/loop.a"));
}

// A file the program keeps beside the profile under a name of its own is
// nobody else's: a link planted under that name (to a file of the user's,
// one of comments only, which reads as a profile; to a name not there yet;
// in a circle) is neither read nor written through, nor is anything made
// where it leads. The profile lives in memory and says it cannot be saved.
// A link planted after it was opened fails the save and stays a link.
TEST(Profile, AProgramsOwnNameRefusesALinkPlantedThere) {
  ScratchFolder dir;
  namespace fs = std::filesystem;
  const std::string mine = dir.Write("mine.conf", "# my settings\n# keep these\n");
  struct Case {
    const char* name;
    std::string points;
  };
  fs::create_symlink("circle.kept", dir / "circle.kept");
  for (const Case& c : {Case{"mine.kept", mine}, Case{"dangling.kept", dir / "new.conf"}, Case{"circle.kept", {}}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    if (!c.points.empty()) fs::create_symlink(c.points, path);
    Profile p(path, Profile::Access::ReadWrite, Profile::Name::ProgramsOwn);
    EXPECT_FALSE(p.CanSave());
    EXPECT_FALSE(p.WriteInt("Recovered", "TvNotes.rcv Format", 4097));
    EXPECT_EQ(p.GetInt("Recovered", "TvNotes.rcv Format", 0), 4097) << "kept in memory";
    EXPECT_TRUE(fs::is_symlink(path));
  }
  EXPECT_EQ(ScratchFolder::Read(mine), "# my settings\n# keep these\n");
  EXPECT_FALSE(fs::exists(dir / "new.conf"));
  EXPECT_FALSE(fs::exists(dir / "mine.conf.bad"));
  EXPECT_FALSE(fs::exists(dir / "mine.kept.bad"));

  // Its own file is read and written; a link put in its place later fails
  // the save, and what it leads to is left as it was.
  const std::string own = dir / "own.kept";
  Profile p(own, Profile::Access::ReadWrite, Profile::Name::ProgramsOwn);
  ASSERT_TRUE(p.WriteInt("Recovered", "n", 1)) << p.LastSaveError();
  EXPECT_EQ(Profile(own, Profile::Access::ReadOnly, Profile::Name::ProgramsOwn).GetInt("Recovered", "n", 0), 1);
  fs::remove(own);
  fs::create_symlink(mine, own);
  EXPECT_FALSE(p.WriteInt("Recovered", "n", 2));
  EXPECT_TRUE(fs::is_symlink(own));
  EXPECT_EQ(ScratchFolder::Read(mine), "# my settings\n# keep these\n");
}

// A read-only profile reads the user's values and writes nothing, nor
// sweeps or keeps a damaged copy beside the file.
TEST(Profile, AReadOnlyProfileLeavesItsFolderAlone) {
  ScratchFolder dir;
  const std::string text = "# profile 1\n\n[Setup]\nName=int:2\nbroken line\n";
  const std::string path = dir.Write("p.profile", text);
  const std::string stale = testing_support::StaleTemporary(dir.Path());
  Profile p(path, Profile::Access::ReadOnly);
  EXPECT_EQ(p.GetInt("Setup", "Name", 0), 2);
  EXPECT_TRUE(p.WriteInt("Setup", "Name", 3));
  EXPECT_EQ(p.GetInt("Setup", "Name", 0), 3);
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(p.CanSave());
  EXPECT_EQ(ScratchFolder::Read(path), text);
  EXPECT_TRUE(std::filesystem::exists(stale));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 2u);
}

// Whether the profile can be saved is known before anything is lost: a
// folder that cannot be made, an unreadable file left alone, no home.
TEST(Profile, SavingThatCannotWorkIsKnownAtOnce) {
  ScratchFolder dir;
  EXPECT_TRUE(Profile(dir / "new/folder/p.profile").CanSave());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "new/folder"));
  const std::string below = dir.Write("plain", "x") + "/Zendar/p.profile";
  Profile blocked(below);
  EXPECT_FALSE(blocked.CanSave());
  EXPECT_FALSE(blocked.WriteInt("Setup", "Name", 1));
  std::filesystem::create_directories(dir / "folder.profile");
  EXPECT_FALSE(Profile(dir / "folder.profile").CanSave());
  Profile homeless{std::string()};
  EXPECT_FALSE(homeless.CanSave());
  EXPECT_FALSE(homeless.WriteInt("Setup", "Name", 1));
  EXPECT_TRUE(Profile().CanSave());
}

// A profile file that is a pipe, a device or far larger than any profile
// stops no start: it is refused at once, read in no part, never written
// over, and the profile says it cannot be saved (the start tells the user).
// A profile that became such a thing after it was read is not replaced.
TEST(Profile, APipeADeviceOrAHugeFileIsRefusedAndLeftAsItIs) {
  ScratchFolder dir;
  namespace fs = std::filesystem;
  ASSERT_TRUE(testing_support::MakePipe(dir / "pipe.profile"));
  dir.Write("huge.profile", "# profile 1\n");
  fs::resize_file(dir / "huge.profile", 2ull << 30);
  std::vector<std::string> names = {"pipe.profile", "huge.profile"};
  const std::string zero = testing_support::DeviceToLinkTo(dir / "zero node", "/dev/zero");
  if (!zero.empty()) {
    fs::create_symlink(zero, dir / "zero.profile");
    names.push_back("zero.profile");
  } else {
    std::printf("no device node here, nor a /dev/zero that is one: the link to a device is left out\n");
  }
  if (testing_support::MakeZeroDevice(dir / "device.profile")) names.push_back("device.profile");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string path = dir / name;
    const auto answer = testing_support::WithinTimeLimit([&] {
      Profile p(path);
      return std::to_string(p.LoadProblems().size()) + (p.CanSave() ? " can save" : " cannot save") +
             (p.WriteInt("Setup", "Name", 1) ? " written" : " not written");
    });
    ASSERT_TRUE(answer.has_value()) << "the profile's read waited, or did not end";
    EXPECT_EQ(*answer, "1 cannot save not written");
  }
  EXPECT_TRUE(testing_support::IsPipe(dir / "pipe.profile"));
  EXPECT_EQ(fs::file_size(dir / "huge.profile"), 2ull << 30);

  // Read as a file, then a pipe in its place: the save fails, the pipe stays.
  const std::string path = dir.Write("later.profile", "# profile 1\n");
  Profile p(path);
  fs::remove(path);
  ASSERT_TRUE(testing_support::MakePipe(path));
  EXPECT_FALSE(p.WriteInt("Setup", "Name", 1));
  EXPECT_TRUE(testing_support::IsPipe(path));
}
