#pragma once
// A data provider over one word index and nothing else: units are numbered
// from 0 and have no texts. The tests and the benchmark search through it;
// the library's own provider answers the term operations the same way, with
// a term table of its own.

#include <string>

#include "foundation/kxoccurrence.h"
#include "foundation/kxappinfo.h"
#include "data/termsource.h"
#include "data/termtable.h"

namespace data {

class IndexInfo final : public KxAppInfo, public TermSource {
 public:
  explicit IndexInfo(int32_t unitCount) : KxAppInfo(TermTable::kTermCount), unitCount_(unitCount) {}

  TermTable& Terms() override { return terms_; }

  bool NextTermHit(foundation::TermId t, KxOccurrence& out, foundation::HitOrder order) override {
    return terms_.NextTermHit(t, out, order == foundation::HitOrder::ByRegion);
  }
  int32_t NextTermMark(foundation::TermId t, int32_t unit) override { return terms_.NextTermMark(t, unit); }
  void SeekTermMark(foundation::TermId t, int32_t unit) override { terms_.SeekTermMark(t, unit); }
  bool OpenTermHook(int32_t word, foundation::TermId t) override { return terms_.OpenTermHook(word, t); }
  void CloseTermHook(foundation::TermId t) override { terms_.CloseTermHook(t); }
  bool SeekTermHit(foundation::TermId t, int32_t unit) override { return terms_.SeekTermHit(t, unit); }
  int32_t GetSearchPos() override { return terms_.GetSearchPos(); }
  void ResetSearchPos() override { terms_.ResetSearchPos(); }

  std::string_view GetCaption(int32_t unit, int32_t) override;
  std::string_view GetMarkedPrintText(int32_t, const KxBitSet&) override { return {}; }
  int32_t GetParagOffset(int32_t) override { return 0; }
  int32_t GetSameTextParag(int32_t parag) override { return parag; }
  int32_t GetParagCount() override { return unitCount_; }
  std::string_view GetParagText(int32_t) override { return {}; }
  int32_t ParagToUnit(int32_t parag) override { return parag; }
  int32_t GetUnitCount() override { return unitCount_; }
  int32_t GetMarkSetSize() override { return 1000; }
  std::string_view GetParagHitText(int32_t, const KxBitSet&) override { return {}; }

 private:
  TermTable terms_;
  int32_t unitCount_;
  std::string caption_;
};

}  // namespace data
