#include "platform/instancelock.h"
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
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(InstanceLock::LockPath("Tavelon"), "/tmp/Tavelon-" + std::to_string(::getuid()) + ".lock");
  ::setenv("XDG_RUNTIME_DIR", "/run/user/5", 1);
  EXPECT_EQ(InstanceLock::LockPath("a/b"), "/run/user/5/a_b.lock");
}
