// A store that reads a damaged file (records it cannot take, names cut to
// their field, a file too large to be one of its own) keeps the file as it
// was beside itself, "<file>.bad", before it writes the mended one, and
// says so in its load report; a file whose copy cannot be made is left as
// it is. Files that are whole make no copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "marks/bookmarkstore.h"
#include "marks/kxannotparag.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"
#include "marktestsupport.h"
#include "platform/damagedfiles.h"
#include "platform/profile.h"
#include "support/deadline.h"
#include "support/specialfiles.h"

using namespace marktest;

namespace {

namespace fs = std::filesystem;

Bytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Whether two files hold the same bytes, read in large pieces.
bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y || fs::file_size(a) != fs::file_size(b)) return false;
  std::vector<char> p(1 << 20), q(1 << 20);
  while (x && y) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount() || !std::equal(p.begin(), p.begin() + x.gcount(), q.begin())) return false;
  }
  return true;
}

KxBookMarkData Mark(const std::string& name, int book, int id) {
  KxBookMarkData d;
  d.SetName(name);
  d.book = static_cast<std::int16_t>(book);
  d.markId = id;
  return d;
}

// Each store over its file: opens it (reading it), answers its report, and
// takes one change (which writes its file).
struct Store {
  const char* name;
  const char* file;
  std::function<marks::MarkLoadReport(const std::string& folder, const std::string& path, FakeLibrary& lib,
                                      platform::Profile& profile, bool& changed)>
      open;
};

const Store kStores[] = {
    {"bookmarks", "BokMrkDat.cdf",
     [](const std::string&, const std::string& path, FakeLibrary& lib, platform::Profile& profile, bool& changed) {
       marks::BookMarkStore store(path, profile, &lib);
       store.SetWorking(Mark("new", 2, 99));
       store.AddCurrent();
       changed = !store.LastSaveFailed();
       return store.GetLoadReport();
     }},
    {"highlight categories", "HilitDat.cdf",
     [](const std::string&, const std::string& path, FakeLibrary& lib, platform::Profile& profile, bool& changed) {
       KxClrTitlParag store(path, 1, 205, profile, &lib);
       int id = 0;
       changed = store.Add(KxColor(1, 2, 3), "new", id) >= 0 && !store.LastSaveFailed();
       return store.GetLoadReport();
     }},
    {"highlight addresses", "HlA00004.cdf",
     [](const std::string& folder, const std::string&, FakeLibrary& lib, platform::Profile&, bool& changed) {
       KxClrAdrParag store(folder, "HlA", 110, &lib);
       store.SetLoaded(true);
       store.SetCategory(4);
       marks::MarkLoadReport report = store.GetLoadReport();
       changed = store.Add(2, 0, 0, 7) == 1;
       store.SetLoaded(false);
       return report;
     }},
    {"annotation addresses", "TvAntAdr.cdf",
     [](const std::string&, const std::string& path, FakeLibrary& lib, platform::Profile&, bool& changed) {
       KxAnnotParag store(path, 146, &lib);
       store.SetLoaded(true);
       marks::MarkLoadReport report = store.GetLoadReport();
       KxAnotData record;
       record.book = 2;
       record.markId = 5;
       changed = store.Add(record) >= 0;
       store.SetLoaded(false);
       return report;
     }},
};

// A folder of its own for one store's file.
struct StoreFolder {
  explicit StoreFolder(const Store& s) : store(s), path(dir / s.file) {}
  // Opens the store over its file: its load report, and whether it then
  // took a change.
  marks::MarkLoadReport Open(bool& changed) { return store.open(dir.Path(), path, lib, profile, changed); }

  const Store& store;
  TempDir dir;
  FakeLibrary lib;
  platform::Profile profile;
  std::string path;
};

}  // namespace

TEST(DamagedMarkFiles, AreKeptAsTheyWereBeforeTheMendedOnesReplaceThem) {
  struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const Damage damages[] = {
      {"random bytes", [](const std::string& path) { WriteBytes(path, RandomBytes(48 * 43 * 11 + 1, 5)); }},
      {"a file too large to be a store's",
       [](const std::string& path) {
         WriteBytes(path, {1});
         fs::resize_file(path, marks::kMaxStoreFile + 1);
       }},
  };
  for (const Store& s : kStores) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(s.name) + ", " + d.name);
      StoreFolder f(s);
      const std::string& path = f.path;
      std::vector<std::string> told;
      platform::SetDamagedFileListener([&](const std::string& copy) { told.push_back(copy); });
      d.make(path);
      fs::copy_file(path, f.dir / "as it was");
      bool changed = false;
      const marks::MarkLoadReport report = f.Open(changed);
      platform::SetDamagedFileListener(nullptr);
      EXPECT_FALSE(report.unreadable);
      EXPECT_EQ(report.keptAs, path + ".bad");
      EXPECT_EQ(told, std::vector<std::string>{path + ".bad"});
      EXPECT_TRUE(SameBytes(path + ".bad", f.dir / "as it was")) << "the copy is the file as it was";
      EXPECT_TRUE(changed) << "the store takes changes again";
      EXPECT_LT(fs::file_size(path), 200u) << "the mended file replaced it";
    }
  }
}

