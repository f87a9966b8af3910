/*
 * Checks how mount table text becomes volumes with drive letters, first on a fixed table with
 * labels supplied by hand, then on the mounts of the machine the test runs on. The second test can
 * assert only what holds on differing machines: the root comes first, as C.
 */
#include "platform/filename.h"
#include "platform/volumes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Volumes, MountTableBecomesDrives) {
  const std::string table =
      "21 27 0:20 / /proc rw - proc proc rw\n"
      "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
      "60 27 11:0 / /media/user/TAVELON ro shared:1 - iso9660 /dev/sr0 ro\n"
      "61 27 8:17 / /mnt/My\\040Stick rw - vfat /dev/sdb1 rw\n"
      "62 27 0:50 / /home/user/net rw - nfs4 server:/export rw\n"
      "63 27 0:51 / /run/user/1000 rw - tmpfs tmpfs rw\n"
      "garbage line\n"
      "64 27 8:2 / /data rw - ext4 /dev/sda2 rw\n";
  // Six of the eight lines remain: /proc and the garbage line give nothing. Letters follow table
  // order from C, \040 becomes a space, and a folder without a supplied label takes its last part,
  // as net does.
  auto volumes = ParseMountInfo(table, {{"/dev/sr0", "Tavelon"}, {"/dev/sda2", "Store House"}});
  ASSERT_EQ(volumes.size(), 6u);
  struct Expect {
    const char* folder;
    const char* label;
    VolumeKind kind;
    char drive;
  } expected[] = {
      {"/", "", VolumeKind::Fixed, 'C'},
      {"/media/user/TAVELON", "Tavelon", VolumeKind::CdRom, 'D'},
      {"/mnt/My Stick", "My Stick", VolumeKind::Removable, 'E'},
      {"/home/user/net", "net", VolumeKind::Remote, 'F'},
      {"/run/user/1000", "1000", VolumeKind::RamDisk, 'G'},
      {"/data", "Store House", VolumeKind::Fixed, 'H'},
  };
  for (size_t i = 0; i < volumes.size(); ++i) {
    EXPECT_EQ(volumes[i].mountFolder, expected[i].folder);
    EXPECT_EQ(volumes[i].label, expected[i].label) << i;
    EXPECT_EQ(volumes[i].kind, expected[i].kind) << i;
    EXPECT_EQ(volumes[i].drive, expected[i].drive) << i;
  }
}

TEST(Volumes, TheRootIsDriveC) {
  auto volumes = MountedVolumes();
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.front().mountFolder, "/");
  EXPECT_EQ(volumes.front().drive, 'C');
  for (const auto& v : volumes) {
    if (v.drive) {
      // Searching backwards from position 0 can match only there, so 0 means the mount folder is a
      // prefix.
      EXPECT_EQ(DriveRoot(v.drive).rfind(v.mountFolder, 0), 0u) << v.mountFolder;
    }
  }
}
