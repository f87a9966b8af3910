#pragma once
#include "data/kxquerynode.h"
#include "foundation/kxappinfo.h"

class KxAppInfo;

namespace data {

class TermTable;

// What a leaf's word number counts: items of the active word list (as the
// list shows them), or its records (the parser's words).
enum class WordNumber { Item, Record };

}  // namespace data

// A query leaf: the occurrences of one term (a word with its same-form
// variants, or the checked words of a wildcard list).
class KxTerminal : public KxQueryNode {
 public:
  KxTerminal(KxAppInfo* info, int32_t word, data::WordNumber number = data::WordNumber::Item);
  ~KxTerminal() override;
  bool GetNext(const KxOccurrence*& out) override;
  // A whole unit's positions from the term's cursor at once, where the
  // provider keeps a term table.
  bool NextUnit(int32_t target, int32_t& unit, std::vector<KxRegion>& out) override;
  // Straight from the term's postings, where the provider keeps a term
  // table.
  void CollectUnits(int32_t from, KxBitSet& units) override;
  int64_t GetCost() const override;
  bool CollectsWholeUnits() const override { return table_ != nullptr; }
  foundation::TermId GetTerm() const { return term_; }
  int32_t GetWord() const { return word_; }

 protected:
  // The term's positions in the unit, read with the mark walk.
  void CollectMatches(int32_t unit, Matches& out) override;

 private:
  KxAppInfo* info_;
  data::TermTable* table_;  // the provider's term table when it offers it
  KxOccurrence current_;
  KxOccurrence previous_{-1, KxRegion(0, 0)};
  int32_t word_;
  foundation::TermId term_;
};
