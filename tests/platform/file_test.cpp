/*
 * Opens real files in a scratch folder and checks what File allows, what it refuses and what a
 * refusal leaves behind. Access, sharing and creation are chosen separately at each open, and the
 * tests combine them to show how one open limits another. After a refused call they look at the
 * disk or the position again, since a failure must not have changed either.
 */
#include "platform/file.h"
#include "support/deadline.h"
#include "support/scratchfolder.h"
#include "support/specialfiles.h"

#include <cerrno>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::ScratchFolder;

TEST(File, CreateWriteSeekRead) {
  ScratchFolder dir;
  File f;
  ASSERT_TRUE(f.Open(dir / "a.bin", FileAccess::ReadWrite, FileShare::Exclusive, FileCreation::CreateAlways));
  EXPECT_EQ(f.Write("hello", 5), 5u);
  EXPECT_EQ(f.Length(), 5);
  // Two back from the end of 5 bytes is 3, where "lo" begins.
  EXPECT_EQ(f.Seek(-2, SeekOrigin::End), 3);
  // Zeroed, so that the two bytes read end as a string.
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 2u);
  EXPECT_STREQ(buf, "lo");
  EXPECT_EQ(f.Seek(-10, SeekOrigin::Begin), -1);
  EXPECT_EQ(f.Position(), 5);  // unchanged by the refused seek
}

TEST(File, OpenExistingNeitherCreatesNorTruncates) {
  ScratchFolder dir;
  File f;
  EXPECT_FALSE(f.Open(dir / "missing", FileAccess::Write, FileShare::Exclusive, FileCreation::OpenExisting));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  dir.Write("keep", "content");
  ASSERT_TRUE(f.Open(dir / "keep", FileAccess::Write, FileShare::Exclusive, FileCreation::OpenExisting));
  // All 7 bytes of "content" are still there, though the file was opened for writing.
  EXPECT_EQ(f.Length(), 7);
}

TEST(File, ExclusiveOpensExcludeEveryOtherOpen) {
  ScratchFolder dir;
  const std::string name = dir.Write("shared", "12345");
  File reader1, reader2, writer;
  ASSERT_TRUE(reader1.Open(name, FileAccess::Read, FileShare::DenyNone, FileCreation::OpenExisting));
  ASSERT_TRUE(reader2.Open(name, FileAccess::Read, FileShare::DenyNone, FileCreation::OpenExisting));
  // A refused create must not have emptied the file on its way.
  EXPECT_FALSE(writer.Open(name, FileAccess::Write, FileShare::Exclusive, FileCreation::CreateAlways));
  EXPECT_EQ(ScratchFolder::Read(name), "12345");
  // Both readers have to go before an exclusive open can succeed.
  reader1.Close();
  reader2.Close();
  ASSERT_TRUE(writer.Open(name, FileAccess::Write, FileShare::Exclusive, FileCreation::CreateAlways));
  EXPECT_EQ(writer.Length(), 0);
  // Sharing is judged from both sides: this reader denies nothing, but the writer still holding
  // the file does.
  EXPECT_FALSE(reader1.Open(name, FileAccess::Read, FileShare::DenyNone, FileCreation::OpenExisting));
}

TEST(File, FoldersAreNotFiles) {
  ScratchFolder dir;
  File f;
  EXPECT_FALSE(f.Open(dir.Path(), FileAccess::Read, FileShare::DenyNone, FileCreation::OpenExisting));
  EXPECT_FALSE(f.IsOpen());
}

// A stream opens regular files only, and never waits at the open: a pipe
// (for reading or for writing) fails at once and stays a pipe.
TEST(File, APipeIsRefusedAtOnce) {
  ScratchFolder dir;
  ASSERT_TRUE(testing_support::MakePipe(dir / "pipe"));
  // Run under a time limit, so that an open that blocks becomes a failed check instead of a
  // hanging test run.
  const auto answer = testing_support::WithinTimeLimit([&] {
    std::string said;
    for (const auto& [access, creation] : {std::pair{FileAccess::Read, FileCreation::OpenExisting},
                                           {FileAccess::Write, FileCreation::CreateAlways},
                                           {FileAccess::ReadWrite, FileCreation::OpenExisting}}) {
      File f;
      // Each open adds its error number or "opened ", so one comparison covers the three in order.
      said += f.Open(dir / "pipe", access, FileShare::DenyNone, creation) ? "opened " : std::to_string(f.Error()) + " ";
    }
    return said;
  });
  ASSERT_TRUE(answer.has_value()) << "an open waited for the pipe's other end";
  // ENXIO is what the system answers when a pipe without a reader is opened for writing alone and
  // without waiting. Reading, and reading with writing, must report ENODEV. On Linux the whole
  // answer is "19 6 19 ".
  const std::string refused = std::to_string(ENODEV) + " ";
  EXPECT_EQ(*answer, refused + std::to_string(ENXIO) + " " + refused) << "a pipe is no file";
  // CreateAlways must not have put a regular file in the pipe's place.
  EXPECT_TRUE(testing_support::IsPipe(dir / "pipe"));
}
