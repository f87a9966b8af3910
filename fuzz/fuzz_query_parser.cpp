// Arbitrary query text over the sample library's word indexes (the first
// byte picks the text or the title index and the interface language):
// parsed, its errors shown in that language, its
// search run to its end with both wildcard lists installed.
#include "fuzzing.h"
#include "searchwalk.h"

namespace {

struct Search {
  KxTavlInfo info{fuzzing::SampleLibrary()};
  std::unique_ptr<KxWordsList> lists[2] = {fuzzing::OpenWordList(info, fuzzing::kWordIndexFiles[0]),
                                           fuzzing::OpenWordList(info, fuzzing::kWordIndexFiles[1])};
  std::unique_ptr<KxQWildCard> wild[4];

  Search() {
    data::Alphabet::SetGlyphLetters(nullptr, 0);
    for (int i = 0; i < 4; ++i) {
      wild[i] = std::make_unique<KxQWildCard>(*lists[i < 2 ? 0 : 1]);
      const std::string head = std::string(lists[i / 2]->GetKey(lists[i / 2]->GetCount() / (i + 2))).substr(0, 1);
      fuzzing::ExpandWildcard(*wild[i], (head + "*").c_str());
    }
    KxWildCard* const installed[4] = {wild[0].get(), wild[1].get(), wild[2].get(), wild[3].get()};
    info.SetWildCards(installed);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Search search;
  fuzzing::Input input(data, size);
  // The first byte chooses the index and the interface language the
  // message of a refused query is made in.
  const std::uint8_t choice = input.TakeByte();
  const int index = choice % 2;
  const foundation::Language language = foundation::kAllLanguages[choice / 2 % foundation::kLanguageCount];
  // The query is a C string: the search page never hands it a zero byte.
  const std::string_view rest = input.Rest();
  const std::string query(rest.substr(0, rest.find('\0')));
  search.info.SetWordList(search.lists[index].get(), index == 0 ? 1 : 0);
  fuzzing::RunQuery(search.info, *search.lists[index], query, 200, language);
  return 0;
}

// Queries over words of each index with every operator, and malformed ones.
void WriteSeeds(fuzzing::Seeds& seeds) {
  KxTavlInfo info(fuzzing::SampleLibrary());
  for (std::uint8_t index = 0; index < 2; ++index) {
    auto list = fuzzing::OpenWordList(info, fuzzing::kWordIndexFiles[index]);
    const std::int32_t n = list->GetCount();
    std::vector<std::string> w;
    for (std::int32_t i : {n / 5, n / 3, n / 2, 3 * n / 4}) w.emplace_back(list->GetKey(i));
    for (const std::string& query : std::vector<std::string>{
             w[0], w[0] + " | " + w[1] + " ^ " + w[2], w[1] + " & " + w[2] + " . " + w[3],
             w[0] + " " + w[1] + " " + w[2], w[2] + " =2= " + w[3], w[0] + " +1+ " + w[1], w[1] + " -3- " + w[2],
             "!" + w[3], w[0] + " & !" + w[1], "#" + w[2], ")" + w[0] + " | " + w[1] + "( & " + w[2], "1 | 2",
             "1 & " + w[3], ")" + w[0], w[0] + " &", w[0] + " =2 " + w[1], "&& " + w[0], w[0] + "zz", "x"})
      seeds.AddSelected(index, query);
  }
}
