/*
 * Expands a wildcard pattern in slices: Start stops at the first matching word, Step goes on from
 * the same scan index, and the getters switch the word list to raw indexing just for their own
 * lookup.
 */
#include "data/kxqwildcard.h"

#include <algorithm>

bool KxQWildCard::Start(const char* pattern, bool exact) {
  Begin(pattern, exact);
  while (scanIndex_ < scanEnd_) {
    if (MatchNext()) {
      SelectAll();
      count_ = 1;
      finished_ = scanIndex_ >= scanEnd_;
      return true;
    }
  }
  finished_ = true;
  return false;
}

int KxQWildCard::Step(const data::TimeUp& timeUp) {
  if (!matches_ || finished_) return 0;
  while (scanIndex_ < scanEnd_) {
    if (MatchNext()) ++count_;
    // The time is asked about only when the scan index is a multiple of 1024, and not once the
    // words have run out, so a completed scan returns 0.
    if ((scanIndex_ & 1023) == 0 && scanIndex_ < scanEnd_ && timeUp && timeUp()) return 1;
  }
  finished_ = true;
  return 0;
}

const char* KxQWildCard::GetKey(int32_t i) {
  list_.SetRawIndex(true);
  const char* key = list_.GetKey(GetMatchIndex(i));
  list_.SetRawIndex(false);
  return key;
}

std::string_view KxQWildCard::GetText(int32_t n) {
  text_.clear();
  if (n < 0 || n >= GetCount()) return text_;
  list_.SetRawIndex(true);
  text_ = list_.GetText(GetMatchIndex(n));
  list_.SetRawIndex(false);
  std::reverse(text_.begin(), text_.end());
  return text_;
}

std::string_view KxQWildCard::GetItemText(int32_t i) {
  line_.clear();
  if (i < 0 || i >= GetCount()) return line_;
  line_ = "\\P\\002";
  line_ += IsChecked(i) ? '\xF3' : ' ';
  line_ += "\\j\\010\\000\\P\\001";
  list_.SetRawIndex(true);
  line_ += list_.GetItemText(GetMatchIndex(i));
  list_.SetRawIndex(false);
  return line_;
}
