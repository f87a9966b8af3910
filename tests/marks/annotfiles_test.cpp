// The annotation text writer and the compaction, checked through the test's
// own reader: texts land where the records say, a failed write changes
// nothing, and a writer killed anywhere leaves a matching pair.
#include "marks/annotfiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "marks/annotfixture.h"
#include "marks/kxannotparag.h"
#include "marktestsupport.h"
#include "support/deadline.h"
#include "support/specialfiles.h"

using namespace marktest;
using annotread::Contents;
using annotread::Rows;
using annotread::TextOf;

namespace {

struct AnnotFiles : ::testing::Test {
  TempDir dir;
  FakeLibrary lib;
  std::string text = dir / "TvAntDat.cdf";
  std::string addr = dir / "TvAntAdr.cdf";

  void WriteWorn() {
    const annotread::Fixture f = annotread::WornFolder();
    WriteBytes(text, f.texts);
    WriteBytes(addr, f.addresses);
  }
  std::vector<std::pair<int, std::string>> Now() const { return Contents(ReadBytes(addr), ReadBytes(text)); }
  // The files of the folder, leaving out the temporaries of killed atomic
  // writes (a store sweeps those once they are a minute old).
  std::size_t FolderEntries() const {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      n += e.path().filename().string().rfind(".tv", 0) == 0 ? 0 : 1;
    return n;
  }
};

TEST_F(AnnotFiles, TextsGoInPlaceWhenTheyFitAndAtTheEndOtherwise) {
  WriteWorn();
  const Bytes before = ReadBytes(text);
  struct Case {
    const char* what;
    KxAnotData rec;
    std::string newText;
    std::int32_t off, len;
  };
  const Case cases[] = {
      {"new", {-1, 0, 20, 1, 0, 0}, "new one", 34, 8},
      {"shorter", {26, 8, 9, 2, 1, 0}, "char", 26, 5},
      {"as long", {26, 8, 9, 2, 1, 0}, "CHARLIE", 26, 8},
      {"longer", {0, 6, 7, 5, 3, 1}, "alpha plus", 34, 11},
      {"range outside the file", {30, 40, 9, 2, 1, 0}, "x", 34, 2},
  };
  for (const Case& c : cases) {
    WriteBytes(text, before);
    KxAnotData r = c.rec;
    ASSERT_TRUE(marks::WriteAnnotText(text, c.newText, r)) << c.what;
    EXPECT_EQ(r.textOffset, c.off) << c.what;
    EXPECT_EQ(r.textLength, c.len) << c.what;
    const Bytes after = ReadBytes(text);
    EXPECT_EQ(TextOf(after, {r.textOffset, r.textLength}), c.newText) << c.what;
    // Everything outside the new text's bytes stays.
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (i >= static_cast<std::size_t>(r.textOffset) && i < static_cast<std::size_t>(r.textOffset + r.textLength))
        continue;
      ASSERT_EQ(after[i], before[i]) << c.what << " at " << i;
    }
  }
}

TEST_F(AnnotFiles, ALongTextKeepsItsFirst9999Bytes) {
  KxAnotData r;
  ASSERT_TRUE(marks::WriteAnnotText(text, std::string(12000, 'q'), r));
  EXPECT_EQ(r.textOffset, 0);
  EXPECT_EQ(r.textLength, 10000);
  const Bytes b = ReadBytes(text);
  ASSERT_EQ(b.size(), 10000u);
  EXPECT_EQ(b[9998], 'q');
  EXPECT_EQ(b[9999], 0);
}

