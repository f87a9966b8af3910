// The dictionary's headword list (data file 37) or its meanings (data file
// 36) damaged, picked by the first byte: headwords are looked up and
// browsed, and each one's entry shown and made into the printed text, as
// the dictionary page does. An entry whose meanings do not lie in the file
// shows none, never the one shown before.
#include <cstring>

#include "convert/kxconvrt.h"
#include "data/kxdiclist.h"
#include "data/kxdicparag.h"
#include "foundation/glyphcollation.h"
#include "fuzzing.h"

namespace {

const int kFiles[] = {37, 36};

std::vector<std::string> Lookups() {
  KxDicList list(fuzzing::SampleLibrary() + "DATA/Tvl00037.cdf", glyph::CollationTable().data());
  std::vector<std::string> words{"", " ", "\xff"};
  for (std::int32_t i : {0, list.GetCount() / 3, list.GetCount() - 1}) {
    const char* key = list.GetKey(i);
    if (key) words.emplace_back(key);
    if (key && *key) words.emplace_back(key, 1);
  }
  return words;
}

void ShowMeanings(KxDicParag& meanings, KxDicList& list, std::int32_t i) {
  const std::int32_t first = list.GetFirstMeaning(i), count = list.GetMeaningCount(i);
  const bool shown = meanings.ShowEntry(first, count);
  FUZZ_CHECK(meanings.GetParagCount() == (shown ? count : 0));
  FUZZ_CHECK(shown == (first >= 0 && count >= 0 && std::int64_t(first) + count <= meanings.GetFileParagCount()));
  // The page's printed text: every meaning converted, a line each.
  std::string printed;
  for (std::int32_t m = -1; m <= meanings.GetParagCount() && m < 8; ++m) {
    const std::string_view text = meanings.GetParagText(m);
    if (text.empty()) continue;
    KxConverter::Program().Convert(std::string(text), 52);
    printed += KxConverter::Program().Convert(std::string(text), 78, 0, 0, 0) + "\r\n";
  }
  FUZZ_CHECK(printed.empty() || printed.ends_with("\r\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::LibraryCopy library;
  static const std::vector<std::string> lookups = Lookups();
  fuzzing::Input input(data, size);
  const int file = kFiles[input.TakeByte() % 2];
  library.Put(file, input.Rest());
  KxDicList list(library.DataFile(37), glyph::CollationTable().data());
  KxDicParag meanings(library.DataFile(36));
  const std::int32_t count = list.GetCount();
  FUZZ_CHECK(count >= 0 && meanings.GetFileParagCount() >= 0);
  for (const std::string& word : lookups) {
    std::int32_t at = -1;
    const bool found = list.Find(word, at);
    FUZZ_CHECK(at >= -1 && at <= std::max(count - 1, 0));
    if (found) ShowMeanings(meanings, list, at);
  }
  for (std::int32_t i : {-1, 0, 1, count / 2, count - 1, count}) {
    const char* key = list.GetKey(i);
    FUZZ_CHECK((key != nullptr) == (i >= 0 && i < count));
    if (key) FUZZ_CHECK(std::strlen(key) <= std::size_t(KxDicList::kHeadwordBytes));
    list.GetItemText(i);
    ShowMeanings(meanings, list, i);
  }
  library.Restore(file);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (std::uint8_t i = 0; i < 2; ++i) seeds.AddSelected(i, fuzzing::ReadLibraryFile(kFiles[i]));
}