TEST(DamagedMarkFiles, AFileNoCopyOfWhichCanBeMadeIsLeftAsItIs) {
  for (const Store& s : kStores) {
    SCOPED_TRACE(s.name);
    StoreFolder f(s);
    const std::string& path = f.path;
    WriteBytes(path, RandomBytes(48 * 43 + 1, 6));
    // Every name a copy could take is taken (by folders): none can be made.
    for (int n = 1; n <= platform::kMaxDamagedCopies; ++n) fs::create_directory(platform::DamagedCopyName(path, n));
    const Bytes before = ReadBytes(path);
    bool changed = true;
    const marks::MarkLoadReport report = f.Open(changed);
    EXPECT_TRUE(report.unreadable);
    EXPECT_TRUE(report.keptAs.empty());
    EXPECT_TRUE(ReadBytes(path) == before) << "a damaged file that could not be kept is never written over";
  }
}

// A whole file makes no copy. A piece of a record after the last whole one
// (a file shorter than a record, or "OTHER" where the bookmarks should be)
// is dropped by the next write: the file as it was is kept first.
TEST(DamagedMarkFiles, WholeFilesMakeNoCopyAndACutOffPieceIsKept) {
  for (const Store& s : kStores) {
    SCOPED_TRACE(s.name);
    StoreFolder f(s);
    const std::string& path = f.path;
    bool changed = false;
    f.Open(changed);
    EXPECT_FALSE(fs::exists(path + ".bad")) << "whole";
    const marks::MarkLoadReport whole = f.Open(changed);
    EXPECT_TRUE(whole.keptAs.empty());
    EXPECT_FALSE(fs::exists(path + ".bad"));
    // What the store wrote, with a piece of a record after it.
    Bytes written = ReadBytes(path);
    written.insert(written.end(), {'O', 'T', 'H', 'E', 'R'});
    WriteBytes(path, written);
    platform::ForgetKeptDamagedFiles();
    const marks::MarkLoadReport report = f.Open(changed);
    EXPECT_EQ(report.trailingBytes, 5);
    EXPECT_EQ(report.keptAs, path + ".bad");
    EXPECT_TRUE(ReadBytes(path + ".bad") == written) << "the copy holds the piece";
  }
  // A bookmark file holding only "OTHER": shorter than one record.
  TempDir dir;
  FakeLibrary lib;
  platform::Profile profile;
  const std::string path = dir / "BokMrkDat.cdf";
  WriteBytes(path, {'O', 'T', 'H', 'E', 'R'});
  platform::ForgetKeptDamagedFiles();
  marks::BookMarkStore store(path, profile, &lib);
  EXPECT_EQ(store.GetLoadReport().keptAs, path + ".bad");
  EXPECT_TRUE(ReadBytes(path + ".bad") == (Bytes{'O', 'T', 'H', 'E', 'R'}));
}

// The address lists take records while the list is not loaded: appended to
// the file as it is, after its last whole record. A piece cut off there is
// kept first, or the file is not written.
TEST(DamagedMarkFiles, AnAppendKeepsACutOffPieceBeforeItDropsIt) {
  TempDir dir;
  FakeLibrary lib;
  const std::string path = dir / "HlA00004.cdf";
  KxClrAdrData record;
  record.hilitId = 5;
  record.book = 2;
  Bytes file = Packed<KxClrAdrData>({record}, 1);
  file.insert(file.end(), {7, 7, 7});  // a piece of a record
  WriteBytes(path, file);
  platform::ForgetKeptDamagedFiles();
  {
    KxClrAdrParag store(dir.Path(), "HlA", 110, &lib);
    store.SetCategory(4);
    EXPECT_EQ(store.Add(2, 0, 0, 9), 1);
  }
  EXPECT_TRUE(ReadBytes(path + ".bad") == file);
  EXPECT_EQ(ReadBytes(path).size(), 1u + 2 * 11) << "the piece went, the records stayed aligned";
  // No copy can be made: the file stays as it is.
  WriteBytes(path, file);
  fs::remove(path + ".bad");
  fs::create_directory(path + ".bad");
  for (int n = 2; n <= platform::kMaxDamagedCopies; ++n) fs::create_directory(platform::DamagedCopyName(path, n));
  platform::ForgetKeptDamagedFiles();
  {
    KxClrAdrParag store(dir.Path(), "HlA", 110, &lib);
    store.SetCategory(4);
    EXPECT_EQ(store.Add(2, 0, 0, 9), 0);
  }
  EXPECT_TRUE(ReadBytes(path) == file);
}

