// The annotation store's address file and text file: the input is both, as
// a damaged or foreign pair would be; the store lists, finds, changes, adds
// and removes, loaded and not; a commit note of the same bytes stands for a
// compaction cut off, and the text writer and the compaction run over the
// pair, whose records must afterwards name texts inside the text file. The
// annotation page's list rows and export headings are read for every
// record the store keeps.
#include <algorithm>

#include "foundation/convertercodes.h"
#include "fuzzing.h"
#include "marks/kxannotparag.h"
#include "marks/annotfiles.h"
#include "marks/annottext.h"
#include "markstores.h"
#include "shell/markdialogs/kxannotate.h"
#include "shell/markdialogs/kxannotrows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzzing::WriteScratch("TvAntAdr.cdf", bytes);
  const std::string textPath = fuzzing::WriteScratch("TvAntDat.cdf", bytes);
  fuzzing::WriteScratch("TvAntAdr.cdf.commit", bytes);
  fuzzing::WriteScratch("TvAntDat.cdf.new", bytes.substr(0, bytes.size() / 2));
  fuzzing::NewRun();
  KxAnnotParag s(path, 146, fuzzing::MarkLibrary());
  s.GetCount();
  KxAnotData found;
  s.FindInFile(1, 0, found);
  s.ChangeInFile(found);
  s.SetLoaded(true);
  fuzzing::CheckKeptAside(s.GetLoadReport());
  KxAnnotRows rows(&s);
  FUZZ_CHECK(rows.GetCount() == s.GetCount());
  FUZZ_CHECK(rows.GetItemText(rows.GetCount()).empty() && rows.GetItemText(-1).empty());
  for (int i = 0; i < s.GetCount(); ++i) {
    FUZZ_CHECK(!rows.GetItemText(i).empty());
    KxAnotData d;
    FUZZ_CHECK(s.GetAt(i, d));
    FUZZ_CHECK(marks::BookInRange(fuzzing::MarkLibrary(), d.book));  // it keeps only what it can name
    const marks::AnnotText text = marks::ReadAnnotText(textPath, d);
    FUZZ_CHECK(text.text.size() < static_cast<std::size_t>(KxAnotData::kMaxTextLength));
    FUZZ_CHECK(text.status == marks::AnnotTextStatus::Ok || text.text.empty());
    const std::string heading = KxAnnotate::HeadingOf(&fuzzing::Provider(), d, "page");
    KxConverter::Program().Convert(heading, foundation::kCodePrint, 1, 0, 0);
  }
  s.Add(KxAnotData{-1, 0, 9, 2, 1, 1});
  if (s.GetCount() > 0) s.RemoveAt(s.GetCount() - 1);
  s.SetLoaded(false);
  s.Add(KxAnotData{});
  KxAnotData edited = found;
  if (marks::WriteAnnotText(textPath, bytes.substr(0, 40), edited)) s.ChangeInFile(edited);
  marks::CompactAnnotFiles(textPath, path);
  const marks::ReadResult after = marks::ReadWholeFile(path);
  const marks::ReadResult texts = marks::ReadWholeFile(textPath);
  for (std::size_t at = 1; at + KxAnotData::Size <= after.bytes.size(); at += KxAnotData::Size) {
    const KxAnotData d = KxAnotData::Unpack(after.bytes.data() + at);
    const marks::AnnotText text = marks::AnnotTextFrom(texts.bytes, d);
    FUZZ_CHECK(text.status == marks::AnnotTextStatus::Ok || text.status == marks::AnnotTextStatus::NoText);
  }
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  std::vector<KxAnotData> records;
  for (std::int16_t i = 0; i < 6; ++i)
    records.push_back(
        KxAnotData{i * 12, 12, 100 + i, static_cast<std::int16_t>(i * 11), i, static_cast<std::int16_t>(i % 2)});
  seeds.Add(fuzzing::PackedRecords(records, 1));
  seeds.Add(fuzzing::PackedRecords(records, 0));
  std::reverse(records.begin(), records.end());
  seeds.Add(fuzzing::PackedRecords(records, 1));
}
