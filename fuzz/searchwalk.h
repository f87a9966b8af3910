// A search as the search page runs it: the word list over one word index
// (text: data files 23-26, title: 27-30) with its book filter and wildcard
// lists, and queries stepped to their end, each hit's texts rendered. Each
// answer is checked against the list's and the provider's bounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/alphabet.h"
#include "data/kxqwildcard.h"
#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "foundation/language.h"
#include "fuzzing.h"

namespace fuzzing {

// The first data file of the text index and of the title index.
inline constexpr int kWordIndexFiles[2] = {23, 27};

inline std::unique_ptr<KxWordsList> OpenWordList(KxTavlInfo& info, int first) {
  return std::make_unique<KxWordsList>(info.GetDataFileName(first), info.GetDataFileName(first + 1),
                                       info.GetDataFileName(first + 2), info.GetSearchRange(),
                                       data::CompareMode::Forward, glyph::CollationTable().data(),
                                       info.GetDataFileName(first + 3));
}

// The list as the search page shows it: lines, totals, lookups, and the
// filter to a few books run to its end.
inline void BrowseWordList(KxWordsList& list, const std::vector<std::string>& lookups) {
  const std::int32_t count = list.GetCount();
  for (std::int32_t i : {0, 1, count / 2, count - 1, count}) {
    list.GetItemText(i);
    FUZZ_CHECK(std::string_view(list.GetKey(i)).size() < 20);
    list.GetTotal();
  }
  for (const std::string& word : lookups) {
    std::int32_t at = -1;
    list.Find(word, at);
    FUZZ_CHECK(at >= -2 && at < std::max(count, 1));
  }
  const std::uint8_t mask[10] = {0x55, 0x01, 0, 0x80, 0, 0, 0xFF, 0, 0, 0x04};
  list.SetMask(mask);
  for (int slice = 0; slice < 1000 && list.FilterStep([] { return false; }); ++slice) {}
  FUZZ_CHECK(list.IsReady());
  FUZZ_CHECK(list.GetCount() <= list.GetRecordCount());
  for (std::int32_t i = 0; i < list.GetCount() && i < 8; ++i) list.GetItemText(i);
  list.ClearMask();
}

// The query stepped to its end (or `max_hits`), with the texts of its first
// hits; hits are paragraphs of the library (in order only as far as the
// index's postings are: a damaged index may hold them in any order). A
// refused query's message is made in the interface language `language`.
inline void RunQuery(KxTavlInfo& info, KxWordsList& list, const std::string& query, std::int32_t max_hits = 400,
                     foundation::Language language = foundation::Language::Persian) {
  KxSrhParag search(&info, &list, 0, info.GetParagCount() - 1, 0);
  if (!search.SetQuery(query.c_str())) {
    std::int32_t offset = -1;
    const char* text = search.GetErrorText(offset, 12, true, language);
    FUZZ_CHECK(text != nullptr);
    FUZZ_CHECK(offset >= 0 && offset <= static_cast<std::int32_t>(query.size()));
    return;
  }
  while (search.GetHitCount() < max_hits && search.SearchNext()) {}
  for (std::int32_t i = 0; i < search.GetHitCount(); ++i) {
    const std::int32_t unit = search.GetHitUnit(i);
    FUZZ_CHECK(unit >= 0 && unit < info.GetParagCount());
  }
  for (std::int32_t i = 0; i < search.GetHitCount() && i < 3; ++i) {
    search.GetHitText(i);
    search.GetHitPrintText(i);
    search.GetHitCaption(i);
  }
}

// Wildcard list `n` expanded from `pattern` to its end, some words checked,
// and installed for the query words "1" and "2".
inline void ExpandWildcard(KxQWildCard& wild, const char* pattern) {
  if (wild.Start(pattern, false))
    for (int slice = 0; slice < 1000 && wild.Step([] { return false; }); ++slice) {}
  FUZZ_CHECK(wild.IsReady());
  for (std::int32_t i = 0; i < wild.GetCount() && i < 6; ++i) {
    wild.GetItemText(i);
    if (i % 2 == 0) wild.ToggleSelection(i);
  }
}

}  // namespace fuzzing
