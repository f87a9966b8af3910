#pragma once
// The search page's hit source: the library's search result over the
// program's data provider, which also tells the provider where the first
// marked word of the hit the user is at lies.
#include "data/kxsrhparag.h"

class KxTavlInfo;

class KxAppSrhParag : public KxSrhParag {
 public:
  KxAppSrhParag(KxTavlInfo& provider, KxWordsList* words, std::int32_t firstParag, std::int32_t lastParag);

  void SetCurHit(std::int32_t hit) { curHit_ = hit; }
  std::int32_t GetCurHit() const { return curHit_; }
  // The text of hit i with its matches marked; for the current hit the
  // provider learns the first marked word (0 when none is marked).
  std::string_view GetHitText(std::int32_t i);
  std::string_view GetParagText(std::int32_t n) override { return GetHitText(n); }

 private:
  KxTavlInfo& provider_;
  std::int32_t curHit_ = -1;
};
