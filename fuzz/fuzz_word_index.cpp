// One file of a word index damaged (the first byte picks it: the masks,
// words, postings or packed words of the text index or the title index),
// the other files the sample library's: the word list is browsed and
// filtered, wildcards expanded, and queries over the list's own words run
// to their end.
#include <algorithm>

#include "fuzzing.h"
#include "data/wordindex.h"
#include "searchwalk.h"

namespace {

// Words files are large (a record a word): seeds hold this many records.
constexpr std::int32_t kSeedRecords = 256;

// Words of the undamaged index at fixed places, and queries over them with
// every operator and both wildcard lists.
struct Queries {
  std::vector<std::string> words;
  std::vector<std::string> queries;
};

Queries MakeQueries(int first) {
  KxTavlInfo info(fuzzing::SampleLibrary());
  auto list = fuzzing::OpenWordList(info, first);
  Queries q;
  // Words of the first records: the seeds hold the start of each words file.
  const std::int32_t n = std::min(list->GetCount(), kSeedRecords);
  for (std::int32_t i : {0, n / 7, n / 3, n / 2, 2 * n / 3, n - 1}) q.words.emplace_back(list->GetKey(i));
  const auto& w = q.words;
  q.queries = {w[0],
               w[1] + " | " + w[2],
               w[2] + " & " + w[3],
               w[3] + " " + w[4],
               w[1] + " . " + w[4],
               w[2] + " =1= " + w[3],
               w[4] + " & !" + w[5],
               "#" + w[1],
               ")" + w[0] + " | " + w[2] + "( " + w[3],
               "1 | 2",
               "1 " + w[2]};
  return q;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::LibraryCopy library;
  static const Queries kQueries[2] = {MakeQueries(fuzzing::kWordIndexFiles[0]),
                                      MakeQueries(fuzzing::kWordIndexFiles[1])};
  data::Alphabet::SetGlyphLetters(nullptr, 0);
  fuzzing::Input input(data, size);
  const std::uint8_t selector = input.TakeByte() % 8;
  const int index = selector / 4;
  const int file = fuzzing::kWordIndexFiles[index] + selector % 4;
  library.Put(file, input.Rest());
  KxTavlInfo info(library.Folder());
  FUZZ_CHECK(info.IsUsable());  // the provider does not read the index
  {
    auto list = fuzzing::OpenWordList(info, fuzzing::kWordIndexFiles[index]);
    if (list->IsOk()) {
      info.SetWordList(list.get(), index == 0 ? 1 : 0);
      fuzzing::BrowseWordList(*list, kQueries[index].words);
      KxQWildCard one(*list), two(*list);
      fuzzing::ExpandWildcard(one, "*");
      const std::string head = kQueries[index].words[2].substr(0, 2) + "*";
      fuzzing::ExpandWildcard(two, head.c_str());
      KxWildCard* const lists[4] = {&one, &two, &one, &two};
      info.SetWildCards(lists);
      for (const std::string& query : kQueries[index].queries) fuzzing::RunQuery(info, *list, query);
      info.SetWordList(nullptr, 1);
    }
  }
  library.Restore(file);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (std::uint8_t selector = 0; selector < 8; ++selector) {
    const std::string file = fuzzing::ReadLibraryFile(fuzzing::kWordIndexFiles[selector / 4] + selector % 4);
    seeds.AddSelected(
        selector, selector % 4 == 1 ? file.substr(0, std::size_t(kSeedRecords) * data::wordindex::kRecordSize) : file);
  }
}
