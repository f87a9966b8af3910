/*
 * Tests the reading of container files, which hold a two-byte count, a table of lengths, a table
 * of offsets and then the sub-files' bytes. Container builds such bytes and a scratch folder
 * stores them. KxFileManager then opens the file and checks its tables, and KxVStream cursors read
 * single sub-files through a pointer to that manager, which is declared before them and so
 * outlives them.
 */
#include "support/reportlog.h"
#include "foundation/kxfilemanager.h"
#include "foundation/kxvstream.h"
#include "platform/littleendian.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

using testing_support::ReportLog;

using testing_support::ScratchFolder;

namespace {

// A container of the given sub-files, laid out one after another.
std::string Container(const std::vector<std::string>& files) {
  std::string out;
  platform::AppendLE(out, static_cast<uint32_t>(files.size()), 2);
  // Offsets count from the start of the file, so the first one is the size of the header: 2 bytes
  // of count and 8 per sub-file. With three sub-files the data starts at 26.
  uint32_t offset = 2 + 8 * static_cast<uint32_t>(files.size());
  for (const auto& f : files) platform::AppendLE(out, static_cast<uint32_t>(f.size()), 4);
  for (const auto& f : files) {
    platform::AppendLE(out, offset, 4);
    offset += static_cast<uint32_t>(f.size());
  }
  for (const auto& f : files) out += f;
  return out;
}

}  // namespace

TEST(KxFileManager, ReadsSubFilesThroughCursors) {
  ScratchFolder dir;
  std::string big(120, '\0');
  // Each byte holds its own index, so the first byte of a read shows where the read began.
  for (int i = 0; i < 120; ++i) big[static_cast<size_t>(i)] = static_cast<char>(i);
  const std::string name = dir.Write("c.cdf", Container({"first", big, ""}));
  KxFileManager manager(name, 0x80);
  ASSERT_FALSE(manager.Failed()) << manager.GetError();
  EXPECT_EQ(manager.GetCount(), 3);

  KxVStream one(&manager, 1), zero(&manager, 0);
  ASSERT_FALSE(one.Failed());
  EXPECT_EQ(one.GetLength(), 120u);
  EXPECT_EQ(one.Seek(90, foundation::kSeekBegin), 0);
  char buf[100];
  EXPECT_EQ(one.Read(buf, 100), 30u);
  EXPECT_EQ(buf[0], 90);
  EXPECT_EQ(one.GetPosition(), 120);
  EXPECT_EQ(one.Read(buf, 100), 0u);
  // Cursors interleave: each keeps its own position.
  EXPECT_EQ(zero.Read(buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), "fir");
  EXPECT_EQ(zero.Read(buf, 10), 2u);
  EXPECT_EQ(std::string(buf, 2), "st");

  EXPECT_EQ(one.Seek(0, foundation::kSeekEnd), 1);  // the end itself is outside
  EXPECT_EQ(one.Seek(-1, foundation::kSeekEnd), 0);
  EXPECT_EQ(one.GetPosition(), 119);
  // 119 - 200 falls before the start, and a refused seek must leave the position alone.
  EXPECT_EQ(one.Seek(-200, foundation::kSeekCurrent), 1);
  EXPECT_EQ(one.GetPosition(), 119);
  KxVStream empty(&manager, 2);
  // With no byte to stand on, even a seek to 0 is refused.
  EXPECT_EQ(empty.Seek(0, foundation::kSeekBegin), 1);
  EXPECT_EQ(empty.Read(buf, 1), 0u);
}

TEST(KxFileManager, InvalidCursors) {
  ScratchFolder dir;
  KxFileManager none(dir.Write("empty.cdf", Container({})), 0x80);
  EXPECT_FALSE(none.Failed());
  EXPECT_TRUE(KxVStream(&none, 0).Failed());
  KxFileManager two(dir.Write("two.cdf", Container({"a", "b"})), 0x80);
  EXPECT_FALSE(KxVStream(&two, 1).Failed());
  EXPECT_TRUE(KxVStream(&two, 2).Failed());
  EXPECT_TRUE(KxVStream(&two, 32768).Failed());
  EXPECT_TRUE(KxVStream(&two, -1).Failed());
  EXPECT_TRUE(KxVStream(nullptr, 0).Failed());
}

TEST(KxFileManager, TablesAreCheckedAgainstTheFileSize) {
  ScratchFolder dir;
  const std::string good = Container({"abc", "defg"});
  // Overwrites four bytes of a good container. With two sub-files the lengths sit at 2 and 6, the
  // offsets at 10 and 14, the data from 18. 0xFFFFFFFF at 14 plus the length 4 wraps to 3 in 32
  // bits, which a plain sum would accept.
  auto patched = [&](size_t at, uint32_t value) {
    std::string s = good;
    std::string v;
    platform::AppendLE(v, value, 4);
    s.replace(at, 4, v);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"one byte", "\x01"},
      {"count beyond the tables", std::string("\x10\x00", 2) + good.substr(2)},
      {"count with bit 15", std::string("\x00\x80", 2) + std::string(16, '\0')},
      {"length past the end", patched(2, 1000)},
      {"offset past the end", patched(10, 0xFFFFFFF0u)},
      {"offset plus length overflowing", patched(14, 0xFFFFFFFFu)},
  };
  for (const auto& c : cases) {
    ReportLog log;
    KxFileManager m(dir.Write("bad.cdf", c.bytes), 0x80);
    EXPECT_TRUE(m.Failed()) << c.what;
    EXPECT_EQ(m.GetCount(), 0) << c.what;
    EXPECT_TRUE(KxVStream(&m, 0).Failed()) << c.what;
    // Counted after the cursor was tried, so the cursor's own failure must add no second line. The
    // assertion also guards the read of lines[0].
    ASSERT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_EQ(log.lines[0].rfind("Container Error : ", 0), 0u) << log.lines[0];
  }
  ReportLog log;
  KxFileManager missing(dir / "missing.cdf", 0x80);
  EXPECT_TRUE(missing.Failed());
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(KxFileManager, RelativeNamesUseTheBaseFolder) {
  ScratchFolder dir;
  dir.Write("DATA/Tvl00081.cdf", Container({"x"}));
  KxFStream::SetBaseFolder(dir.Path());
  KxFileManager manager("DATA\\Tvl00081.cdf", 0);
  EXPECT_FALSE(manager.Failed());
  // The base folder is set by a static call and outlives the test, so it is set again here to keep
  // later tests from resolving names against this folder.
  KxFStream::SetBaseFolder("");
}
