// A highlight category's address file: read loaded and not, marked,
// merged into another category file to file, appended to.
#include "fuzzing.h"
#include "marks/kxclradrparag.h"
#include "markstores.h"

// Runs one store over the input in stages divided by SetLoaded, so a call moved across a switch
// tests another path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string input(bytes);
  fuzzing::NewRun();
  KxClrAdrParag a(fuzzing::Scratch(), "HlA", 110, fuzzing::MarkLibrary());
  // The merge below writes to category 2, so records left there by an earlier input would
  // otherwise carry over into this one.
  a.RemoveFileOf(2);
  fuzzing::WriteScratch("HlA00001.cdf", bytes);
  a.SetCategory(1);
  a.GetParagCount();
  a.SetLoaded(true);
  fuzzing::CheckKeptAside(a.GetLoadReport(), &input);
  for (const KxClrAdrData& r : a.GetList()) FUZZ_CHECK(marks::BookInRange(fuzzing::MarkLibrary(), r.book));
  for (int i = 0; i < a.GetParagCount(); ++i) {
    KxClrAdrData d;
    FUZZ_CHECK(a.GetAt(i, d));
    a.GetParagText(i);
  }
  a.ToggleAll();
  // With an empty list this fixed range lies wholly outside it.
  a.MarkRange(1, 3);
  a.SetLoaded(false);
  // The loaded stage marked records, so the input is put back for the merge to meet the raw bytes.
  fuzzing::WriteScratch("HlA00001.cdf", bytes);
  a.MergeInto(2);  // unloaded: file to file
  a.SetLoaded(true);
  a.Add(3, 1, 0, 5);
  a.SetLoaded(false);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  std::vector<KxClrAdrData> records;
  for (int i = 0; i < 6; ++i)
    records.push_back(KxClrAdrData{static_cast<std::uint8_t>(i % 2), 10 + i, static_cast<std::int16_t>(i * 7),
                                   static_cast<std::int16_t>(i % 2), static_cast<std::int16_t>(i)});
  seeds.Add(fuzzing::PackedRecords(records, 1));
  seeds.Add(fuzzing::PackedRecords(records, 0));
}
