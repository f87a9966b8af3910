#pragma once
// One fuzz input as what a user types into the search page's query edit:
// the page's conversion into the parser's form, then the parser and a
// search of a few hundred steps over the sample library's text index, its
// error text read when it is refused (the Latin letters the edit marks
// carried into it). The conversion never leaves a priority character
// behind: each became a group sign; nor a mark, which the index's words
// are without.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtable.h"
#include "pages/search/querytext.h"
#include "shell/shellservices.h"

namespace searchfuzz {

// The library a fuzz run names (make fuzz reads a copy, so a rebuild of the
// tree does not change it under the run), else the tree's own.
inline std::string LibraryFolder() {
  const char* named = std::getenv("TAVELON_LIBRARY");
  return std::string(named && *named ? named : TAVELON_LIBRARY_DIR) + "/";
}

struct Library {
  KxTavlInfo info{LibraryFolder()};
  std::unique_ptr<KxWordsList> words;
  Library() {
    // Without the library nothing would be searched: stop at once.
    if (!info.IsUsable()) __builtin_trap();
    shell::ShellServices::Install();
    words = std::make_unique<KxWordsList>(info.GetDataFileName(23), info.GetDataFileName(24), info.GetDataFileName(25),
                                          info.GetSearchRange(), data::CompareMode::Forward,
                                          glyph::CollationTable().data(), info.GetDataFileName(26));
    info.SetWordList(words.get(), 1);
  }
};

// Kept between inputs, for the fuzzer's speed.
inline std::unique_ptr<Library>& KeptLibrary() {
  static std::unique_ptr<Library> library;
  return library;
}

inline Library& TheLibrary() {
  std::unique_ptr<Library>& library = KeptLibrary();
  if (!library) library = std::make_unique<Library>();
  return *library;
}

// Lets the library and the postings it mapped go, so that the tests that
// run after a test program's fuzz test find none of its files mapped.
inline void ReleaseLibrary() { KeptLibrary().reset(); }

// The hits of a typed query over the whole library (-1: refused).
inline std::int32_t HitsOf(const std::string& typed) {
  Library& library = TheLibrary();
  KxSrhParag search(&library.info, library.words.get(), 0, library.info.GetUnitCount() - 1, 0);
  if (!search.SetQuery(pages::ParserQuery(typed).c_str())) return -1;
  while (search.SearchNext()) {}
  return search.GetHitCount();
}

inline void FuzzTypedQuery(const std::uint8_t* data, std::size_t size) {
  Library& library = TheLibrary();
  // The edit holds a C string: no zero byte reaches the page.
  std::string typed(reinterpret_cast<const char*>(data), size);
  typed = typed.substr(0, typed.find('\0'));
  // The ASCII letters of the input's second half as Latin letters the
  // edit marks (typed with Caps Lock).
  std::vector<bool> latin(typed.size(), false);
  for (std::size_t i = typed.size() / 2; i < typed.size(); ++i)
    latin[i] = (typed[i] >= 'A' && typed[i] <= 'Z') || (typed[i] >= 'a' && typed[i] <= 'z');
  const std::string parsed = pages::ParserQuery(typed, latin);
  if (parsed.find(pages::kGroupOpenChar) != std::string::npos ||
      parsed.find(pages::kGroupCloseChar) != std::string::npos)
    __builtin_trap();
  // Nor a mark: the words are looked up as the index keeps them.
  for (const char c : parsed)
    if (glyph::IsStorageMark(static_cast<std::uint8_t>(c))) __builtin_trap();
  KxSrhParag search(&library.info, library.words.get(), 0, library.info.GetUnitCount() - 1, 0);
  if (!search.SetQuery(parsed.c_str())) {
    std::int32_t offset = 0;
    const char* text =
        search.GetErrorText(offset, 20, true, size % 2 ? foundation::Language::Arabic : foundation::Language::Persian);
    if (!text) __builtin_trap();
    return;
  }
  for (int step = 0; step < 300 && search.SearchNext(); ++step) {}
  if (search.GetHitCount() > 0) (void)search.GetHitText(0);
}

}  // namespace searchfuzz
