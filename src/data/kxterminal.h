#pragma once
#include "data/kxquerynode.h"
#include "foundation/kxappinfo.h"

namespace data {
class TermTable;
}  // namespace data

class KxAppInfo;

// A query leaf: the occurrences of one term (a word with its same-form
// variants, or the checked words of a wildcard list).
class KxTerminal : public KxQueryNode {
 public:
  KxTerminal(KxAppInfo* info, int32_t word);
  ~KxTerminal() override;
  const KxRegion* GetHitRegion(int32_t unit, bool first) override;
  void MarkRegion(KxBitSet& marks) override;
  bool GetNext(const KxOccurrence*& out) override;
  void AppendUnit(int32_t unit, std::vector<KxRegion>& out) override;
  foundation::TermId GetTerm() const { return term_; }
  int32_t GetWord() const { return word_; }

 private:
  KxAppInfo* info_;
  data::TermTable* table_;  // the provider's term table when it offers it
  KxOccurrence current_;
  KxOccurrence previous_{-1, KxRegion(0, 0)};
  int32_t lastHit_ = -1;
  int32_t word_;
  foundation::TermId term_;
};
