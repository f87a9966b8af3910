/*
 * Checks KxFStream in two steps: first how the base folder is found, stored and joined to names,
 * then how streams open, read, seek and close. The base folder is static state shared by all
 * streams, so tests that change it set it again before they end. The mode passed on opening
 * decides access, creation, sharing and whether the name is looked up under the base folder.
 */
#include "foundation/kxfstream.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

using testing_support::ScratchFolder;

TEST(KxFStream, BaseFolderFromWindowsCommandLines) {
  // Without an argument the base is the program's own folder, and an empty quoted argument counts
  // as none. The result ends in a separator in each case.
  struct Case {
    const char* line;
    const char* base;
  } cases[] = {
      {"\"C:\\Lib\\Tavelon.exe\"", "C:\\Lib\\"},
      {"\"C:\\Lib\\Tavelon.exe\" D:\\Books", "D:\\Books\\"},
      {"\"C:\\Lib\\Tavelon.exe\" \"D:\\Books\"", "D:\\Books\\"},
      {"C:\\Lib\\Tavelon.exe", "C:\\Lib\\"},
      // The first argument is taken whole: a blank inside a quoted one stays.
      {"\"C:\\Lib\\Tavelon.exe\" \"D:\\My Books\"", "D:\\My Books\\"},
      {"\"C:\\Lib\\Tavelon.exe\"   \"D:\\My Books\" extra", "D:\\My Books\\"},
      // Unquoted program path with arguments: the path ends at the first blank.
      {"C:\\Lib\\Tavelon.exe D:\\Books", "D:\\Books\\"},
      {"\"C:\\Lib\\Tavelon.exe\" \"\"", "C:\\Lib\\"},
      {"\"C:\\Lib\\Tavelon.exe\" \\\\server\\share", "\\\\server\\share\\"},
  };
  for (const auto& c : cases) {
    KxFStream::SetBaseFolder(foundation::BaseFolderFromCmdLine(c.line));
    EXPECT_EQ(KxFStream::GetBaseFolder(), c.base) << c.line;
  }
  KxFStream::SetBaseFolder("");
}

TEST(KxFStream, BaseFolderFromArguments) {
  const char* withArgument[] = {"/opt/tavelon/tavelon", "/srv/My Library"};
  KxSetBaseFolderFromCmdLine(2, withArgument);
  EXPECT_EQ(KxFStream::GetBaseFolder(), "/srv/My Library/");
  // This program name carries no folder, so the base cannot be cut out of it.
  const char* alone[] = {"tavelon"};
  KxSetBaseFolderFromCmdLine(1, alone);
  const std::string base = KxFStream::GetBaseFolder();
  EXPECT_EQ(base.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(base + "test_foundation"));  // the executable's own folder
  KxFStream::SetBaseFolder("");
}

// A separator is added only if missing, and in the style of the path: a backslash after D:\Books,
// a slash after the long folder.
TEST(KxFStream, SettingTheBaseFolderWithOrWithoutSeparator) {
  KxFStream::SetBaseFolder("D:\\Books");
  EXPECT_EQ(KxFStream::GetBaseFolder(), "D:\\Books\\");
  KxFStream::SetBaseFolder("D:\\Books\\");
  EXPECT_EQ(KxFStream::GetBaseFolder(), "D:\\Books\\");
  EXPECT_EQ(KxFStream::MakePath("DATA\\Tvl00081.cdf"), "D:\\Books\\DATA\\Tvl00081.cdf");
  // A folder far longer than the old fixed buffer is fine.
  const std::string deep = "/" + std::string(400, 'd');
  KxFStream::SetBaseFolder(deep);
  EXPECT_EQ(KxFStream::MakePath(std::string(300, 'n')), deep + "/" + std::string(300, 'n'));
  KxFStream::SetBaseFolder("");
}

TEST(KxFStream, OpenModes) {
  ScratchFolder dir;
  const std::string missing = dir / "missing.bin";
  // Mode 0x86 differs from the creating mode 0x82 used below by the bit 0x04; with it, a missing
  // file makes the open fail and is not created.
  EXPECT_TRUE(KxFStream(missing, 0x86).Failed());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(KxFStream(missing, 0x80).Failed());  // no access bits: invalid
  EXPECT_FALSE(std::filesystem::exists(missing));

  const std::string name = dir.Write("f.bin", "old content");
  {
    KxFStream s(name, 0x82);  // create: truncates
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(s.GetLength(), 0);
    // The stream goes out of scope after this, which lets the next block open the file and find
    // the 6 bytes.
    EXPECT_EQ(s.Write("abcdef", 6), 6u);
  }
  {
    KxFStream s(name, 0x87);  // read and write an existing file
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(s.GetLength(), 6);
    // Two bytes back from the end of 6 is position 4, so the read of 4 bytes gets only 2. The
    // zeroed buffer keeps the result terminated.
    EXPECT_EQ(s.Seek(-2, foundation::kSeekEnd), 4);
    char buf[4] = {};
    EXPECT_EQ(s.Read(buf, 4), 2u);
    EXPECT_STREQ(buf, "ef");
    EXPECT_TRUE(s.AtEnd());
    // The target would be 6 - 100, before the start of the file: the seek returns -1 and the
    // position stays at 6.
    EXPECT_EQ(s.Seek(-100, foundation::kSeekCurrent), -1);
    EXPECT_EQ(s.GetPosition(), 6);
    // An exclusive stream keeps others out.
    EXPECT_TRUE(KxFStream(name, 0x81).Failed());
  }
  KxFStream reader(name, 0x81);
  EXPECT_FALSE(reader.Failed());
  EXPECT_FALSE(KxFStream(name, 0x85).Failed());  // readers share
  reader.Close();
  reader.Close();  // closing twice, or a failed stream, does nothing
  KxFStream failed(missing, 0x81);
  failed.Close();
  EXPECT_TRUE(failed.Failed());
  EXPECT_EQ(failed.Read(nullptr, 10), 0u);
}

TEST(KxFStream, RelativeNamesUseTheBaseFolderOfTheirOpen) {
  ScratchFolder a, b;
  a.Write("DATA/x.txt", "from a");
  b.Write("data/X.TXT", "from b");
  char buf[16] = {};
  KxFStream::SetBaseFolder(a.Path());
  // Both streams are opened before either is read, which shows that the folder is fixed at
  // opening. The name also has to match b's data/X.TXT despite its other case and its backslash.
  KxFStream first("DATA\\x.txt", 0x01);
  KxFStream::SetBaseFolder(b.Path());
  KxFStream second("DATA\\x.txt", 0x01);
  ASSERT_FALSE(first.Failed());
  ASSERT_FALSE(second.Failed());
  first.Read(buf, 6);
  EXPECT_STREQ(buf, "from a");
  second.Read(buf, 6);
  EXPECT_STREQ(buf, "from b");
  // An absolute name ignores the base folder.
  EXPECT_TRUE(KxFStream(a / "DATA/x.txt", 0x01).Failed());
  // The bit 0x80 makes the difference, not the form of the name: the same absolute path fails with
  // 0x01 and opens with 0x81.
  EXPECT_FALSE(KxFStream(a / "DATA/x.txt", 0x81).Failed());
  KxFStream::SetBaseFolder("");
}
