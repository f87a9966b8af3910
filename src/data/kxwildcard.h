#pragma once
// A wildcard list: the words of a word index that match a pattern, each with
// a check mark. The query words "1" and "2" stand for the checked words.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/kxbitset.h"
#include "data/kxwordslist.h"
#include "foundation/kxsuperlist.h"

// The list's items are the matches; its count is the number of matches.
class KxWildCard : public KxSuperList {
 public:
  explicit KxWildCard(KxWordsList& list);
  ~KxWildCard() override;
  KxWildCard(const KxWildCard&) = delete;
  KxWildCard& operator=(const KxWildCard&) = delete;

  virtual bool Start(const char* pattern, bool exact) = 0;
  virtual int Step(const data::TimeUp& timeUp) = 0;

  bool IsReady() override { return !matches_ || finished_; }
  int32_t GetProgress() override;
  int32_t GetTotal() override { return list_.GetTotal(); }
  int32_t GetMatchIndex(int32_t i) const;
  bool IsChecked(int32_t i) const { return selection_.IsSet(i); }
  void ToggleSelection(int32_t i);
  void SelectAll() { selection_.SetAll(); }
  void ClearSelection() { selection_.ClearAll(); }
  void InvertSelection();
  int32_t GetSelCount() const;
  void ClearMatches();

 protected:
  // Limits the scan to the records that begin with the pattern's literal
  // head: they lie together in the list's order.
  void NarrowScan();
  // Tests the word at the scan pointer and moves past it, recording its
  // record on a match; true on a match.
  bool MatchNext();
  void Begin(const char* pattern, bool exact);

  KxWordsList& list_;
  const char* packed_;
  const char* packedEnd_;
  const char* scan_ = nullptr;
  std::unique_ptr<std::vector<int32_t>> matches_;
  KxBitSet selection_;
  std::string rawPattern_;  // as given
  std::u16string folded_;   // its folded letters, kAnyRun and kAnyOne
  std::u16string word_;     // the folded letters of the word tested last
  int32_t wordCount_;
  int32_t scanIndex_ = 0;
  int32_t scanEnd_ = 0;  // the record after the last that can match
  // The pattern is a head and one "*" after it, and NarrowScan found the
  // head's block: every word of the block begins with the head's folded
  // letters, so each matches without folding it again.
  bool blockMatches_ = false;
  bool exact_ = false;
  bool finished_ = true;
};
