// A write killed at any moment leaves the old or the new file, never a mix.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>

#include "marks/kxannotparag.h"
#include "marks/bookmarkstore.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"
#include "marktestsupport.h"
#include "support/staletemporary.h"

using namespace marktest;

namespace {

constexpr int kRounds = 30;
constexpr int kRecords = 3000;  // large enough that a write takes a while

// Compares whole files, so a cut, mixed or missing file fails, and reports only the size because
// the contents run to thousands of records.
void ExpectOneOf(const std::string& path, const Bytes& a, const Bytes& b) {
  const Bytes got = ReadBytes(path);
  EXPECT_TRUE(got == a || got == b) << "file of " << got.size() << " bytes is neither old nor new";
}

}  // namespace

// Each round flips the same bit of the first record, so the file only ever moves between two known
// images. Whichever one a killed write leaves, the next round starts from it and writes the other.
TEST(KilledWrite, AnnotationAddressFile) {
  TempDir dir;
  FakeLibrary lib;
  const std::string path = dir / "TvAntAdr.cdf";
  {
    KxAnnotParag s(path, 146, &lib);
    s.SetLoaded(true);
    for (int i = 0; i < kRecords; ++i) s.Add(KxAnotData{-1, 0, i, static_cast<std::int16_t>(i % 75), 0, 0});
  }  // one write, when unloaded
  const Bytes oldFile = ReadBytes(path);
  Bytes newFile = oldFile;
  // One flag byte, then the record's text offset and length of four bytes each, put the mark id at
  // byte 9. The first record has book 0 and mark id 0, so the byte goes from 0 to 1.
  newFile[1 + 8] ^= 1;  // the first record's mark id, low bit flipped
  KillDuringWrites(
      kRounds,
      [&](int k) {
        // A new store in each round reads what the last kill left on the disk, not a list kept in
        // memory.
        KxAnnotParag s(path, 146, &lib);
        s.SetLoaded(true);
        KxAnotData d;
        s.GetAt(0, d);
        d.markId ^= 1;
        s.SetAt(0, d);
        s.Save();
        (void)k;
      },
      [&](int) { ExpectOneOf(path, oldFile, newFile); });
}

// The rounds add the extra bookmark when it is absent and delete it when it is present, so the
// file is always expected to be the 3000 records with or without that one at the end.
TEST(KilledWrite, BookmarkFile) {
  TempDir dir;
  FakeLibrary lib;
  platform::Profile profile;
  const std::string path = dir / "BokMrkDat.cdf";
  KxBookMarkData extra;
  extra.SetName("zz");
  extra.book = 3;
  {
    // Written directly, in list order: name, then book.
    std::vector<KxBookMarkData> recs(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      char name[12];
      // 3000 records over 75 books give the names n00 to n39, and no name and book pair occurs
      // twice: record 76 is "n01", book 1. The order must match the store's own, or its first
      // write would move records and match neither image.
      std::snprintf(name, sizeof name, "n%02d", i / 75);
      recs[i].SetName(name);
      recs[i].book = static_cast<std::int16_t>(i % 75);
      recs[i].markId = i;
    }
    WriteBytes(path, Packed(recs));
  }
  const Bytes without = ReadBytes(path);
  Bytes with = without;
  const Bytes extraBytes = Packed(std::vector<KxBookMarkData>{extra});
  with.insert(with.end(), extraBytes.begin(), extraBytes.end());  // "zz" sorts last
  KillDuringWrites(
      kRounds,
      [&](int) {
        marks::BookMarkStore s(path, profile, &lib);
        // Deleting needs both a row from FindIndex and a yes from NameExists; otherwise the round
        // adds.
        if (s.FindIndex("zz") >= 0 && s.NameExists()) {
          s.DeleteIndex(s.FindIndex("zz"));
        } else {
          s.SetWorking(extra);
          s.AddCurrent();
        }
      },
      [&](int) { ExpectOneOf(path, without, with); });
}

