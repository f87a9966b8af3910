/*
 * Checks the path, copy and listing helpers against real files in a scratch folder that each disk
 * test makes for itself. Some lookups use backslashes and a different letter case from the name
 * written, so both have to resolve to the same entry. The copy, move and delete test is one long
 * sequence whose later checks depend on the files that earlier ones left behind.
 */
#include "platform/fileops.h"
#include "platform/folderlist.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::ScratchFolder;

TEST(FileOps, ExactExistenceTests) {
  ScratchFolder dir;
  dir.Write("Sub/File.Txt", "abc");
  EXPECT_TRUE(FileExists(dir.Path() + "\\sub\\file.txt"));
  EXPECT_FALSE(FolderExists(dir.Path() + "\\sub\\file.txt"));
  EXPECT_TRUE(FolderExists(dir.Path() + "\\SUB"));
  EXPECT_FALSE(FileExists(dir.Path() + "\\SUB"));
  EXPECT_FALSE(FileExists(dir.Path() + "\\nothing"));
  EXPECT_EQ(FileSize(dir.Path() + "\\sub\\file.txt"), 3);
}

TEST(FileOps, FoldersCopyMoveDelete) {
  ScratchFolder dir;
  // Neither a nor a/b exists yet, so the plain call has no parent in which to make c.
  EXPECT_FALSE(CreateFolder(dir / "a/b/c"));
  EXPECT_TRUE(CreateFolder(dir / "a/b/c", FolderParents::Create));
  EXPECT_TRUE(CreateFolder(dir / "a/b/c"));  // already there
  dir.Write("src.txt", "payload");
  EXPECT_TRUE(CopyFile(dir / "src.txt", dir / "a/b/c/dst.txt", CopyOverwrite::FailIfExists));
  EXPECT_EQ(ScratchFolder::Read(dir / "a/b/c/dst.txt"), "payload");
  dir.Write("src.txt", "second");
  EXPECT_FALSE(CopyFile(dir / "src.txt", dir / "a/b/c/dst.txt", CopyOverwrite::FailIfExists));
  EXPECT_TRUE(CopyFile(dir / "src.txt", dir / "a/b/c/dst.txt", CopyOverwrite::Replace));
  EXPECT_EQ(ScratchFolder::Read(dir / "a/b/c/dst.txt"), "second");
  EXPECT_FALSE(CopyFile(dir / "missing", dir / "x", CopyOverwrite::Replace));
  // The failed copy must not leave an empty target behind.
  EXPECT_FALSE(FileExists(dir / "x"));

  EXPECT_FALSE(MoveFile(dir / "src.txt", dir / "a/b/c/dst.txt"));  // target exists
  EXPECT_TRUE(MoveFile(dir / "src.txt", dir / "moved.txt"));
  EXPECT_FALSE(RemoveFolder(dir / "a/b/c"));  // not empty
  // The folder can be removed only after its one file is gone, so this has to come before the last
  // RemoveFolder.
  EXPECT_TRUE(DeleteFile(dir / "a/b/c/dst.txt"));
  EXPECT_FALSE(DeleteFile(dir / "a/b/c/dst.txt"));
  EXPECT_FALSE(DeleteFile(dir / "a/b"));  // a folder is no file
  EXPECT_TRUE(RemoveFolder(dir / "a/b/c"));
}

// Five question marks need exactly five characters: in Tvl0008.cdf they would take "0008." and
// leave "cdf" against ".cdf". In "abcbd" the star cannot stop at the first b, which is followed by
// c, and has to take "bc" before "bd" fits.
TEST(FolderList, PatternMatching) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"Tvl00081.cdf", "*.CDF", true},
      {"Tvl00081.cdf", "tvl?????.cdf", true},
      {"Tvl0008.cdf", "tvl?????.cdf", false},
      {"a.txt", "*", true},
      {"", "*", true},
      {"abc", "a*c*", true},
      {"abcbd", "a*bd", true},
      {"ab", "a*bd", false},
      {"x.cdf.bak", "*.cdf", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(FolderList, ListsSortedWithKinds) {
  ScratchFolder dir;
  dir.Write("b.cdf", "12");
  dir.Write("A.CDF", "1");
  dir.Write("c.txt", "");
  dir.Write("Sub/x", "");
  auto entries = FindFiles(dir.Path() + "\\*.cdf");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "A.CDF");
  EXPECT_EQ(entries[1].size, 2);
  auto all = ListFolder(dir.Path());
  ASSERT_EQ(all.size(), 4u);
  // S (0x53) sorts before b (0x62), which gives A.CDF, Sub, b.cdf, c.txt.
  EXPECT_EQ(all[1].name, "Sub");  // byte order: capitals first
  EXPECT_TRUE(all[1].isFolder);
  EXPECT_TRUE(ListFolder(dir / "missing").empty());
}
