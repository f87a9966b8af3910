#pragma once
// The book source the search page hands the text window: one book as the
// book views show it, with the words a search found marked in each of the
// book's paragraphs that is one of its hits, so that the reader sees at
// once what brought the window there.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "data/kxbookparag.h"

class KxSrhParag;
class KxTavlInfo;

namespace pages {

class FoundWordsSource : public KxBookParag {
 public:
  explicit FoundWordsSource(KxTavlInfo& provider);

  // Shows `book` with the hits of `search` in it marked; without a search
  // nothing is marked. The hits are those found so far.
  void Show(int book, KxSrhParag* search);
  std::string_view GetParagText(std::int32_t n) override;
  // The hit whose paragraph is paragraph `n` of the book, or -1.
  std::int32_t HitAt(std::int32_t n) const;

 private:
  KxTavlInfo& provider_;
  KxSrhParag* search_ = nullptr;
  std::unordered_map<std::int32_t, std::int32_t> hitOf_;  // paragraph of the book -> hit
};

}  // namespace pages
