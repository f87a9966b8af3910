// The highlight categories' file: listed (also as the highlight dialog's
// list rows), added to, changed, removed from.
#include "fuzzing.h"
#include "marks/kxclrtitlparag.h"
#include "markstores.h"
#include "shell/kxastpar.h"

// Checks every row the store loaded from the input, then makes one add, one change and one
// removal. The edits come last, so the checks see only what loading produced. The removal takes
// the count afresh, so it follows the add.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      fuzzing::WriteScratch("HilitDat.cdf", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::NewRun();
  platform::Profile profile;
  KxClrTitlParag c(path, 1, 205, profile, fuzzing::MarkLibrary());
  fuzzing::CheckKeptAside(c.GetLoadReport(), &input);
  KxAppStrParag rows;
  for (int i = 0; i < c.GetCount(); ++i) {
    const char* row = c.GetItemText(i);
    // A null text becomes an empty row, so the two counts still match.
    rows.AddParag(row ? row : "");
  }
  FUZZ_CHECK(rows.GetParagCount() == c.GetCount());
  for (int i = 0; i < c.GetCount(); ++i) {
    KxColor color;
    int id = 0;
    FUZZ_CHECK(c.GetAt(i, color, id) != nullptr);
    FUZZ_CHECK(id >= 1 && id <= KxClrTitleData::kMaxId);
    c.GetItemText(i);
    c.GetText(i);
    c.GetKey(i);
  }
  KxColor color;
  int id = 0;
  // The count itself is one past the last row, and must give null.
  FUZZ_CHECK(c.GetAt(c.GetCount(), color, id) == nullptr);
  c.Add(KxColor(0xABCDEFu), "fuzz", id);
  c.Change(0, KxColor(0x123456u), "other");
  c.RemoveAt(c.GetCount() - 1);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  std::vector<KxClrTitleData> records(4);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].color = KxColor(0x102030u * static_cast<std::uint32_t>(i + 1));
    records[i].SetTitle(std::string(1 + i, static_cast<char>('a' + i)));
    // Ids start at 1, since 0 would fail the range check above.
    records[i].id = static_cast<std::int32_t>(i + 1);
  }
  seeds.Add(fuzzing::PackedRecords(records));
}
