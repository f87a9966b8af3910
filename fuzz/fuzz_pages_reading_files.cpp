// The files the book chooser and the brief read (the writers' index and
// books, data files 54 and 55; a brief index and its texts, 124 and 125,
// with the about entries), in the form tests/pages/reading's entry takes
// them: a writer has at most six books of the library, a caption fits its
// field, a brief is no longer than its texts' file. The seeds are the
// sample library's own pairs.
#include "data/tavlformat.h"
#include "fuzzing.h"
#include "pages/reading/readingfiles_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  readingfuzz::FuzzReadingFiles(data, size);
  return 0;
}

namespace {

// The pair as the entry takes it: the kind, the first file's length in
// records (when it fits a byte), the two files.
void AddPair(fuzzing::Seeds& seeds, std::uint8_t kind, std::size_t record, int first, int second) {
  const std::string a = fuzzing::ReadLibraryFile(first), b = fuzzing::ReadLibraryFile(second);
  const std::size_t records = std::min<std::size_t>(a.size() / record, 255);
  seeds.Add(std::string{static_cast<char>(kind), static_cast<char>(records)} + a.substr(0, records * record) + b);
}

}  // namespace

void WriteSeeds(fuzzing::Seeds& seeds) {
  AddPair(seeds, 0, 3, data::kFileWriterIndex, data::kFileWriterTitles);
  AddPair(seeds, 1, 6, data::kFileBriefIndexFa, data::kFileBriefTextFa);
  AddPair(seeds, 1, 6, data::kFileBriefIndexAr, data::kFileBriefTextAr);
}
