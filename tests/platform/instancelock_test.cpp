#include "platform/desktoprequests.h"
#include "platform/instancelock.h"
#include "support/deadline.h"
#include "support/scopedenv.h"
#include "support/scratchfolder.h"
#include "support/secondprocess.h"
#include "support/specialfiles.h"
#include "support/withoutreadoverride.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::ScratchFolder;
using testing_support::SecondProcess;

namespace {

// A runtime folder of the test's own for the locks not beside a profile,
// so that none is left in the user's.
struct OwnRuntimeFolder {
  OwnRuntimeFolder() { env.Set("XDG_RUNTIME_DIR", folder.Path()); }
  ScratchFolder folder;
  testing_support::ScopedEnv env;
};

}  // namespace

TEST(InstanceLock, SecondStartFindsTheFirst) {
  OwnRuntimeFolder runtime;
  ScratchFolder dir;
  InstanceLock first, second;
  EXPECT_EQ(first.Acquire("Tavelon", dir.Path()), InstanceLockResult::Acquired);
  EXPECT_EQ(second.Acquire("Tavelon", dir.Path()), InstanceLockResult::AlreadyRunning);
  EXPECT_EQ(second.Acquire("Other", dir.Path()), InstanceLockResult::Acquired);

  // Another process sees it too.
  const pid_t child = ::fork();
  if (child == 0) {
    InstanceLock lock;
    ::_exit(lock.Acquire("Tavelon", dir.Path()) == InstanceLockResult::AlreadyRunning ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  first.Release();
  EXPECT_EQ(second.Acquire("Tavelon", dir.Path()), InstanceLockResult::Acquired);
}

// Whatever has the lock's name that is not a lock file this user's copies
// made (a link, symbolic or hard, to a file of the user's; a pipe; another
// user's file) is never written in: the name is taken over by a fresh lock
// file, the file it led to stays as it was, and the lock works as ever.
TEST(InstanceLock, ANameThatIsNoLockFileOfTheUsersIsReplacedNeverWrittenIn) {
  struct Case {
    const char* what;
    std::function<bool(const ScratchFolder&, const std::string& name)> make;  // false: cannot be made here
  };
  namespace fs = std::filesystem;
  const Case cases[] = {
      {"a symbolic link to a file of the user's",
       [](const ScratchFolder& d, const std::string& n) {
         fs::create_symlink(d / "victim.txt", n);
         return true;
       }},
      {"a hard link to a file of the user's",
       [](const ScratchFolder& d, const std::string& n) { return ::link((d / "victim.txt").c_str(), n.c_str()) == 0; }},
      {"a symbolic link to where no file is yet",
       [](const ScratchFolder& d, const std::string& n) {
         fs::create_symlink(d / "later.txt", n);
         return true;
       }},
      {"a pipe", [](const ScratchFolder&, const std::string& n) { return testing_support::MakePipe(n); }},
      {"another user's file",
       [](const ScratchFolder& d, const std::string& n) {
         d.Write("Tavelon.lock", "4321\n");
         return ::chown(n.c_str(), 4321, 4321) == 0;
       }},
  };
  OwnRuntimeFolder runtime;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const std::string victim = dir.Write("victim.txt", "the user's own words");
    const std::string name = dir / "Tavelon.lock";
    if (!c.make(dir, name)) {
      std::printf("skipped: %s cannot be made here (not root)\n", c.what);
      continue;
    }
    const auto answer = testing_support::WithinTimeLimit([&] {
      InstanceLock lock;
      if (lock.Acquire("Tavelon", dir.Path()) != InstanceLockResult::Acquired) return std::string("not acquired");
      // A second start meets the lock.
      InstanceLock second;
      if (second.Acquire("Tavelon", dir.Path()) != InstanceLockResult::AlreadyRunning) return std::string("no lock");
      const std::string text = ScratchFolder::Read(name);
      return text == std::to_string(::getpid()) + "\n" ? std::string("its process number") : text;
    });
    ASSERT_TRUE(answer.has_value()) << "the start waited, or did not end";
    EXPECT_EQ(*answer, "its process number");
    EXPECT_EQ(ScratchFolder::Read(victim), "the user's own words");
    EXPECT_FALSE(fs::exists(dir / "later.txt")) << "a file was made where the link led";
    struct stat st {};
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0600);
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      const std::string leaf = entry.path().filename().string();
      EXPECT_TRUE(leaf == "victim.txt" || leaf == "Tavelon.lock") << "left behind: " << leaf;
    }
  }
}

