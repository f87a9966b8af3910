// What a replaced file keeps beside its bytes: its extended attributes and
// its access list, and a group that never gains a right. On a file system
// that keeps user attributes and access lists: the test's own folder where
// it does, else an ext4 image the test makes (root only).
#include "platform/atomicfile.h"
#include "platform/fileattributes.h"
#include "platform/folderlist.h"
#include "support/attributes.h"
#include "support/mounteddisk.h"
#include "support/scratchfolder.h"
#include "support/withoutcapabilities.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/posix_acl.h>
#include <memory>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform;
using testing_support::AccessList;
using testing_support::AccessListText;
using testing_support::AttributesDumped;
using testing_support::ScratchFolder;
using testing_support::SetAccessList;
using testing_support::SetAttribute;

constexpr std::uint32_t kNamedUser = 54322;
constexpr uid_t kOtherOwner = 4321;
// setfacl -m u:54322:rw,g::r on a file of mode 0640: the group bits show
// the mask (rw), while the owning group may only read.
const std::string kListForAnother = "-m u:54322:rw,g::r";

// A folder on a file system that keeps user attributes and access lists,
// or why there is none.
class AttributeFolder {
 public:
  AttributeFolder() {
    if (!testing_support::AttributeToolsInstalled()) {
      why_ = testing_support::kNeedsAttributeTools;
      return;
    }
    if (TakesAttributes(scratch_.Path())) {
      path_ = scratch_.Path();
      return;
    }
    const std::string disk = scratch_ / "disk";
    std::filesystem::create_directory(disk);
    mounted_ = std::make_unique<testing_support::MountedDisk>(disk, testing_support::MountedDisk::Kind::Ext4);
    if (!mounted_->Ready()) {
      why_ = "the test's folder keeps no user attributes or access lists, and no ext4 image can be mounted: " +
             mounted_->WhyNot();
      return;
    }
    if (TakesAttributes(disk))
      path_ = disk;
    else
      why_ = "the ext4 image keeps no user attributes or access lists";
  }
  const std::string& Path() const { return path_; }
  const std::string& WhyNot() const { return why_; }

 private:
  static bool TakesAttributes(const std::string& folder) {
    const std::string probe = folder + "/probe";
    { std::ofstream(probe) << ""; }
    const bool takes = SetAttribute(probe, "user.probe", "1") && SetAccessList(probe, kListForAnother);
    std::filesystem::remove(probe);
    return takes;
  }

  ScratchFolder scratch_;
  std::unique_ptr<testing_support::MountedDisk> mounted_;
  std::string path_;
  std::string why_;
};