TEST_F(AnnotFiles, AFailedWriteChangesNeitherFileNorRecord) {
  WriteWorn();
  const Bytes before = ReadBytes(text);
  KxAnotData r{26, 8, 9, 2, 1, 0};
  const KxAnotData kept = r;
  // No folder to write in.
  EXPECT_FALSE(marks::WriteAnnotText(dir / "gone/TvAntDat.cdf", "text", r));
  EXPECT_EQ(r, kept);
  // A full disk, stood for by a file-size limit in a child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    KxAnotData c{-1, 0, 30, 1, 0, 0};
    const bool written = marks::WriteAnnotText(text, "a text too long for the disk", c);
    ::_exit(written ? 1 : c.textOffset == -1 ? 0 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as written; 2: the record changed";
  EXPECT_EQ(ReadBytes(text), before);
  EXPECT_EQ(FolderEntries(), 2u) << "a temporary was left behind";
}

TEST_F(AnnotFiles, CompactionPacksTheTextsInRecordOrder) {
  WriteWorn();
  const annotread::Fixture f = annotread::WornFolder();
  ASSERT_EQ(Now(), f.expected);
  EXPECT_EQ(marks::CompactAnnotFiles(text, addr), marks::CompactResult::Done);
  EXPECT_EQ(Now(), f.expected);
  const Bytes t = ReadBytes(text);
  const Bytes a = ReadBytes(addr);
  EXPECT_EQ(t.size(), 6u + 6 + 8);
  EXPECT_EQ(a.size(), 1u + 4 * 18) << "the piece at the end goes";
  EXPECT_TRUE(ReadBytes(addr + ".bad") == f.addresses) << "once the file as it was is kept";
  EXPECT_EQ(a[0], 0) << "the flag byte is copied as it was";
  std::int32_t next = 0;
  for (const annotread::Row& r : Rows(a)) {
    if (r.off == -1) continue;
    EXPECT_EQ(r.off, next);
    next += r.len;
  }
  EXPECT_EQ(FolderEntries(), 3u);
  // Compact already: nothing is written again.
  const auto stamp = std::filesystem::last_write_time(addr);
  EXPECT_EQ(marks::CompactAnnotFiles(text, addr), marks::CompactResult::Nothing);
  EXPECT_EQ(std::filesystem::last_write_time(addr), stamp);
}

// Texts and addresses kept elsewhere through links are compacted where they
// lie, the new files and the note beside them, and the links stay.
TEST_F(AnnotFiles, CompactionThroughLinksKeepsTheLinks) {
  const annotread::Fixture f = annotread::WornFolder();
  std::filesystem::create_directories(dir / "elsewhere");
  const std::string keptText = dir / "elsewhere/texts", keptAddr = dir / "elsewhere/addresses";
  WriteBytes(keptText, f.texts);
  WriteBytes(keptAddr, f.addresses);
  std::filesystem::create_symlink("elsewhere/texts", text);
  std::filesystem::create_symlink(keptAddr, addr);
  EXPECT_EQ(marks::CompactAnnotFiles(text, addr), marks::CompactResult::Done);
  EXPECT_TRUE(std::filesystem::is_symlink(text));
  EXPECT_TRUE(std::filesystem::is_symlink(addr));
  EXPECT_EQ(Contents(ReadBytes(keptAddr), ReadBytes(keptText)), f.expected);
  EXPECT_EQ(ReadBytes(keptText).size(), 6u + 6 + 8);
  EXPECT_EQ(FolderEntries(), 4u) << "the two links, the folder and the damaged addresses' copy, nothing else";
  EXPECT_TRUE(ReadBytes(addr + ".bad") == f.addresses);
  std::size_t beside = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "elsewhere")) ++beside;
  EXPECT_EQ(beside, 2u) << "no new file or note left";
}

// A pipe or a device under either name holds up no exit: the compaction
// gives up at once and leaves both files as they are.
TEST_F(AnnotFiles, CompactionLeavesAPipeOrADeviceAlone) {
  const annotread::Fixture f = annotread::WornFolder();
  for (const std::string* odd : {&text, &addr}) {
    for (const bool device : {false, true}) {
      SCOPED_TRACE(*odd + (device ? ", a device" : ", a pipe"));
      std::filesystem::remove(text);
      std::filesystem::remove(addr);
      WriteWorn();
      std::filesystem::remove(*odd);
      if (device && !testing_support::MakeZeroDevice(*odd)) continue;
      if (!device) {
        ASSERT_TRUE(testing_support::MakePipe(*odd));
      }
      const auto answer = testing_support::WithinTimeLimit(
          [&] { return std::to_string(static_cast<int>(marks::CompactAnnotFiles(text, addr))); });
      ASSERT_TRUE(answer.has_value()) << "the compaction waited on the file, or did not end";
      EXPECT_EQ(*answer, std::to_string(static_cast<int>(marks::CompactResult::Failed)));
      EXPECT_TRUE(device ? testing_support::IsDevice(*odd) : testing_support::IsPipe(*odd));
      const std::string& other = odd == &text ? addr : text;
      EXPECT_TRUE(ReadBytes(other) == (odd == &text ? f.addresses : f.texts));
    }
  }
}

TEST_F(AnnotFiles, CompactionRemovesWhatNothingNames) {
  struct Case {
    const char* what;
    Bytes addresses;
    bool textStays, addressStays;
  };
  Bytes noText = {1};
  const Bytes rec = annotread::Record(-1, 0, 4, 1, 0, 0);
  noText.insert(noText.end(), rec.begin(), rec.end());
  const Case cases[] = {
      {"no record", {1}, false, false},
      {"no record has a text", noText, false, true},
  };
  for (const Case& c : cases) {
    WriteBytes(text, {'a', 0, 'b', 0});
    WriteBytes(addr, c.addresses);
    EXPECT_EQ(marks::CompactAnnotFiles(text, addr), marks::CompactResult::Done) << c.what;
    EXPECT_EQ(Exists(text), c.textStays) << c.what;
    EXPECT_EQ(Exists(addr), c.addressStays) << c.what;
  }
  // A missing file: nothing happens to the other.
  WriteBytes(addr, noText);
  EXPECT_EQ(marks::CompactAnnotFiles(text, addr), marks::CompactResult::Nothing);
  EXPECT_EQ(ReadBytes(addr), noText);
}

