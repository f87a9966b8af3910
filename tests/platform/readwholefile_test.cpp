/*
 * Checks which status ReadWholeFile gives for real paths in a scratch folder, and that a refusal
 * leaves no bytes behind. Special files go through ReadFileRange as well, since the two part ways
 * on a file's size. Reads that might block run inside WithinTimeLimit, whose closure hands back
 * text built with NameOf, so a hang shows as a missing answer and not as a stuck test run.
 */
#include "platform/readwholefile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "support/deadline.h"
#include "support/scratchfolder.h"
#include "support/specialfiles.h"
#include "support/withoutreadoverride.h"

using namespace platform;
using testing_support::ScratchFolder;

TEST(ReadWholeFile, ReadsByProgramNameWithinItsLimit) {
  ScratchFolder dir;
  dir.Write("Notes/Doc.Txt", "twelve bytes");
  std::string bytes = "stale";
  // The limit is inclusive: 12 bytes pass a limit of 12, while 11 is refused further down. The
  // path also differs from the name on disk in its separator and letter case.
  EXPECT_EQ(ReadWholeFile(dir.Path() + "\\NOTES\\doc.txt", 12, bytes), ReadStatus::Ok);
  EXPECT_EQ(bytes, "twelve bytes");
  std::vector<std::uint8_t> raw;
  EXPECT_EQ(ReadWholeFile(dir / "Notes/Doc.Txt", 100, raw), ReadStatus::Ok);
  EXPECT_EQ(raw.size(), 12u);

  // Refusals leave nothing behind.
  EXPECT_EQ(ReadWholeFile(dir / "Notes/Doc.Txt", 11, bytes), ReadStatus::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadWholeFile(dir / "missing", 100, bytes), ReadStatus::Missing);
  EXPECT_EQ(ReadWholeFile(dir / "Notes", 100, bytes), ReadStatus::NotAFile);  // a folder
  // The explicit length 3 keeps the NUL inside the view; built from the literal alone it would end
  // at "a".
  EXPECT_EQ(ReadWholeFile(std::string_view("a\0b", 3), 100, bytes), ReadStatus::Missing);
}

namespace {

const char* NameOf(ReadStatus status) {
  switch (status) {
    case ReadStatus::Ok:
      return "Ok";
    case ReadStatus::Missing:
      return "Missing";
    case ReadStatus::Unreadable:
      return "Unreadable";
    case ReadStatus::TooLarge:
      return "TooLarge";
    case ReadStatus::NotAFile:
      return "NotAFile";
    case ReadStatus::Denied:
      return "Denied";
  }
  return "?";
}

}  // namespace

// A user's file may be a pipe (an open for reading waits for a writer that
// never comes), a device that never ends or a sparse file of gigabytes:
// each is refused at once, read in no part, and left as it is.
TEST(ReadWholeFile, WhatIsNoRegularFileOrFarTooLargeIsRefusedWithoutWaitingOrReading) {
  ScratchFolder dir;
  namespace fs = std::filesystem;
  ASSERT_TRUE(testing_support::MakePipe(dir / "pipe"));
  fs::create_symlink(dir / "pipe", dir / "link to a pipe");
  const std::string zero = testing_support::DeviceToLinkTo(dir / "zero node", "/dev/zero");
  if (!zero.empty()) fs::create_symlink(zero, dir / "link to the zero device");
  fs::create_directory(dir / "folder");
  dir.Write("sparse", "");
  // Growing the file writes no data. The ull matters: 2 << 30 is 2147483648, one more than a
  // 32-bit int can hold.
  fs::resize_file(dir / "sparse", 2ull << 30);
  struct Case {
    std::string name;
    const char* whole;  // ReadWholeFile's answer
    const char* range;  // ReadFileRange's, which takes a file of any size
  };
  std::vector<Case> cases = {{"pipe", "NotAFile", "NotAFile"},
                             {"link to a pipe", "NotAFile", "NotAFile"},
                             {"folder", "NotAFile", "NotAFile"},
                             {"sparse", "TooLarge", "Ok 16"}};
  if (!zero.empty())
    cases.push_back({"link to the zero device", "NotAFile", "NotAFile"});
  else
    std::printf("no device node here, nor a /dev/zero that is one: the link to a device is left out\n");
  if (testing_support::MakeZeroDevice(dir / "device"))
    cases.push_back({"device", "NotAFile", "NotAFile"});
  else
    std::printf("no device node could be made here: that case is left out\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = testing_support::WithinTimeLimit([&] {
      std::string whole;
      std::vector<std::uint8_t> range;
      std::string said = NameOf(ReadWholeFile(dir / c.name, 1 << 20, whole));
      // A count is added only when bytes came back, so a refusal that left some would no longer
      // match the table. The sparse file gives "TooLarge | Ok 16": 2 GiB is over the 1 MiB limit,
      // while the range needs just the first 16 bytes.
      if (!whole.empty()) said += " " + std::to_string(whole.size());
      said += std::string(" | ") + NameOf(ReadFileRange(dir / c.name, 0, 16, range));
      if (!range.empty()) said += " " + std::to_string(range.size());
      return said;
    });
    // This must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(answer.has_value()) << "the read waited, or did not end";
    EXPECT_EQ(*answer, std::string(c.whole) + " | " + c.range);
  }
  EXPECT_TRUE(testing_support::IsPipe(dir / "pipe"));
}

// A file the user may not read says so, apart from one that is missing or
// fails otherwise.
TEST(ReadWholeFile, AFileTheUserMayNotReadIsDenied) {
  ScratchFolder dir;
  const std::string path = dir.Write("secret", "text");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  const auto answer = testing_support::WithinTimeLimit([&] {
    // Permission bits do not stop root, so the guard has to exist before the read; being named, it
    // lasts until the closure returns.
    const testing_support::WithoutReadOverride asAUser;
    std::string bytes;
    return std::string(NameOf(ReadWholeFile(path, 100, bytes)));
  });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "Denied");
}