// A running copy's lock that someone linked to from another name is still
// that copy's: a start finds it held and writes nothing.
TEST(InstanceLock, ARunningCopysLockLinkedToElsewhereIsStillHeld) {
  OwnRuntimeFolder runtime;
  ScratchFolder dir;
  SecondProcess running([&](const SecondProcess::Tell& ready) {
    InstanceLock lock;
    if (lock.Acquire("Tavelon", dir.Path()) != InstanceLockResult::Acquired) ::_exit(4);
    ready();
    SecondProcess::Hold();
  });
  ASSERT_TRUE(running.Ready());
  const std::string held = ScratchFolder::Read(dir / "Tavelon.lock");
  ASSERT_EQ(::link((dir / "Tavelon.lock").c_str(), (dir / "linked.lock").c_str()), 0);
  InstanceLock lock;
  EXPECT_EQ(lock.Acquire("Tavelon", dir.Path()), InstanceLockResult::AlreadyRunning);
  EXPECT_EQ(ScratchFolder::Read(dir / "Tavelon.lock"), held);
  running.Kill();
  // Once the copy is gone the name is taken over; the other name keeps its text.
  EXPECT_EQ(lock.Acquire("Tavelon", dir.Path()), InstanceLockResult::Acquired);
  EXPECT_EQ(ScratchFolder::Read(dir / "linked.lock"), held);
  EXPECT_EQ(ScratchFolder::Read(dir / "Tavelon.lock"), std::to_string(::getpid()) + "\n");
}

// Where nothing can be locked beside the profile (a folder has the lock's
// name, the profile's folder is read-only), the lock of the runtime folder
// keeps the runs of one profile apart all the same, while another profile's
// runs go on; a start once the name is free again still finds the first.
// Where nothing can be locked there either, the start cannot tell, and
// says where it tried.
TEST(InstanceLock, WhereNothingCanBeLockedBesideTheProfileTheRuntimeFolderKeepsOneRun) {
  struct Case {
    const char* what;
    std::function<void(const std::string&folder)> block, unblock;
  };
  const Case cases[] = {
      {"a folder at the lock's name",
       [](const std::string& f) { std::filesystem::create_directory(f + "/Tavelon.lock"); },
       [](const std::string& f) { std::filesystem::remove(f + "/Tavelon.lock"); }},
      {"a read-only profile folder", [](const std::string& f) { ::chmod(f.c_str(), 0555); },
       [](const std::string& f) { ::chmod(f.c_str(), 0700); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnRuntimeFolder runtime;
    ScratchFolder home;
    const std::string mine = home / "mine", theirs = home / "theirs";
    std::filesystem::create_directories(mine);
    std::filesystem::create_directories(theirs);
    c.block(mine);
    c.block(theirs);
    // As a user: root writes in a read-only folder.
    const testing_support::WithoutReadOverride asAUser;
    InstanceLock first, second, other;
    ASSERT_EQ(first.Acquire("Tavelon", mine), InstanceLockResult::Acquired);
    EXPECT_FALSE(std::filesystem::is_regular_file(mine + "/Tavelon.lock"));
    EXPECT_EQ(second.Acquire("Tavelon", mine), InstanceLockResult::AlreadyRunning);
    EXPECT_EQ(other.Acquire("Tavelon", theirs), InstanceLockResult::Acquired) << "two profiles share one lock";
    c.unblock(mine);
    EXPECT_EQ(second.Acquire("Tavelon", mine), InstanceLockResult::AlreadyRunning);
    first.Release();
    EXPECT_EQ(second.Acquire("Tavelon", mine), InstanceLockResult::Acquired);
    EXPECT_TRUE(second.Trouble().empty());
  }

  // Nothing beside the profile nor in the runtime folder.
  OwnRuntimeFolder runtime;
  ScratchFolder home;
  std::filesystem::create_directory(home / "Tavelon.lock");
  const std::vector<std::string> paths = InstanceLock::LockPaths("Tavelon", home.Path());
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], home / "Tavelon.lock");
  EXPECT_EQ(std::filesystem::path(paths[1]).parent_path(), runtime.folder.Path());
  std::filesystem::create_directory(paths[1]);
  InstanceLock lock;
  EXPECT_EQ(lock.Acquire("Tavelon", home.Path()), InstanceLockResult::Unavailable);
  EXPECT_NE(lock.Trouble().find(paths[0] + ": "), std::string::npos) << lock.Trouble();
  EXPECT_NE(lock.Trouble().find(paths[1] + ": "), std::string::npos) << lock.Trouble();
}

