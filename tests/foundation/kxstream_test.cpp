/*
 * Checks a byte reader with a stack of saved positions, and a maker of temporary files that
 * removes them at the end of its life. Reads outside the data give 0, so AtEnd and not the value
 * tells the end from a zero byte.
 */
#include "foundation/kxstream.h"
#include "foundation/kxtempfile.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(KxStream, ReadsToTheEndAndStops) {
  const char text[] = {'a', 'b', '\xF0'};
  KxStream s(text, 3);
  EXPECT_EQ(s.ReadByte(), 'a');
  // The offset counts from the current position, here 1: offset 1 reaches index 2, while 2 and -2
  // reach 3 and -1.
  EXPECT_EQ(s.PeekAt(1), '\xF0');
  EXPECT_EQ(s.PeekAt(2), 0);  // outside
  EXPECT_EQ(s.PeekAt(-2), 0);
  EXPECT_EQ(s.ReadByte(), 'b');
  EXPECT_EQ(s.ReadByte(), '\xF0');  // signed character
  // Reading the last byte does not yet set the end state; the next read, which finds nothing,
  // does.
  EXPECT_FALSE(s.AtEnd());
  EXPECT_EQ(s.ReadByte(), 0);
  EXPECT_TRUE(s.AtEnd());
  EXPECT_EQ(s.GetPos(), 3u);
  EXPECT_FALSE(s.Seek(4));
  EXPECT_TRUE(s.Seek(1));
  s.SetBuffer(text, 3);
  EXPECT_FALSE(s.AtEnd());
  EXPECT_EQ(s.GetPos(), 0u);
}

TEST(KxStream, MarksStackUpToThirty) {
  std::string text(40, 'x');
  KxStream s(text.data(), text.size());
  for (size_t i = 0; i < 31; ++i) {
    s.Seek(i);
    s.Mark();
  }
  EXPECT_EQ(s.MarkCount(), 30);  // the 31st changed nothing
  s.Restore();
  EXPECT_EQ(s.GetPos(), 29u);
  while (s.MarkCount() > 0) s.Restore();
  EXPECT_EQ(s.GetPos(), 0u);
  s.Seek(5);
  s.Restore();  // nothing saved: nothing happens
  EXPECT_EQ(s.GetPos(), 5u);
  s.SetLineStart(3);
  s.SetBreakPos(4);
  EXPECT_EQ(s.GetLineStart() + s.GetBreakPos(), 7u);
}

TEST(KxTempFile, UniqueEmptyFilesRemovedAtTheEnd) {
  std::string first, second;
  {
    // The inner block ends the object's life, so the checks behind it see what its destructor did.
    KxTempFile temp("Tvl");
    EXPECT_EQ(temp.GetFolder().back(), '/');
    first = temp.NewFileName().value();
    second = temp.NewFileName().value();
    EXPECT_NE(first, second);
    EXPECT_EQ(std::filesystem::path(first).filename().string().rfind("Tvl", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(std::filesystem::file_size(second), 0u);
    std::filesystem::remove(second);  // already gone at the end: fine
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
  KxTempFile bad("a/b");
  EXPECT_FALSE(bad.NewFileName());
  EXPECT_TRUE(bad.GetNames().empty());
}
