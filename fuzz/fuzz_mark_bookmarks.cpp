// The bookmark store's file: the dialog's session over it, with its index
// and address lists as the dialog's list rows, an add, renames by row and by
// name, and deletions.
#include "fuzzing.h"
#include "marks/bookmarkstore.h"
#include "markstores.h"
#include "shell/kxastpar.h"

// Opens the store on the input, checks what it loaded, then reads and edits it between
// BeginSession and EndSession. The index list is copied before the reads, and that copy later
// bounds the remembered row and supplies a name for one rename. Other edits name row 0 whatever
// the input holds, so they also meet empty lists.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      fuzzing::WriteScratch("BokMrkDat.cdf", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::NewRun();
  platform::Profile profile;
  marks::BookMarkStore s(path, profile, fuzzing::MarkLibrary());
  fuzzing::CheckKeptAside(s.GetLoadReport(), &input);
  s.BeginSession();
  for (const KxBookMarkData& r : s.GetRecords()) FUZZ_CHECK(marks::BookInRange(fuzzing::MarkLibrary(), r.book));
  // The result may equal the list's size, one past the last row, so it needs a test before use as
  // a row.
  for (const char* name : {"", "a", "m", "\xff"}) {
    const int found = s.FindIndex(name);
    FUZZ_CHECK(found >= -1 && found <= static_cast<int>(s.GetIndexList().size()));
  }
  for (int i = 0; i < s.GetCount(); ++i) s.FormatAddress(i);
  const auto indexes = s.GetIndexList();
  KxAppStrParag indexRows, addressRows;
  for (const auto& name : indexes) {
    FUZZ_CHECK(indexRows.InsertAt(indexRows.GetParagCount(), name));
    s.FillAddresses(name);
    addressRows.RemoveAll();
    for (const auto& row : s.GetAddressList()) addressRows.AddParag(row);
    FUZZ_CHECK(addressRows.GetParagCount() == static_cast<std::int32_t>(s.GetAddressList().size()));
  }
  const int remembered = s.GetRememberedRow();
  FUZZ_CHECK(indexes.empty() ? remembered == 0 : remembered >= 0 && remembered < static_cast<int>(indexes.size()));
  KxBookMarkData d;
  d.SetName("fuzz");
  d.book = 4;
  s.SetWorking(d);
  s.AddCurrent();
  s.RenameIndex(0, "renamed");
  // The name comes from the list copied before the add and the first rename, so it may no longer
  // be there.
  if (!indexes.empty()) s.RenameIndex(std::string_view(indexes.back()), std::string_view("last"));
  s.DeleteAddress(0, 0);
  // The list is fetched again after the edits; an empty one gives row -1.
  s.DeleteIndex(static_cast<int>(s.GetIndexList().size()) - 1);
  s.EndSession(marks::BookMarkStore::kEndCancel);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  std::vector<KxBookMarkData> records(6);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Three records share each name, so the seed has names with several addresses.
    records[i].SetName(i < 3 ? "first" : "second");
    records[i].book = static_cast<std::int16_t>(i * 13);
    records[i].page = static_cast<std::int16_t>(i);
    records[i].markId = static_cast<std::int32_t>(i + 1);
  }
  seeds.Add(fuzzing::PackedRecords(records));
  records.resize(1);
  seeds.Add(fuzzing::PackedRecords(records));
}