// Runs given different runtime folders, or one given none (su, a job run
// later), still meet where the lock beside the profile cannot be had as it
// stands: a folder at its name (the lock in the state folder is theirs
// whatever the runtime folder), or the user's own lock file with its
// rights taken away, before the first run or while it runs: it is the
// user's, given its rights back, and a running copy's lock in it is still
// found.
TEST(InstanceLock, RunsGivenAnotherRuntimeFolderOrNoneStillMeet) {
  struct Case {
    const char* what;
    std::function<void(const std::string&lock)> before, during;
    bool stateFolder;  // the lock in the state folder given; else beside the profile alone can tell
  };
  const auto none = [](const std::string&) {};
  const auto noRights = [](const std::string& lock) {
    if (!std::filesystem::exists(lock)) std::ofstream(lock).close();
    ASSERT_EQ(::chmod(lock.c_str(), 0), 0);
  };
  const Case cases[] = {
      {"a folder at the lock's name", [](const std::string& l) { std::filesystem::create_directory(l); }, none, true},
      {"the user's lock file without its rights", noRights, none, false},
      {"the running copy's lock file, its rights taken since", none, noRights, false},
  };
  // A run given no runtime folder finds the session's, where there is one:
  // no lock of the test's goes there.
  const std::string session = "/run/user/" + std::to_string(::getuid());
  const bool noSession = !std::filesystem::exists(session);
  for (const Case& c : cases)
    for (const bool secondHasNone : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (secondHasNone ? ", the second run given no runtime folder" : ""));
      if (secondHasNone && !noSession) {
        std::printf("skipped: the session's runtime folder %s is there\n", session.c_str());
        continue;
      }
      testing_support::ScopedEnv env;
      ScratchFolder home;
      const std::string profile = home / "config", state = home / "state", runtime = home / "runtime",
                        another = home / "another", lock = profile + "/Tavelon.lock";
      for (const std::string& folder : {profile, runtime, another}) std::filesystem::create_directories(folder);
      const std::string fallback = c.stateFolder ? state : std::string();
      // As a user: root opens a file whatever its rights.
      const testing_support::WithoutReadOverride asAUser;
      c.before(lock);
      env.Set("XDG_RUNTIME_DIR", runtime);
      InstanceLock first, second;
      ASSERT_EQ(first.Acquire("Tavelon", profile, fallback), InstanceLockResult::Acquired) << first.Trouble();
      c.during(lock);
      env.Set("XDG_RUNTIME_DIR", secondHasNone ? std::nullopt : std::optional<std::string>(another));
      EXPECT_EQ(second.Acquire("Tavelon", profile, fallback), InstanceLockResult::AlreadyRunning);
      if (!std::filesystem::is_directory(lock)) {
        struct stat st {};
        ASSERT_EQ(::stat(lock.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "the lock file's rights were not given back";
        EXPECT_EQ(ScratchFolder::Read(lock), std::to_string(::getpid()) + "\n");
      }
      first.Release();
      EXPECT_EQ(second.Acquire("Tavelon", profile, fallback), InstanceLockResult::Acquired) << second.Trouble();
    }
}

// The runtime folder holds a lock only when it is the user's alone: in one
// others may write, another user could take the lock's name first.
TEST(InstanceLock, TheRuntimeFolderIsTheUsersAlone) {
  testing_support::ScopedEnv env;
  ScratchFolder dir;
  const std::string fallback = dir / "state/Tavelon";
  // Where the variable names none, the session's folder, when it is one.
  const std::string session = "/run/user/" + std::to_string(::getuid());
  struct stat st {};
  const bool sessionUsable =
      ::stat(session.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 022) == 0;
  const std::string unset = sessionUsable ? session : fallback;
  struct Case {
    const char* what;
    const char* folder;  // below dir; null: the variable unset
    mode_t mode;
    uid_t owner;  // 0: the test's
    bool taken;
  };
  const Case cases[] = {
      {"the user's alone", "runtime", 0700, 0, true},      {"read by others", "runtime", 0755, 0, true},
      {"written by the group", "runtime", 0770, 0, false}, {"written by all", "runtime", 01777, 0, false},
      {"another user's", "runtime", 0700, 4321, false},    {"unset", nullptr, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.folder) {
      const std::string folder = dir / c.folder;
      std::filesystem::create_directories(folder);
      ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
      if (c.owner != 0 && ::chown(folder.c_str(), c.owner, c.owner) != 0) {
        std::printf("skipped: %s: only root can give a folder to another user\n", c.what);
        continue;
      }
      env.Set("XDG_RUNTIME_DIR", folder);
      EXPECT_EQ(InstanceLock::RuntimeFolder(fallback), c.taken ? folder : unset);
      std::filesystem::remove_all(folder);
    } else {
      env.Set("XDG_RUNTIME_DIR", std::nullopt);
      EXPECT_EQ(InstanceLock::RuntimeFolder(fallback), unset);
    }
  }
  env.Set("XDG_RUNTIME_DIR", "relative/runtime");
  EXPECT_EQ(InstanceLock::RuntimeFolder(fallback), unset);
  if (!sessionUsable) {
    // The fallback is made for the user alone; one others may write is none.
    EXPECT_EQ(::stat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::chmod(fallback.c_str(), 0777), 0);
    EXPECT_EQ(InstanceLock::RuntimeFolder(fallback), "");
    EXPECT_EQ(InstanceLock::LockPaths("Tavelon"), std::vector<std::string>{});
  }
  env.Set("XDG_RUNTIME_DIR", dir.Path());
  EXPECT_EQ(InstanceLock::LockPaths("a/b"), std::vector<std::string>{dir / "a_b.lock"});
}

// The holder is asked wherever its lock is: beside the profile, in the
// runtime folder alone (a folder has the name beside the profile), and
// there too when a pipe was put at the name beside the profile since,
// which the start never waits on.
TEST(InstanceLock, TheHolderIsAskedToComeForward) {
  InstallRaiseSignal();
  for (const char* where : {"beside the profile", "in the runtime folder alone", "past a pipe"}) {
    SCOPED_TRACE(where);
    const std::string_view at = where;
    OwnRuntimeFolder runtime;
    ScratchFolder dir;
    if (at != "beside the profile") std::filesystem::create_directory(dir / "Tavelon.lock");
    InstanceLock first;
    ASSERT_EQ(first.Acquire("Tavelon", dir.Path()), InstanceLockResult::Acquired);
    if (at == "beside the profile") {
      EXPECT_EQ(ScratchFolder::Read(dir / "Tavelon.lock"), std::to_string(::getpid()) + "\n");
    }
    if (at == "past a pipe") {
      std::filesystem::remove(dir / "Tavelon.lock");
      ASSERT_TRUE(testing_support::MakePipe(dir / "Tavelon.lock"));
    }
    // A copy of its own process is never signalled.
    EXPECT_FALSE(InstanceLock::SignalHolder("Tavelon", dir.Path()));
    // Another process that finds the lock held asks the holder to come
    // forward (the time limit's child is one).
    TakeRaiseRequest();
    const auto asked = testing_support::WithinTimeLimit(
        [&] { return std::string(InstanceLock::SignalHolder("Tavelon", dir.Path()) ? "asked" : "not asked"); });
    ASSERT_TRUE(asked.has_value()) << "the second start waited";
    EXPECT_EQ(*asked, "asked");
    EXPECT_TRUE(TakeRaiseRequest());
    EXPECT_FALSE(TakeRaiseRequest());
  }
}

TEST(InstanceLock, WhatALockFileMayName) {
  EXPECT_EQ(InstanceLock::HolderOf("1234\n"), 1234);
  EXPECT_EQ(InstanceLock::HolderOf("99"), 99);
  for (const char* bad : {"", "\n", "1", "0", "-5", "12a", " 12", "1234567890", "12\n\n"})
    EXPECT_EQ(InstanceLock::HolderOf(bad), std::nullopt) << bad;
}
