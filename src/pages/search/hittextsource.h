#pragma once
// The paragraph source of the search page's hit text views: the hits of a
// search source, each rendered with the page's own text width and with
// commentary links off. The data provider keeps one width and one link
// switch for every page; the book view and the commentary page set theirs,
// so the hit texts set the page's before each rendering.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "foundation/kxparagraph.h"

class KxAppSrhParag;
class KxTavlInfo;

namespace pages {

class HitTextSource : public KxParagraph {
 public:
  // `width` answers the text width of the layout shown.
  HitTextSource(KxTavlInfo& provider, KxAppSrhParag& hits, std::function<int()> width);

  std::int32_t GetParagCount() override;
  std::string_view GetParagText(std::int32_t n) override;
  std::int32_t MapParagNo(std::int32_t n) override;
  // The language of the hit's book.
  std::optional<foundation::Language> GetParagLanguage(std::int32_t n) override;
  KxAppSrhParag& Hits() { return hits_; }

 private:
  KxTavlInfo& provider_;
  KxAppSrhParag& hits_;
  std::function<int()> width_;
};

}  // namespace pages
