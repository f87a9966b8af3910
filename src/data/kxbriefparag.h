#pragma once
// One caption line per hit of a search: the hit list as a paragraph source,
// beside the search source that shows the hits' texts.

#include <cstdint>
#include <string_view>

#include "foundation/kxparagraph.h"

class KxSrhParag;

class KxBriefParag : public KxParagraph {
 public:
  explicit KxBriefParag(KxSrhParag* search) : search_(search) {}

  // The search's hit count; paragraph i is the caption of hit i, known
  // outside as the hit's unit.
  int32_t GetParagCount() override;
  std::string_view GetParagText(int32_t n) override;
  int32_t MapParagNo(int32_t n) override;
  // A caption reads in its hit's language, as the search knows it: a copy
  // gives an Arabic book's title in Arabic letters.
  std::optional<foundation::Language> GetParagLanguage(int32_t n) override;

 private:
  KxSrhParag* search_;
};