TEST_F(AnnotFiles, CompactionOfARecordOutsideTheFileDropsOnlyItsText) {
  WriteBytes(text, {'o', 'k', 0});
  Bytes a = {1};
  for (const Bytes& r : {annotread::Record(0, 3, 1, 1, 0, 0), annotread::Record(2, 50, 2, 1, 0, 0)})
    a.insert(a.end(), r.begin(), r.end());
  WriteBytes(addr, a);
  EXPECT_EQ(marks::CompactAnnotFiles(text, addr), marks::CompactResult::Done);
  const std::vector<std::pair<int, std::string>> want = {{1, "ok"}, {2, "<none>"}};
  EXPECT_EQ(Now(), want);
}

// A compaction cut off after each of its steps: the next start (a store
// opening on the folder) leaves the old pair or the new one, whole.
TEST_F(AnnotFiles, ACompactionKilledAfterAnyStepLeavesAMatchingPair) {
  const annotread::Fixture f = annotread::WornFolder();
  for (int stop = 1; stop <= 6; ++stop) {
    WriteWorn();
    std::filesystem::remove(addr + ".bad");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      marks::CompactAnnotFiles(text, addr, [stop](int step) {
        if (step == stop) ::_exit(0);
      });
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    { KxAnnotParag reopened(addr, 146, &lib); }
    EXPECT_EQ(Now(), f.expected) << "stopped after step " << stop;
    // The pair, and the worn addresses as they were: kept before the first
    // step, as the compaction drops the piece at their end.
    EXPECT_EQ(FolderEntries(), 3u) << "stopped after step " << stop;
    EXPECT_TRUE(ReadBytes(addr + ".bad") == f.addresses) << "stopped after step " << stop;
  }
}

// The same with a large folder and kills at random moments.
TEST_F(AnnotFiles, ACompactionKilledAtRandomLeavesAMatchingPair) {
  Bytes texts, addresses = {0};
  std::vector<std::pair<int, std::string>> want;
  for (int i = 0; i < 3000; ++i) {
    const std::string s = "annotation " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 90), '*');
    const Bytes r = annotread::Record(static_cast<std::int32_t>(texts.size()), static_cast<std::int32_t>(s.size() + 1),
                                      i, i % 75, 0, 0);
    texts.insert(texts.end(), s.begin(), s.end());
    texts.push_back(0);
    texts.insert(texts.end(), 20, 'x');  // the bytes an edit left behind
    addresses.insert(addresses.end(), r.begin(), r.end());
    want.emplace_back(i, s);
  }
  WriteBytes(text, texts);
  WriteBytes(addr, addresses);
  KillDuringWrites(
      12, [&](int) { marks::CompactAnnotFiles(text, addr); },
      [&](int round) {
        { KxAnnotParag reopened(addr, 146, &lib); }
        ASSERT_EQ(Now(), want) << "round " << round;
        EXPECT_EQ(FolderEntries(), 2u) << "round " << round;
        WriteBytes(text, texts);
        WriteBytes(addr, addresses);
      });
}

// Saves killed at random: each text is written before the record that names
// it, and an edit that fits rewrites its own range, so every record read
// afterwards names a whole text of its own.
TEST_F(AnnotFiles, ASaveKilledAtRandomLeavesEveryRecordItsText) {
  auto textOf = [](int id, bool edited) {
    return (edited ? "e" : "annotation number ") + std::to_string(id) + std::string(40, '-');
  };
  KillDuringWrites(
      10,
      [&](int k) {
        KxAnnotParag store(addr, 146, &lib);
        KxAnotData r{-1, 0, k, static_cast<std::int16_t>(k % 75), 0, 0};
        if (!marks::WriteAnnotText(text, textOf(k, false), r) || !store.Add(r)) ::_exit(2);
        KxAnotData old;
        if (k > 0 && store.FindInFile((k - 1) % 75, k - 1, old) &&
            marks::WriteAnnotText(text, textOf(k - 1, true), old))
          store.ChangeInFile(old);
      },
      [&](int round) {
        const Bytes a = ReadBytes(addr), t = ReadBytes(text);
        for (const annotread::Row& r : Rows(a)) {
          const std::string got = TextOf(t, r);
          EXPECT_TRUE(got == textOf(r.id, false) || got == textOf(r.id, true)) << "round " << round << ": " << got;
        }
        std::filesystem::remove(addr);
        std::filesystem::remove(text);
      });
}

}  // namespace