// A file damaged again in a later run keeps the first copy, which usually
// holds the most of the user's records, and makes a second under a name of
// its own.
TEST(DamagedMarkFiles, ASecondDamageKeepsTheFirstCopy) {
  for (const Store& s : kStores) {
    SCOPED_TRACE(s.name);
    StoreFolder f(s);
    const std::string& path = f.path;
    const Bytes first = RandomBytes(48 * 43 * 3 + 1, 7), second = RandomBytes(48 * 43 + 1, 8);
    bool changed = false;
    for (const Bytes* damage : {&first, &second}) {
      WriteBytes(path, *damage);
      platform::ForgetKeptDamagedFiles();  // a run of its own
      f.Open(changed);
    }
    EXPECT_TRUE(ReadBytes(path + ".bad") == first);
    EXPECT_TRUE(ReadBytes(path + ".2.bad") == second);
  }
}

// A link planted under a copy's name (BokMrkDat.cdf.bad -> thesis.txt) is
// never written through: it counts as a name taken, and the copy takes the
// next one.
TEST(DamagedMarkFiles, ALinkUnderACopysNameIsNeverWrittenThrough) {
  for (const Store& s : kStores) {
    SCOPED_TRACE(s.name);
    StoreFolder f(s);
    const std::string& path = f.path;
    const std::string thesis = f.dir / "thesis.txt";
    WriteBytes(thesis, {'m', 'y', ' ', 't', 'h', 'e', 's', 'i', 's'});
    fs::create_symlink(thesis, path + ".bad");
    fs::create_symlink(f.dir / "nothing yet.txt", path + ".2.bad");
    const Bytes damage = RandomBytes(48 * 43 + 1, 9);
    WriteBytes(path, damage);
    platform::ForgetKeptDamagedFiles();
    bool changed = false;
    EXPECT_EQ(f.Open(changed).keptAs, path + ".3.bad");
    EXPECT_TRUE(ReadBytes(thesis) == (Bytes{'m', 'y', ' ', 't', 'h', 'e', 's', 'i', 's'}));
    EXPECT_FALSE(fs::exists(f.dir / "nothing yet.txt"));
    EXPECT_TRUE(fs::is_symlink(path + ".bad"));
    EXPECT_TRUE(ReadBytes(path + ".3.bad") == damage);
  }
}

// A pipe or a device node under a store's name stops nothing: the store
// opens at once, takes no change into it, leaves it as it is and says so.
TEST(DamagedMarkFiles, APipeOrADeviceUnderAStoresNameIsLeftAloneAtOnce) {
  for (const Store& s : kStores) {
    for (const bool device : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (device ? ", a device" : ", a pipe"));
      StoreFolder f(s);
      const std::string& path = f.path;
      if (device && !testing_support::MakeZeroDevice(path)) {
        std::printf("no device node could be made here: that case is left out\n");
        continue;
      }
      if (!device) {
        ASSERT_TRUE(testing_support::MakePipe(path));
      }
      const auto answer = testing_support::WithinTimeLimit([&] {
        std::vector<std::string> told;
        platform::SetRefusedFileListener([&](const std::string& name) { told.push_back(name); });
        bool changed = true;
        const marks::MarkLoadReport report = f.Open(changed);
        return std::string(report.unreadable ? "unreadable" : "read") + ", told " + std::to_string(told.size());
      });
      ASSERT_TRUE(answer.has_value()) << "the store waited on the file, or did not end";
      EXPECT_EQ(*answer, "unreadable, told 1");
      EXPECT_TRUE(device ? testing_support::IsDevice(path) : testing_support::IsPipe(path));
    }
  }
}

// The copy holds the bytes that were read and parsed, even when the file
// changed on the disk since; a file is kept once a run until the run's
// record of copies is forgotten.
TEST(DamagedMarkFiles, TheCopyHoldsTheBytesThatWereRead) {
  TempDir dir;
  const std::string path = dir / "BokMrkDat.cdf";
  WriteBytes(path, Bytes{1, 2, 3});
  platform::ForgetKeptDamagedFiles();
  EXPECT_EQ(platform::KeepDamagedBytes(path, std::string_view("read\0bytes", 10)), path + ".bad");
  EXPECT_TRUE(ReadBytes(path + ".bad") == (Bytes{'r', 'e', 'a', 'd', 0, 'b', 'y', 't', 'e', 's'}));
  EXPECT_TRUE(ReadBytes(path) == (Bytes{1, 2, 3})) << "the file itself is left as it is";
  EXPECT_EQ(platform::KeepDamagedBytes(path, "again"), path + ".bad");
  EXPECT_EQ(ReadBytes(path + ".bad").size(), 10u) << "kept once a run";
  // A later run keeps the file again, beside the first copy.
  platform::ForgetKeptDamagedFiles();
  EXPECT_EQ(platform::KeepDamagedBytes(path, "again"), path + ".2.bad");
  EXPECT_TRUE(ReadBytes(path + ".2.bad") == (Bytes{'a', 'g', 'a', 'i', 'n'}));
  EXPECT_EQ(ReadBytes(path + ".bad").size(), 10u);
}
