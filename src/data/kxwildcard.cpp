#include "data/kxwildcard.h"

#include <algorithm>
#include <cstring>

#include "data/sortedsearch.h"
#include "foundation/kxstrings.h"

KxWildCard::KxWildCard(KxWordsList& list)
    : list_(list),
      packed_(list.GetPackedWords()),
      packedEnd_(packed_ ? packed_ + list.GetPackedSize() : nullptr),
      selection_(list.GetRecordCount() + 1),
      wordCount_(list.GetRecordCount()) {}

KxWildCard::~KxWildCard() = default;

int32_t KxWildCard::GetProgress() {
  if (finished_) return 100;
  if (count_ == 0 || wordCount_ == 0) return 0;
  return int32_t(int64_t(GetMatchIndex(count_ - 1)) * 100 / wordCount_);
}

int32_t KxWildCard::GetMatchIndex(int32_t i) const {
  if (!matches_ || i < 0 || size_t(i) >= matches_->size()) return 0;
  return (*matches_)[size_t(i)];
}

void KxWildCard::ToggleSelection(int32_t i) {
  if (i >= 0 && uint32_t(i) < selection_.GetSize()) selection_.Set(uint32_t(i), !selection_.IsSet(uint32_t(i)));
}

void KxWildCard::InvertSelection() {
  for (int32_t i = 0; i < wordCount_; ++i) selection_.Set(i, !selection_.IsSet(i));
}

int32_t KxWildCard::GetSelCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < count_; ++i) n += selection_.IsSet(i) ? 1 : 0;
  return n;
}

void KxWildCard::ClearMatches() {
  count_ = 0;
  finished_ = true;
  matches_.reset();
}

namespace {

// Pattern elements of a folded match: letter ranks are 1 to 255.
constexpr char16_t kAnyRun = 0x100;
constexpr char16_t kAnyOne = 0x101;

void AppendFolded(const uint8_t* table, std::string_view text, std::u16string& out) {
  data::FoldedLetters letters(table, text);
  for (int r = letters.Next(); r >= 0; r = letters.Next()) out.push_back(char16_t(r));
}

}  // namespace

void KxWildCard::Begin(const char* pattern, bool exact) {
  exact_ = exact;
  rawPattern_ = pattern ? pattern : "";
  // Unless exact, the pattern and the words match as folded letter
  // sequences: "*" and the byte 29 stand between runs of letters.
  folded_.clear();
  for (size_t at = 0; at < rawPattern_.size();) {
    const size_t end = std::min(rawPattern_.find_first_of(std::string_view("*\x1D", 2), at), rawPattern_.size());
    AppendFolded(list_.GetCharTable(), std::string_view(rawPattern_).substr(at, end - at), folded_);
    if (end < rawPattern_.size()) folded_.push_back(rawPattern_[end] == '*' ? kAnyRun : kAnyOne);
    at = end + 1;
  }
  matches_ = std::make_unique<std::vector<int32_t>>();
  // Where each record's packed word begins, found on the list's first
  // expansion (a walk over the whole packed-words file, which the page's
  // four lists made when they were built); records the file lacks are left
  // out of every expansion.
  const std::vector<uint32_t>& offsets = list_.GetPackedOffsets();
  scanIndex_ = 0;
  scanEnd_ = int32_t(offsets.size());
  count_ = 0;
  finished_ = false;
  blockMatches_ = false;
  NarrowScan();
  scan_ = scanIndex_ < scanEnd_ ? packed_ + offsets[size_t(scanIndex_)] : packedEnd_;
}

void KxWildCard::NarrowScan() {
  // The list's comparisons fold both sides themselves: the head is taken
  // from the pattern as given. An exact match narrows the same way: words
  // that begin with the head's bytes begin with its folded letters.
  const std::string head = rawPattern_.substr(0, rawPattern_.find_first_of(std::string_view("*\x1D", 2)));
  // Numbers lie in the order of their values, not of their first digits:
  // the words that begin with digits are not one block.
  if (head.empty() || glyph::IsNumberWord(head)) return;
  const size_t n = head.size();
  // The first record not below the head, then the first after the head's
  // block; a search that meets records out of order (a damaged list)
  // leaves nothing to scan.
  const int32_t lo = list_.Partition(0, scanEnd_, [&](std::string_view w) { return list_.Compare(w, head) < 0; });
  const int32_t end =
      lo < 0 ? -1 : list_.Partition(lo, scanEnd_, [&](std::string_view w) { return list_.CompareN(w, head, n) <= 0; });
  scanIndex_ = std::max(lo, 0);
  scanEnd_ = std::max(scanIndex_, end);
  // In the list's forward order the block holds the words not below the
  // head whose folded letters begin with the head's (a word that is the
  // start of the head sorts below it): each matches "head*". Not for an
  // exact match, which compares the bytes, nor a list found damaged.
  blockMatches_ = !exact_ && lo >= 0 && list_.IsOk() && list_.GetCompareMode() == data::CompareMode::Forward &&
                  rawPattern_.size() == n + 1 && rawPattern_[n] == '*';
}

bool KxWildCard::MatchNext() {
  // The packed words come from a file: a word without its terminator ends
  // the scan instead of running past the mapping.
  const void* end = scan_ && scan_ < packedEnd_ ? std::memchr(scan_, 0, size_t(packedEnd_ - scan_)) : nullptr;
  if (!end) {
    scanIndex_ = scanEnd_;
    return false;
  }
  // The books test reads ten bytes; folding the word costs far more, and
  // over a few chosen books most words of the prefix's block fail the test.
  bool match = list_.IsAllBooks() || list_.IsInSelectedBooks(scanIndex_);
  if (match && blockMatches_) {
    // Every word of the head's block matches.
  } else if (match && exact_) {
    match = KxMatchWildCard(scan_, rawPattern_.c_str(), true, nullptr);
  } else if (match) {
    word_.clear();
    AppendFolded(list_.GetCharTable(), std::string_view(scan_, size_t(static_cast<const char*>(end) - scan_)), word_);
    match = foundation::MatchPattern(word_.c_str(), folded_.c_str(), kAnyRun, kAnyOne, [](char16_t c) { return c; });
  }
  scan_ = static_cast<const char*>(end) + 1;
  if (match) matches_->push_back(scanIndex_);
  ++scanIndex_;
  return match;
}
