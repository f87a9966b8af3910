#include "platform/desktoprequests.h"
#include "platform/instancelock.h"
#include "support/deadline.h"
#include "support/scopedenv.h"
#include "support/scratchfolder.h"
#include "support/secondprocess.h"
#include "support/specialfiles.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::ScratchFolder;
using testing_support::SecondProcess;

TEST(InstanceLock, SecondStartFindsTheFirst) {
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

TEST(InstanceLock, PerUserPath) {
  testing_support::ScopedEnv env;
  env.Set("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_EQ(InstanceLock::LockPath("Tavelon"), "/tmp/Tavelon-" + std::to_string(::getuid()) + ".lock");
  env.Set("XDG_RUNTIME_DIR", "/run/user/5");
  EXPECT_EQ(InstanceLock::LockPath("a/b"), "/run/user/5/a_b.lock");
}

TEST(InstanceLock, TheHolderIsAskedToComeForward) {
  ScratchFolder dir;
  InstallRaiseSignal();
  InstanceLock first;
  ASSERT_EQ(first.Acquire("Tavelon", dir.Path()), InstanceLockResult::Acquired);
  EXPECT_EQ(ScratchFolder::Read(dir / "Tavelon.lock"), std::to_string(::getpid()) + "\n");
  // A copy of its own process is never signalled.
  EXPECT_FALSE(InstanceLock::SignalHolder("Tavelon", dir.Path()));
  // Another process that finds the lock held asks the holder to come forward.
  TakeRaiseRequest();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(InstanceLock::SignalHolder("Tavelon", dir.Path()) ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(TakeRaiseRequest());
  EXPECT_FALSE(TakeRaiseRequest());
}

TEST(InstanceLock, WhatALockFileMayName) {
  EXPECT_EQ(InstanceLock::HolderOf("1234\n"), 1234);
  EXPECT_EQ(InstanceLock::HolderOf("99"), 99);
  for (const char* bad : {"", "\n", "1", "0", "-5", "12a", " 12", "1234567890", "12\n\n"})
    EXPECT_EQ(InstanceLock::HolderOf(bad), std::nullopt) << bad;
}
