#include "platform/slotlock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/scratchfolder.h"
#include "support/secondprocess.h"
#include "support/withoutreadoverride.h"

using platform::SlotLock;
using testing_support::ScratchFolder;
using testing_support::SecondProcess;

// A slot is one claim's at a time, in this process or another; the claim
// goes with its process however it ends.
TEST(SlotLock, ASlotIsOneClaimsUntilItGoesOrItsProcessEnds) {
  ScratchFolder dir;
  const std::string file = dir / "notes.lck";
  EXPECT_FALSE(SlotLock::Held(file, 1)) << "no lock file: nothing is claimed";
  SlotLock first = SlotLock::Claim(file, 1);
  ASSERT_TRUE(first.Holds());
  EXPECT_TRUE(SlotLock::Held(file, 1));
  EXPECT_FALSE(SlotLock::Claim(file, 1).Holds()) << "a second claim of this process";
  SlotLock second = SlotLock::Claim(file, 2);
  EXPECT_TRUE(second.Holds()) << "another slot";
  first.Release();
  EXPECT_FALSE(SlotLock::Held(file, 1));
  EXPECT_TRUE(SlotLock::Held(file, 2));

  SecondProcess other([&](const SecondProcess::Tell& ready) {
    SlotLock theirs = SlotLock::Claim(file, 3);
    if (theirs.Holds()) ready();
    SecondProcess::Hold();
  });
  ASSERT_TRUE(other.Ready());
  EXPECT_TRUE(SlotLock::Held(file, 3));
  EXPECT_FALSE(SlotLock::Claim(file, 3).Holds()) << "another process holds it";
  other.Kill();
  EXPECT_FALSE(SlotLock::Held(file, 3)) << "a killed process holds nothing";
  EXPECT_TRUE(SlotLock::Claim(file, 3).Holds());
}

// No claim is had through anything but a plain file of the user's, and
// nothing else is opened or changed on the way: a link, a pipe (opened, it
// would wait for a writer), a folder; nor in a folder that takes no files.
TEST(SlotLock, OnlyAPlainFileHoldsClaims) {
  ScratchFolder dir;
  const std::string target = dir.Write("users.txt", "the user's own");
  std::filesystem::create_symlink(target, dir / "link.lck");
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.lck");
  ASSERT_EQ(::mkfifo((dir / "pipe.lck").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.lck");
  for (const char* name : {"link.lck", "dangling.lck", "pipe.lck", "folder.lck"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SlotLock::Claim(dir / name, 1).Holds());
    EXPECT_FALSE(SlotLock::Held(dir / name, 1));
  }
  EXPECT_EQ(ScratchFolder::Read(target), "the user's own");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));

  std::filesystem::create_directory(dir / "read-only");
  ::chmod((dir / "read-only").c_str(), 0500);
  {
    testing_support::WithoutReadOverride asUser;
    EXPECT_FALSE(SlotLock::Claim(dir / "read-only/notes.lck", 1).Holds());
  }
  ::chmod((dir / "read-only").c_str(), 0700);
}
