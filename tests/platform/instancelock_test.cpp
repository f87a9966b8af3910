#include "platform/desktoprequests.h"
#include "platform/instancelock.h"
#include "support/scopedenv.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::ScratchFolder;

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

TEST(InstanceLock, LinksAreNotFollowed) {
  ScratchFolder dir;
  const std::string target = dir.Write("victim", "keep");
  std::filesystem::create_symlink(target, dir / "Tavelon.lock");
  InstanceLock lock;
  EXPECT_EQ(lock.Acquire("Tavelon", dir.Path()), InstanceLockResult::Unavailable);
  EXPECT_EQ(ScratchFolder::Read(target), "keep");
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
