#pragma once
// The dictionary entry shown: the meanings of the current headword, read
// from the entries file as library text and handed out in the screen's
// display glyphs, as the entry view draws them and printing takes them.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/kxparagraph.h"

class KxDicParag;

namespace pages {

class DictionaryEntry : public KxParagraph {
 public:
  explicit DictionaryEntry(KxDicParag& entries) : entries_(entries) {}

  std::int32_t GetParagCount() override;
  std::string_view GetParagText(std::int32_t n) override;

 private:
  KxDicParag& entries_;
  // The paragraph given out last: its number, its library text and the
  // display text made of it.
  std::int32_t shownParag_ = -1;
  std::string shownEntry_;
  std::string text_;
};

}  // namespace pages
