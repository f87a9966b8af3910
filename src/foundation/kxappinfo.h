// The data provider as the query engine and the pages see it: a collection
// of units (the documents a search counts and returns) holding words at
// 16-bit positions, with texts and captions of units for display and print.
// The provider owns the pool of term ids: a query leaf opens a term (a word
// or a set of words), reads the term's occurrences through its id and
// closes it at the end.
//
// Texts returned as string_view live in buffers of the provider and stay
// valid only until the next call of the same operation. They are byte
// ranges of marked-up text (kxfsm.h), which may hold zero parameter bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KxBitSet;      // foundation/kxbitset.h
class KxOccurrence;  // foundation/kxoccurrence.h

namespace foundation {

using TermId = int16_t;
constexpr TermId kNoTerm = -1;

// How a term's occurrences are read: unit by unit, or (below ordered and
// phrase nodes of a query) in the order of their regions inside a unit.
enum class HitOrder : int { ByUnit = 0, ByRegion = 1 };

// Whether a walk over a term's positions inside a unit starts again at the
// unit's first position or goes on from the last one delivered.
enum class MarkWalk : int { Next = 0, First = 1 };

}  // namespace foundation

class KxAppInfo {
 public:
  explicit KxAppInfo(int termCount);
  virtual ~KxAppInfo();
  KxAppInfo(const KxAppInfo&) = delete;
  KxAppInfo& operator=(const KxAppInfo&) = delete;

  // The next occurrence of the term; false when it has none left.
  virtual bool NextTermHit(foundation::TermId term, KxOccurrence& occurrence, foundation::HitOrder order) = 0;
  // The term's next word position inside `unit`, or -1.
  virtual int32_t NextTermMark(foundation::TermId term, int32_t unit) = 0;
  virtual void SeekTermMark(foundation::TermId term, int32_t unit) = 0;
  // Builds what the term needs to be read; false refuses the id.
  virtual bool OpenTermHook(int32_t word, foundation::TermId term) = 0;
  virtual void CloseTermHook(foundation::TermId term) = 0;
  virtual std::string_view GetCaption(int32_t unit, int32_t unused) = 0;
  virtual std::string GetAppPath(std::string_view name);
  virtual std::string GetDataFileName(int32_t fileNumber);
  virtual std::string_view GetMarkedPrintText(int32_t unit, const KxBitSet& marks) = 0;
  virtual int32_t GetParagOffset(int32_t parag) = 0;
  virtual int32_t GetSameTextParag(int32_t parag) = 0;
  virtual int32_t GetParagCount() = 0;
  virtual std::string_view GetParagText(int32_t parag) = 0;
  // The largest unit delivered since the last reset: the search progress.
  virtual int32_t GetSearchPos();
  virtual int32_t ParagToUnit(int32_t parag) = 0;
  virtual int32_t GetUnitCount() = 0;
  // Size in bits of the mark set of one unit.
  virtual int32_t GetMarkSetSize() = 0;
  virtual std::string_view GetParagHitText(int32_t unit, const KxBitSet& marks) = 0;
  // Positions the term's occurrences at the first in a unit at or above
  // `unit`; true when the term can be positioned.
  virtual bool SeekTermHit(foundation::TermId term, int32_t unit);
  virtual void ResetSearchPos();

  // The first free id that the provider accepts for `word` (a position in
  // the active word list, or -1 / -2 for the checked words of a wildcard
  // list), now open; foundation::kNoTerm when every id is open or none was accepted.
  foundation::TermId OpenTerm(int32_t word);
  // Frees the id (also one that was not open) and lets the provider drop
  // what it built; ids outside the pool are ignored.
  void CloseTerm(foundation::TermId term);
  // NextTermHit for an open id; false without asking for any other.
  bool ReadTerm(foundation::TermId term, KxOccurrence& occurrence, foundation::HitOrder order);
  // The term's first (foundation::MarkWalk::First) or next word position in `unit`;
  // -1 when there is none or the id is not open.
  int32_t FindTermHit(foundation::TermId term, int32_t unit, foundation::MarkWalk walk);

  bool IsTermOpen(foundation::TermId term) const;
  int GetTermCount() const { return static_cast<int>(termSlots_.size()); }

 private:
  std::vector<bool> termSlots_;
};
