#pragma once
#include "data/kxwildcard.h"

// The wildcard list of the search page.
class KxQWildCard : public KxWildCard {
 public:
  explicit KxQWildCard(KxWordsList& list) : KxWildCard(list) {}

  // Starts an expansion and finds the first match at once.
  bool Start(const char* pattern, bool exact) override;
  // Continues until the words run out or the slice's time is up; 1 while
  // words remain, 0 when finished.
  int Step(const data::TimeUp& timeUp) override;
  // The word of match i (its record's key).
  const char* GetKey(int32_t i);
  std::string_view GetKey(int32_t n, size_t) override { return GetKey(n); }
  // The word list's text of match n's record, reversed.
  std::string_view GetText(int32_t n) override;
  // The list line of match i: its check mark, then the word list's line.
  std::string_view GetItemText(int32_t i) override;

 private:
  std::string text_;
  std::string line_;
};
