/*
 * Checks how program-style names, with drive letters, backslashes and any letter case, become
 * paths on a case-sensitive file system. NativePath looks the parts up on disk, so the tests first
 * make the files whose spelling it should find. Names from ExactName take the other way through it
 * and come out unaltered. Drive roots are shared by the whole process, so a test that sets one
 * clears them before it ends.
 */
#include "platform/filename.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

using testing_support::ScratchFolder;

TEST(NativePath, MapsBackslashesAndFindsExistingNamesWithoutCase) {
  ScratchFolder dir;
  dir.Write("Data/Tvl00081.cdf", "x");
  const std::string base = dir.Path();
  EXPECT_EQ(platform::NativePath(base + "\\DATA\\TVL00081.CDF"), base + "/Data/Tvl00081.cdf");
  EXPECT_EQ(platform::NativePath(base + "/data/tvl00081.cdf"), base + "/Data/Tvl00081.cdf");
  // A name that does not exist yet keeps its spelling from there on.
  EXPECT_EQ(platform::NativePath(base + "\\DATA\\New\\File.txt"), base + "/Data/New/File.txt");
  // A trailing separator stays; doubled ones collapse.
  EXPECT_EQ(platform::NativePath(base + "\\\\data\\"), base + "/Data/");
}

// Needs a file system that can hold a.txt and A.txt side by side.
TEST(NativePath, ExactSpellingWinsOverOtherCases) {
  ScratchFolder dir;
  dir.Write("a.txt", "lower");
  dir.Write("A.txt", "upper");
  EXPECT_EQ(platform::NativePath(dir.Path() + "\\A.txt"), dir.Path() + "/A.txt");
  EXPECT_EQ(platform::NativePath(dir.Path() + "\\a.txt"), dir.Path() + "/a.txt");
  // Neither file is spelled a.TXT, so both match only without case. 'A' (65) sorts before 'a'
  // (97), which makes the result the same whatever order the folder is listed in.
  EXPECT_EQ(platform::NativePath(dir.Path() + "\\a.TXT"), dir.Path() + "/A.txt");  // the smaller name
}

TEST(NativePath, DriveLetters) {
  ScratchFolder dir;
  dir.Write("Books/b.txt", "x");
  platform::SetDriveRoot('q', dir.Path());
  // The letter is found in either case, and the root gains a closing slash.
  EXPECT_EQ(platform::DriveRoot('Q'), dir.Path() + "/");
  EXPECT_EQ(platform::NativePath("Q:\\BOOKS\\B.TXT"), dir.Path() + "/Books/b.txt");
  // Without a separator after the colon the name still starts at the drive's root.
  EXPECT_EQ(platform::NativePath("q:books"), dir.Path() + "/Books");
  platform::ClearDriveRoots();
  EXPECT_EQ(platform::DriveRoot('C'), "/");
  EXPECT_EQ(platform::NativePath("C:\\"), "/");
}

// Separators are turned, but no folder is put in front, and an empty name stays empty.
TEST(NativePath, RelativeNamesStayRelative) {
  EXPECT_EQ(platform::NativePath("no-such-folder\\x.txt"), "no-such-folder/x.txt");
  EXPECT_EQ(platform::NativePath(""), "");
}

TEST(NativePath, ParentFoldersStopAtTheRoot) {
  ScratchFolder dir;
  dir.Write("Drive/Books/b.txt", "x");
  // This file really exists one level above the drive, so a ".." that climbed out would find it.
  dir.Write("secret.txt", "outside the drive");
  const std::string drive = dir.Path() + "/Drive";
  platform::SetDriveRoot('q', drive);
  // In the second case the first ".." undoes BOOKS and the other two are dropped at the drive's
  // root. In "a\..\..\x.txt" the first undoes "a", while the second has nothing to undo and is
  // kept.
  struct Case {
    std::string name, expected;
  } cases[] = {
      {"Q:\\..\\secret.txt", drive + "/secret.txt"},
      {"Q:\\BOOKS\\..\\..\\..\\secret.txt", drive + "/secret.txt"},
      {"q:..\\Books\\B.TXT", drive + "/Books/b.txt"},
      {"Q:\\Books\\..", drive + "/"},
      {"\\..\\..\\tmp", "/tmp"},
      // Names are looked up again after a "..", also past a missing folder.
      {dir.Path() + "\\DRIVE\\Books\\..\\BOOKS\\B.TXT", drive + "/Books/b.txt"},
      {dir.Path() + "\\New\\..\\drive\\books", drive + "/Books"},
      // A relative name may start above the working folder.
      {"a\\..\\..\\x.txt", "../x.txt"},
      {"..\\..\\x.txt", "../../x.txt"},
      {".", "."},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::NativePath(c.name), c.expected) << c.name;
  platform::ClearDriveRoots();
}

// The length is given because a plain C string would end at the zero byte and look like a good
// name: 9 characters, the zero and 4 more make 14.
TEST(NativePath, ZeroBytesNameNoFile) { EXPECT_EQ(platform::NativePath(std::string_view("C:\\ok.txt\0.cdf", 14)), ""); }

TEST(NativePath, AnExactNameIsItsPathAsItStands) {
  ScratchFolder dir;
  dir.Write("Data/a.txt", "x");
  const std::string base = dir.Path();
  // Exact names have to start at the root, so a relative one gives an empty path.
  struct Case {
    std::string name, expected;
  } cases[] = {
      {platform::ExactName(base + "/data/A.TXT"), base + "/data/A.TXT"},  // no case matched
      {platform::ExactName(base + "/a\\b"), base + "/a\\b"},              // no cut at '\'
      {platform::ExactName(base + "/x/../../etc"), base + "/x/../../etc"},
      {platform::ExactName("relative\\x"), ""},  // names no file
      {platform::ExactName(""), ""},
      {"\\\\server\\share", "/server/share"},  // not exact: a program-style name
  };
  for (const Case& c : cases) EXPECT_EQ(platform::NativePath(c.name), c.expected) << c.name;
}

// In a program-style name both '\' and '/' separate; in an exact one only '/' does, so "a\b" is a
// single leaf. The folder keeps its closing separator and, for an exact name, is itself exact.
TEST(NativePath, TheLeafAndFolderOfANameInEitherForm) {
  struct Case {
    std::string name, leaf, folder;
  } cases[] = {
      {"C:\\a\\b.txt", "b.txt", "C:\\a\\"},
      {"C:\\a/b.txt", "b.txt", "C:\\a/"},
      {platform::ExactName("/x/a\\b"), "a\\b", platform::ExactName("/x/")},
      {"name", "name", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LeafOf(c.name), c.leaf) << c.name;
    EXPECT_EQ(platform::FolderOf(c.name), c.folder) << c.name;
  }
  // The separator added follows the form of the name: '\' for a program-style one, '/' for an
  // exact one.
  EXPECT_EQ(platform::FolderWithSeparator("C:\\a"), "C:\\a\\");
  EXPECT_EQ(platform::FolderWithSeparator(platform::ExactName("/x")), platform::ExactName("/x/"));
}