// A file with attributes, saved over as `user` may (root without the
// capabilities named, or as it is), keeps every one that may be given and
// an access list with it; those that may not are named before anything is
// written, by the save itself and by the question's look (the file and its
// folder as they were), and the file goes without them, its group with no
// right it lacked. An access list a folder's default gives new files does
// not come with the replacement of a file that had none. getfacl and
// getfattr judge what the new file has.
TEST(FileAttributes, AReplacedFileKeepsItsAttributesAndItsAccessList) {
  const AttributeFolder disk;
  if (disk.Path().empty()) GTEST_SKIP() << disk.WhyNot();
  const bool root = ::geteuid() == 0;
  const std::string list(kAccessListAttribute);
  const std::string withAnother = "user::rw-\nuser:54322:rw-\ngroup::r--\nmask::rw-\nother::---\n";
  const std::string groupReads = "user::rw-\ngroup::r--\nother::---\n";
  struct Case {
    const char* what;
    bool anothers;  // the file is another user's (root makes it so)
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string listed;        // setfacl's options for the file's list
    std::string folderList;    // ... for its folder's
    std::vector<int> without;  // the capabilities the save lacks
    // After the save: its mode, its list as getfacl gives it, its other
    // attributes as getfattr dumps them, and those named as not kept.
    mode_t mode;
    std::string list;
    std::vector<std::string> has;
    std::vector<std::string> unkept;
  };
  const Case cases[] = {
      {"a user attribute and an access list, saved by the owner",
       false,
       {{"user.comment", "x"}},
       kListForAnother,
       "",
       {},
       0660,
       withAnother,
       {"user.comment=\"x\""},
       {}},
      {"the same, root saving another user's file",
       true,
       {{"user.comment", "x"}},
       kListForAnother,
       "",
       {},
       0660,
       withAnother,
       {"user.comment=\"x\""},
       {}},
      {"a security attribute, saved without the right to set one",
       false,
       {{"user.comment", "x"}, {"security.tavelon", "s"}},
       "",
       "",
       {CAP_SYS_ADMIN},
       0640,
       groupReads,
       {"user.comment=\"x\""},
       {"security.tavelon"}},
      {"an access list the save may not give another user's file",
       true,
       {{"user.comment", "x"}},
       kListForAnother,
       "",
       {CAP_FOWNER},
       0640,
       groupReads,
       {"user.comment=\"x\""},
       {list}},
      {"a folder whose default list names another user, over a file with none",
       false,
       {},
       "",
       "-d -m u:54322:rwx",
       {},
       0640,
       groupReads,
       {},
       {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if ((c.anothers || !c.without.empty()) && !root) {
      std::printf("skipped: %s: only root can make it\n", c.what);
      continue;
    }
    const std::string folder = disk.Path() + "/case" + std::to_string(n++);
    std::filesystem::create_directory(folder);
    const std::string file = folder + "/notes.txt";
    { std::ofstream(file) << "old"; }
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    if (c.anothers) {
      ASSERT_EQ(::chown(file.c_str(), kOtherOwner, kOtherOwner), 0);
    }
    for (const auto& [name, value] : c.attributes)
      ASSERT_TRUE(SetAttribute(file, name, value)) << "the file system takes no " << name;
    if (!c.listed.empty()) {
      ASSERT_TRUE(SetAccessList(file, c.listed));
    }
    if (!c.folderList.empty()) {
      ASSERT_TRUE(SetAccessList(folder, c.folderList));
    }
    struct stat before {};
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);

    std::vector<std::string> asked, said;
    bool written = false;
    {
      const testing_support::WithoutCapabilities lowered(c.without);
      asked = AttributesAReplacementLoses(file);
      EXPECT_EQ(ScratchFolder::Read(file), "old");
      EXPECT_EQ(ListFolder(folder).size(), 1u) << "the look left a file beside it";
      AtomicFile out(LinuxPath{file});
      said = out.UnkeptAttributes();
      out.Write("new");
      written = out.Commit();
    }
    EXPECT_EQ(asked, c.unkept) << "what the question names";
    EXPECT_EQ(said, c.unkept) << "what the save names";
    ASSERT_TRUE(written);
    EXPECT_EQ(ScratchFolder::Read(file), "new");
    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(AccessListText(file), c.list);
    EXPECT_EQ(AttributesDumped(file), c.has);
  }
}

// The group bits of a file whose access list goes: what the list let the
// owning group do within its mask, never the mask itself; a list that is
// not one the kernel writes leaves the group nothing.
TEST(FileAttributes, AFileWithoutItsListGivesItsGroupOnlyWhatTheListDid) {
  const std::string groupReads = AccessList({{ACL_USER_OBJ, 6}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 6}, {ACL_OTHER, 0}});
  const struct {
    const char* what;
    std::string list;
    mode_t mode;
    mode_t without;
  } cases[] = {
      {"the group reads, another user named writes",
       AccessList({{ACL_USER_OBJ, 6}, {ACL_USER, 6, kNamedUser}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 6}, {ACL_OTHER, 0}}),
       0660, 0640},
      {"the mask narrows the group's entry",
       AccessList({{ACL_USER_OBJ, 6}, {ACL_USER, 4, kNamedUser}, {ACL_GROUP_OBJ, 6}, {ACL_MASK, 4}, {ACL_OTHER, 4}}),
       0644, 0644},
      {"no mask: the group's entry as it is", AccessList({{ACL_USER_OBJ, 7}, {ACL_GROUP_OBJ, 5}, {ACL_OTHER, 1}}),
       04751, 04751},
      {"an entry cut short", groupReads.substr(0, groupReads.size() - 3), 0664, 0604},
      {"another version", "\x03" + groupReads.substr(1), 0664, 0604},
      {"no entry for the group", AccessList({{ACL_USER_OBJ, 6}, {ACL_OTHER, 4}}), 0664, 0604},
  };
  for (const auto& c : cases) EXPECT_EQ(ModeWithoutAccessList(c.mode, c.list), c.without) << c.what;
}

