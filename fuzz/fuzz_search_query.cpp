// What a user types into the search page's query edit: the page's
// conversion into the parser's form, the parser and a search over the
// sample library's text index (tests/pages/search's entry). The conversion
// leaves no priority character behind; a refused query has its error text.
#include "foundation/fontsample.h"
#include "fuzzing.h"
#include "pages/search/searchquery_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  searchfuzz::FuzzTypedQuery(data, size);
  return 0;
}

// Real words of the library in the edit's screen glyphs, joined by the
// page's own characters and the operator glyphs; numbers as the edit holds
// them (turned), as words and in distances.
void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string word = foundation::ScreenGlyphsFromUtf8("خود"), other = foundation::ScreenGlyphsFromUtf8("است");
  for (const std::string& query : {word, word + "\xd1" + other, "\x03" + word + "\xd2" + other + "\x02",
                                   word + "?" + other, "\xd6" + word, std::string("\x02\x03"), std::string("247"),
                                   "1311 & " + word, word + " -21- " + other, word + " = 3 = " + other,
                                   // Marks inside and after words, kept from an earlier run.
                                   word.substr(0, 1) + "\xd8\xbf" + word.substr(1) + "\xd9 " + other + "\xda"})
    seeds.Add(query);
}
