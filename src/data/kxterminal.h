#pragma once
#include "data/kxquerynode.h"
#include "foundation/kxappinfo.h"

class KxTermTable;

class KxAppInfo;

// What a leaf's word number counts: items of the active word list (as the
// list shows them), or its records (the parser's words).
enum class KxWordNumber { Item, Record };

// A query leaf: the occurrences of one term (a word with its same-form
// variants, or the checked words of a wildcard list).
class KxTerminal : public KxQueryNode {
 public:
  KxTerminal(KxAppInfo* info, int32_t word, KxWordNumber number = KxWordNumber::Item);
  ~KxTerminal() override;
  bool GetNext(const KxOccurrence*& out) override;
  void AppendUnit(int32_t unit, std::vector<KxRegion>& out) override;
  KxTermId GetTerm() const { return term_; }
  int32_t GetWord() const { return word_; }

 protected:
  // The term's positions in the unit, read with the mark walk.
  void CollectMatches(int32_t unit, Matches& out) override;

 private:
  KxAppInfo* info_;
  KxTermTable* table_;  // the provider's term table when it offers it
  KxOccurrence current_;
  KxOccurrence previous_{-1, KxRegion(0, 0)};
  int32_t word_;
  KxTermId term_;
};