// On ext4 with 1 KiB blocks a file's attributes share one block, where a
// 900-byte attribute and the access list a folder's default of twenty
// entries gives a new file do not fit together. The save takes that list
// off before it gives the attributes, and what the question names is
// judged on the file as it will be: nothing, and the attribute is kept.
TEST(FileAttributes, WhatIsNamedAsLostIsJudgedOnTheFileAsItWillBe) {
  if (!testing_support::AttributeToolsInstalled()) GTEST_SKIP() << testing_support::kNeedsAttributeTools;
  ScratchFolder scratch;
  const std::string disk = scratch / "disk";
  std::filesystem::create_directory(disk);
  const testing_support::MountedDisk mounted(disk, testing_support::MountedDisk::Kind::Ext4SmallBlocks);
  if (!mounted.Ready()) GTEST_SKIP() << mounted.WhyNot();
  const std::string folder = disk + "/notes";
  std::filesystem::create_directory(folder);
  const std::string file = folder + "/n.txt";
  { std::ofstream(file) << "old"; }
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const std::string big(900, 'b');
  ASSERT_TRUE(SetAttribute(file, "user.b", big));
  // Sixteen named users and the four entries every list has.
  std::string named = "-d -m ";
  for (int user = 0; user < 16; ++user) named += (user ? ",u:" : "u:") + std::to_string(kNamedUser + user) + ":rw";
  ASSERT_TRUE(SetAccessList(folder, named));

  EXPECT_EQ(AttributesAReplacementLoses(file), std::vector<std::string>{});
  AtomicFile out(LinuxPath{file});
  EXPECT_EQ(out.UnkeptAttributes(), std::vector<std::string>{});
  out.Write("new");
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(ScratchFolder::Read(file), "new");
  EXPECT_EQ(AttributesDumped(file), std::vector<std::string>{"user.b=\"" + big + "\""});
  EXPECT_EQ(AccessListText(file), "user::rw-\ngroup::r--\nother::---\n");
}

// A file a save makes under a new name (a Save As) gets what a file any
// program makes there gets: the folder's default list where it has one,
// else what the creation mask leaves; it is the user's alone until then.
TEST(FileAttributes, ANewFileHasTheRightsAFileMadeThereHas) {
  const AttributeFolder disk;
  if (disk.Path().empty()) GTEST_SKIP() << disk.WhyNot();
  const struct {
    const char* what;
    std::string folderList;
    mode_t mask;
  } cases[] = {
      {"the usual mask", "", 022},
      {"a mask that keeps others out", "", 027},
      {"a folder whose default list names another user", "-d -m u:54322:rw,g::r,o::-", 022},
      {"a default list under a mask it overrides", "-d -m u:54322:r,g::rw,o::r", 077},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = disk.Path() + "/new" + std::to_string(n++);
    std::filesystem::create_directory(folder);
    if (!c.folderList.empty()) {
      ASSERT_TRUE(SetAccessList(folder, c.folderList));
    }
    const mode_t mask = ::umask(c.mask);
    EXPECT_EQ(CreationMask(), c.mask);
    { std::ofstream(folder + "/made.txt") << "made"; }
    std::string error;
    const bool written = WriteFileAtomically(LinuxPath{folder + "/saved.txt"}, "saved", &error, WriteTarget::NewName);
    ::umask(mask);
    ASSERT_TRUE(written) << error;
    struct stat made {
    }, saved{};
    ASSERT_EQ(::lstat((folder + "/made.txt").c_str(), &made), 0);
    ASSERT_EQ(::lstat((folder + "/saved.txt").c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, made.st_mode & 07777);
    EXPECT_EQ(AccessListText(folder + "/saved.txt"), AccessListText(folder + "/made.txt"));
  }
}

// The list a new file takes from its folder's default, as the kernel makes
// it: the owner's, the others' and the mask's entries (the owning group's
// when there is no mask) within the mode, the named entries as they are.
// And the list a file still being written has: the same entries, with
// rights for its owner alone.
TEST(FileAttributes, TheListsAFileIsGivenAreTheKernels) {
  const std::string defaults =
      AccessList({{ACL_USER_OBJ, 7}, {ACL_USER, 6, kNamedUser}, {ACL_GROUP_OBJ, 5}, {ACL_MASK, 7}, {ACL_OTHER, 5}});
  EXPECT_EQ(
      AccessListForNewFile(defaults, 0666),
      AccessList({{ACL_USER_OBJ, 6}, {ACL_USER, 6, kNamedUser}, {ACL_GROUP_OBJ, 5}, {ACL_MASK, 6}, {ACL_OTHER, 4}}));
  EXPECT_EQ(AccessListForNewFile(AccessList({{ACL_USER_OBJ, 7}, {ACL_GROUP_OBJ, 7}, {ACL_OTHER, 7}}), 0640),
            AccessList({{ACL_USER_OBJ, 6}, {ACL_GROUP_OBJ, 4}, {ACL_OTHER, 0}}));
  EXPECT_EQ(AccessListForNewFile(defaults.substr(0, defaults.size() - 1), 0666), "");
  EXPECT_EQ(
      ListForOwnerAlone(defaults),
      AccessList({{ACL_USER_OBJ, 7}, {ACL_USER, 0, kNamedUser}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, 0}, {ACL_OTHER, 0}}));
}

}  // namespace