TEST(KilledWrite, HighlightCategoryFile) {
  TempDir dir;
  FakeLibrary lib;
  platform::Profile profile;
  const std::string path = dir / "HilitDat.cdf";
  {
    std::vector<KxClrTitleData> recs(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      char title[16];
      std::snprintf(title, sizeof title, "t%05d", i);
      recs[i].SetTitle(title);
      recs[i].color = KxColor(static_cast<std::uint32_t>(i + 1));
      recs[i].id = i + 1;
    }
    WriteBytes(path, Packed(recs));
  }
  const Bytes before = ReadBytes(path);
  Bytes recoloured = before;
  // This file has no flag byte, so byte 0 belongs to the first record. Its colour is 1, which
  // becomes 0x81 and, on the next flip, 1 again.
  recoloured[0] ^= 0x80;  // the first category's red component
  KillDuringWrites(
      kRounds,
      [&](int) {
        KxClrTitlParag c(path, 1, 205, profile, &lib);
        KxColor color;
        int rowId = 0;
        if (const char* title = c.GetAt(0, color, rowId)) c.Change(0, KxColor(color.Value() ^ 0x80), title);
      },
      [&](int) { ExpectOneOf(path, before, recoloured); });
}

// The store stays unloaded between rounds, so each round loads the list from the file, toggles
// every mark and writes it back on unloading. Toggling a fully marked list clears it and toggling
// a cleared one marks it, which gives just two images.
TEST(KilledWrite, HighlightAddressFile) {
  TempDir dir;
  FakeLibrary lib;
  KxClrAdrParag a(dir.Path(), "HlA", 110, &lib);
  a.SetCategory(7);
  a.SetLoaded(true);
  for (int i = 0; i < kRecords; ++i) a.Add(i % 75, 0, i % 300, i);
  a.SetLoaded(false);
  const Bytes marked = ReadBytes(a.FileOf(7));
  Bytes unmarked = marked;
  // The mark is the first byte of each 11-byte record, after one flag byte: offsets 1, 12, 23 and
  // so on.
  for (std::size_t off = 1; off < unmarked.size(); off += KxClrAdrData::Size) unmarked[off] = 0;
  KillDuringWrites(
      kRounds,
      [&](int) {
        a.SetLoaded(true);
        a.ToggleAll();
        a.SetLoaded(false);
      },
      [&](int) { ExpectOneOf(a.FileOf(7), marked, unmarked); });
}

// Each store, when it opens, removes what killed writes left in its folder,
// and nothing else there.
TEST(KilledWrite, OpeningAStoreSweepsStaleTemporaries) {
  FakeLibrary lib;
  platform::Profile profile;
  const std::vector<std::pair<std::string, std::function<void(const std::string& folder)>>> stores = {
      {"annotations", [&](const std::string& f) { KxAnnotParag s(f + "/TvAntAdr.cdf", 146, &lib); }},
      {"bookmarks", [&](const std::string& f) { marks::BookMarkStore s(f + "/BokMrkDat.cdf", profile, &lib); }},
      {"categories", [&](const std::string& f) { KxClrTitlParag c(f + "/HilitDat.cdf", 1, 205, profile, &lib); }},
      {"highlight addresses", [&](const std::string& f) { KxClrAdrParag a(f, "HlA", 110, &lib); }},
  };
  for (const auto& [store, open] : stores) {
    TempDir dir;
    const std::string stale = testing_support::StaleTemporary(dir.Path());
    // The parent process is still running, so a temporary bearing its id may be in use and must
    // survive. It and the notes are aged alike, which shows that age alone is no reason to remove
    // a file.
    const std::string live = testing_support::TemporaryOf(dir.Path(), ::getppid());
    testing_support::WriteAged(live, 120);
    const std::string notes = dir / "Notes.txt";
    testing_support::WriteAged(notes, 120);
    open(dir.Path());
    EXPECT_FALSE(Exists(stale)) << store;
    EXPECT_TRUE(Exists(live)) << store;
    EXPECT_TRUE(Exists(notes)) << store;
  }
}
