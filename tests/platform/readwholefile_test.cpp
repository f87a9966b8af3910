#include "platform/readwholefile.h"

#include <gtest/gtest.h>

#include "support/scratchfolder.h"

using namespace platform;
using testing_support::ScratchFolder;

TEST(ReadWholeFile, ReadsByProgramNameWithinItsLimit) {
  ScratchFolder dir;
  dir.Write("Notes/Doc.Txt", "twelve bytes");
  std::string bytes = "stale";
  EXPECT_EQ(ReadWholeFile(dir.Path() + "\\NOTES\\doc.txt", 12, bytes), ReadStatus::Ok);
  EXPECT_EQ(bytes, "twelve bytes");
  std::vector<std::uint8_t> raw;
  EXPECT_EQ(ReadWholeFile(dir / "Notes/Doc.Txt", 100, raw), ReadStatus::Ok);
  EXPECT_EQ(raw.size(), 12u);

  // Refusals leave nothing behind.
  EXPECT_EQ(ReadWholeFile(dir / "Notes/Doc.Txt", 11, bytes), ReadStatus::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadWholeFile(dir / "missing", 100, bytes), ReadStatus::Missing);
  EXPECT_EQ(ReadWholeFile(dir / "Notes", 100, bytes), ReadStatus::Unreadable);  // a folder
  EXPECT_EQ(ReadWholeFile(std::string_view("a\0b", 3), 100, bytes), ReadStatus::Missing);
}
