// The user's folders: one home for every default, folders made for the
// user alone, and the probe that asks whether a folder takes new files.
#include "platform/userfolders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/profile.h"
#include "support/scopedenv.h"
#include "support/scratchfolder.h"

using namespace platform;
using testing_support::ScopedEnv;
using testing_support::ScratchFolder;

namespace {

int ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

std::string PasswordHome() {
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

}  // namespace

// Without HOME (or with a relative one) and without the XDG variables the
// folders come from the password database's home, never from /tmp, where
// any local user could read them or plant links first.
TEST(UserFolders, EveryDefaultComesFromTheSameHome) {
  ScratchFolder dir;
  struct Case {
    std::optional<std::string> home;
    std::string expected;
  };
  const std::string database = PasswordHome();
  // A container may run the tests under a user id the database does not
  // know; there the fall-back has nothing to come from.
  if (database.empty()) GTEST_SKIP() << "user id " << ::getuid() << " has no home in the password database";
  for (const Case& c : {Case{dir.Path(), dir.Path()}, Case{std::nullopt, database}, Case{"", database},
                        Case{"relative/home", database}}) {
    SCOPED_TRACE(c.home.value_or("(unset)"));
    ScopedEnv env;
    env.Set("HOME", c.home).Set("XDG_CONFIG_HOME", std::nullopt).Set("XDG_DATA_HOME", std::nullopt);
    env.Set("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(HomeFolder(), c.expected);
    EXPECT_EQ(ConfigHome(), c.expected + "/.config");
    EXPECT_EQ(DataHome(), c.expected + "/.local/share");
    EXPECT_EQ(StateHome(), c.expected + "/.local/state");
    EXPECT_EQ(Profile::DefaultPath("Zendar", "Tavelon"), c.expected + "/.config/Zendar/Tavelon.profile");
  }
  ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", dir / "config").Set("XDG_DATA_HOME", dir / "data");
  EXPECT_EQ(ConfigHome(), dir / "config");
  EXPECT_EQ(DataHome(), dir / "data");
  env.Set("XDG_DATA_HOME", "not/absolute").Set("HOME", dir.Path());
  EXPECT_EQ(DataHome(), dir.Path() + "/.local/share");
  env.Set("XDG_STATE_HOME", dir / "state");
  EXPECT_EQ(StateHome(), dir / "state");
  env.Set("XDG_STATE_HOME", "not/absolute");
  EXPECT_EQ(StateHome(), dir.Path() + "/.local/state");
}

TEST(UserFolders, MissingFoldersAreMadeForTheUserAlone) {
  ScratchFolder dir;
  ::chmod(dir.Path().c_str(), 0755);
  const std::string deep = dir / "a/b/c";
  ASSERT_TRUE(CreatePrivateFolders(deep));
  for (const char* made : {"a", "a/b", "a/b/c"}) EXPECT_EQ(ModeOf(dir / made), 0700) << made;
  // Folders that were there keep their modes; a second call is fine.
  EXPECT_EQ(ModeOf(dir.Path()), 0755);
  EXPECT_TRUE(CreatePrivateFolders(deep + "/"));
  // A file on the way, or nothing at all, gives no folder.
  EXPECT_FALSE(CreatePrivateFolders(dir.Write("plain", "x") + "/below"));
  EXPECT_FALSE(CreatePrivateFolders(dir / "plain"));
  EXPECT_FALSE(CreatePrivateFolders(""));
}

TEST(UserFolders, TheWriteProbeLeavesNothingAndFollowsNoLink) {
  ScratchFolder dir;
  const std::string victim = dir.Write("victim", "precious");
  const std::string folder = dir / "folder";
  std::filesystem::create_directories(folder);
  // Links waiting under the names an earlier probe used.
  std::filesystem::create_symlink(victim, folder + "/.tavelon-write-test-" + std::to_string(::getpid()));
  EXPECT_TRUE(FolderTakesFiles(folder));
  EXPECT_TRUE(FolderTakesFiles(folder + "/"));
  EXPECT_EQ(ScratchFolder::Read(victim), "precious");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);
  EXPECT_FALSE(FolderTakesFiles(dir / "missing"));
  EXPECT_FALSE(FolderTakesFiles(victim));
  EXPECT_FALSE(FolderTakesFiles(""));
}

// A folder's tag names it however it is spelt (through a link, with `..`,
// with a slash at the end, before it is made), and another folder gets
// another; it is kept on disk, so it never changes with the build.
TEST(UserFolders, AFoldersTagNamesItHoweverItIsSpelt) {
  ScratchFolder dir;
  const std::string folder = dir / "config/Zendar";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directory_symlink(dir / "config", dir / "linked");
  const std::string tag = FolderTag(folder);
  EXPECT_EQ(tag.size(), 16u);
  EXPECT_EQ(tag.find_first_not_of("0123456789abcdef"), std::string::npos) << tag;
  for (const std::string& spelling :
       {dir / "linked/Zendar", dir / "config/../config/Zendar", folder + "/", dir / "config/./Zendar"})
    EXPECT_EQ(FolderTag(spelling), tag) << spelling;
  EXPECT_NE(FolderTag(dir / "config/Other"), tag);
  EXPECT_NE(FolderTag(dir / "config"), tag);
  EXPECT_EQ(FolderTag("/nowhere/Zendar"), "b461126082057299");
}
