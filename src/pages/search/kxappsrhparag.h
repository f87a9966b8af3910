#pragma once
// The search page's hit source: the library's search result over the
// program's data provider. Reading a hit's text changes nothing: where its
// first marked word lies is a question of its own.
#include "data/kxsrhparag.h"

class KxTavlInfo;

class KxAppSrhParag : public KxSrhParag {
 public:
  KxAppSrhParag(KxTavlInfo& provider, KxWordsList* words, std::int32_t firstParag, std::int32_t lastParag);

  void SetCurHit(std::int32_t hit) { curHit_ = hit; }
  std::int32_t GetCurHit() const { return curHit_; }
  // The text of hit i with its matches marked.
  std::string_view GetHitText(std::int32_t i);
  // The word position of hit i's first marked word (0 when none is marked).
  std::int32_t FirstMarkedWord(std::int32_t i);
  std::string_view GetParagText(std::int32_t n) override { return GetHitText(n); }
  // The language of hit n's book, which its text and caption are in.
  std::optional<foundation::Language> GetParagLanguage(std::int32_t n) override;

 private:
  KxTavlInfo& provider_;
  std::int32_t curHit_ = -1;
};
