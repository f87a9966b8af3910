#include "data/kxwordslist.h"

#include <algorithm>
#include <cstring>
#include <ranges>

#include "convert/kxconvrt.h"
#include "data/sortedsearch.h"
#include "data/wordindex.h"
#include "foundation/alignpad.h"
#include "foundation/fontsample.h"

using namespace data::wordindex;

KxWordsList::KxWordsList(const std::string& masksFile, const std::string& wordsFile, const std::string& postingsFile,
                         const KxBitSet* domain, data::CompareMode mode, const uint8_t* collation,
                         const std::string& packedFile)
    : domain_(domain), mode_(mode), table_(collation) {
  ok_ = words_.Open(wordsFile) && postings_.Open(postingsFile) && masks_.Open(masksFile) &&
        (packedFile.empty() || packed_.Open(packedFile));
  if (!ok_) return;
  recordCount_ = int32_t(std::min<size_t>(words_.Size() / kRecordSize, size_t(INT32_MAX)));
  ClearMask();
}

std::string_view KxWordsList::RecordWord(int32_t record, char* buffer) const {
  return std::string_view(buffer, size_t(UnshiftWord(words_.Data() + size_t(record) * kRecordSize, buffer)));
}

bool KxWordsList::Ordered(std::string_view a, std::string_view b) {
  if (Compare(a, b) > 0) ok_ = false;
  return ok_;
}

// Every lookup is a binary search over the records, and records that do not
// follow the list's order make the index damaged. Reading every record to
// check that when the list opens would cost as much as the words file is
// long; instead each search checks what it reads: every record it probes
// lies between the nearest records probed below and above it, and the
// record it lands on follows the one before it and precedes the one after.
int32_t KxWordsList::Partition(int32_t from, int32_t to, const std::function<bool(std::string_view)>& before) {
  if (!ok_) return -1;
  from = std::max(from, 0);
  to = std::min(to, recordCount_);
  char low[kWordBytes + 1], high[kWordBytes + 1], probe[kWordBytes + 1];
  std::string_view lowWord, highWord;
  bool hasLow = false, hasHigh = false;
  int32_t lo = from, hi = to;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const std::string_view word = RecordWord(mid, probe);
    if ((hasLow && !Ordered(lowWord, word)) || (hasHigh && !Ordered(word, highWord))) return -1;
    if (before(word)) {
      lowWord = std::string_view(low, word.size());
      std::memcpy(low, probe, sizeof probe);
      hasLow = true;
      lo = mid + 1;
    } else {
      highWord = std::string_view(high, word.size());
      std::memcpy(high, probe, sizeof probe);
      hasHigh = true;
      hi = mid;
    }
  }
  if (lo > from && lo < to && !Ordered(RecordWord(lo - 1, low), RecordWord(lo, high))) return -1;
  if (lo + 1 < to && !Ordered(RecordWord(lo, low), RecordWord(lo + 1, high))) return -1;
  return lo;
}

KxWordsList::~KxWordsList() = default;

int32_t KxWordsList::ToRecord(int32_t i) const {
  if (filter_ && !rawIndex_) return (i >= 0 && size_t(i) < filter_->size()) ? (*filter_)[size_t(i)] : -1;
  return (i >= 0 && i < recordCount_) ? i : -1;
}

const uint8_t* KxWordsList::ReadRecord(int32_t record) {
  if (record < 0 || record >= recordCount_) return nullptr;
  record_ = words_.Data() + size_t(record) * kRecordSize;
  return record_;
}

const char* KxWordsList::GetKey(int32_t i) {
  const uint8_t* r = ReadRecord(ToRecord(i));
  if (!r) {
    text_[0] = 0;
    return text_;
  }
  UnshiftWord(r, text_);
  return text_;
}

std::string_view KxWordsList::GetText(int32_t i) {
  display_ = KxConverter::Program().Convert(GetKey(i), foundation::kCodeDisplay);
  foundation::UseLanguageDigits(display_, digitLanguage_);
  if (rightToLeft_) std::reverse(display_.begin(), display_.end());
  return display_;
}

std::string_view KxWordsList::GetItemText(int32_t i) {
  line_.clear();
  if (ToRecord(i) < 0) return line_;
  const std::string word(GetText(i));  // reads record i for the total
  std::string count = hideCount_ ? std::string()
                                 : KxConverter::Program().Convert(
                                       std::to_string(GetTotal()), foundation::kCodeDisplay,
                                       foundation::StoredLanguage(foundation::TextLanguageOf(digitLanguage_)));
  if (rightToLeft_) {
    // The blanks that fill the line between the count and the word are
    // those that would right-align the two side by side.
    const std::string both = count + word;
    const size_t blanks = foundation::PadToWidth(lineWidth_, font_, both).size() - both.size();
    line_ = std::string(5, ' ') + count + std::string(blanks, ' ') + word;
    std::reverse(line_.begin(), line_.end());
    return line_;
  }
  if (hideCount_) {
    line_ = " \\C" + word;
    return line_;
  }
  std::reverse(count.begin(), count.end());
  line_ = count + "\\C" + word;
  return line_;
}

int32_t KxWordsList::GetRecordValue() { return record_ ? int32_t(platform::GetU32(record_ + kOffsetAt)) : 0; }

int32_t KxWordsList::GetTotal() {
  if (!record_) return 0;
  int64_t total = 0;
  for (int b = 0; b < kBooks; ++b)
    if (chosen_[size_t(b)]) total += platform::GetU24(record_ + kCountsAt + 3 * b);
  return int32_t(std::min<int64_t>(total, INT32_MAX));
}

int KxWordsList::Compare(std::string_view a, std::string_view b) {
  if (mode_ == data::CompareMode::Forward) return data::CompareMapped(table_, a, b);
  if (mode_ == data::CompareMode::Backward) {
    std::string x = data::FoldedKey(table_, a), y = data::FoldedKey(table_, b);
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
    return data::CompareMapped(nullptr, x, y);
  }
  return 0;
}

int KxWordsList::CompareN(std::string_view a, std::string_view b, size_t n) {
  if (mode_ == data::CompareMode::Forward) return data::CompareMappedPrefix(table_, a, b, n);
  if (mode_ == data::CompareMode::Backward) {
    std::string x = data::FoldedKey(table_, a), y = data::FoldedKey(table_, b.substr(0, std::min(n, b.size())));
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
    return data::CompareMappedPrefix(nullptr, x, y, y.size());
  }
  return 0;
}

bool KxWordsList::Find(std::string_view text, int32_t& position) {
  if (text == "1" || text == "2") {
    position = text[0] == '1' ? -1 : -2;
    return true;
  }
  // The records this lookup's path crosses are checked on the way.
  if (!text.empty() && LowerBound(text) < 0) {
    position = 0;
    return false;
  }
  return KxSuperList::Find(text, position);
}

bool KxWordsList::Contains(std::string_view text) {
  if (text == "1" || text == "2") return true;
  if (!text.empty() && LowerBound(text) < 0) return false;
  return KxSuperList::Contains(text);
}

int32_t KxWordsList::FindWord(std::string_view word) {
  if (word.empty() || !ok_) return -1;
  char key[kWordBytes + 1];
  const int32_t lo = LowerBound(word);
  if (lo < 0) return -1;
  const bool folded = IsFoldMatch();
  for (int32_t r = lo; r < recordCount_; ++r) {
    const std::string_view candidate = RecordWord(r, key);
    if (Compare(candidate, word) != 0) break;
    if (!folded && candidate != word) continue;
    if (!filter_ || IsInSelectedBooks(r)) return folded ? lo : r;
  }
  return -1;
}

void KxWordsList::SetMask(const uint8_t mask[10]) {
  allBooks_ = false;
  count_ = 0;
  scan_ = 0;
  std::memcpy(selected_, mask, sizeof selected_);
  filter_ = std::make_unique<std::vector<int32_t>>();
  // Room for every record at once: grown by doubling, the list was copied
  // into fresh memory at each growth, and on a busy machine each fresh page
  // costs tens of microseconds on first touch. Only the pages the walk
  // writes are ever touched.
  filter_->reserve(size_t(std::max(recordCount_, 0)));
  chosenBooks_.clear();
  for (size_t b = 0; b < chosen_.size(); ++b)
    if ((chosen_[b] = (mask[b / 8] >> (b % 8) & 1) != 0)) chosenBooks_.push_back(uint8_t(b));
  FindChosenRuns();
}

void KxWordsList::SetMask(std::string_view mask) {
  uint8_t books[10] = {};
  if (!mask.empty()) std::memcpy(books, mask.data(), std::min(mask.size(), sizeof books));
  SetMask(books);
}

void KxWordsList::ClearMask() {
  allBooks_ = true;
  count_ = scan_ = recordCount_;
  filter_.reset();
  chosen_.fill(true);
  chosenBooks_.resize(chosen_.size());
  for (size_t b = 0; b < chosenBooks_.size(); ++b) chosenBooks_[b] = uint8_t(b);
  FindChosenRuns();
}

void KxWordsList::FindChosenRuns() {
  chosenRuns_.clear();
  for (size_t b = 0; b < chosen_.size();) {
    if (!chosen_[b]) {
      ++b;
      continue;
    }
    const size_t first = b;
    while (b < chosen_.size() && chosen_[b]) ++b;
    chosenRuns_.emplace_back(uint8_t(first), uint8_t(b));
  }
}

bool KxWordsList::IsInSelectedBooks(int32_t record) const {
  if (!filter_ || record < 0 || size_t(record + 1) * kMaskBytes > masks_.Size()) return false;
  const uint8_t* m = masks_.Data() + size_t(record) * kMaskBytes;
  for (int k = 0; k < kMaskBytes; ++k)
    if (m[k] & selected_[k]) return true;
  return false;
}

int KxWordsList::FilterStep(const data::TimeUp& timeUp) {
  if (!filter_ || scan_ >= recordCount_) return 0;
  while (scan_ < recordCount_) {
    if (IsInSelectedBooks(scan_)) {
      filter_->push_back(scan_);
      ++count_;
    }
    ++scan_;
    if ((scan_ & 255) == 0 && scan_ < recordCount_ && timeUp && timeUp()) return 1;
  }
  return 0;
}

int32_t KxWordsList::GetProgress() { return recordCount_ ? int32_t(int64_t(scan_) * 100 / recordCount_) : 100; }

const char* KxWordsList::GetPackedWords() const {
  return packed_.Size() ? reinterpret_cast<const char*>(packed_.Data()) : nullptr;
}

const std::vector<uint32_t>& KxWordsList::GetPackedOffsets() {
  if (packedIndexed_) return packedOffsets_;
  packedIndexed_ = true;
  const char* packed = GetPackedWords();
  const char* end = packed ? packed + packed_.Size() : nullptr;
  packedOffsets_.reserve(size_t(recordCount_));
  for (const char* p = packed; p && p < end && int32_t(packedOffsets_.size()) < recordCount_;) {
    const void* zero = std::memchr(p, 0, size_t(end - p));
    if (!zero) break;
    packedOffsets_.push_back(uint32_t(p - packed));
    p = static_cast<const char*>(zero) + 1;
  }
  return packedOffsets_;
}

int64_t KxWordsList::GetPostingCount(int32_t record) const {
  if (record < 0 || record >= recordCount_) return 0;
  // The ten-byte mask answers for a word none of the chosen books holds.
  if (!allBooks_ && size_t(record + 1) * kMaskBytes <= masks_.Size() && !IsInSelectedBooks(record)) return 0;
  const uint8_t* r = words_.Data() + size_t(record) * kRecordSize;
  int64_t count = 0;
  for (uint8_t b : chosenBooks_) count += platform::GetU24(r + kCountsAt + 3 * b);
  return count;
}

bool KxWordsList::PostingsOf(int32_t record, uint64_t& offset, uint64_t& count) const {
  if (record < 0 || record >= recordCount_) return false;
  const uint8_t* r = words_.Data() + size_t(record) * kRecordSize;
  count = 0;
  for (int b = 0; b < kBooks; ++b) count += platform::GetU24(r + kCountsAt + 3 * b);
  offset = platform::GetU32(r + kOffsetAt);
  // The record's offset and counts come from the file: the postings they
  // name must lie wholly inside the postings file.
  return offset % kPostingSize == 0 && offset + count * kPostingSize <= postings_.Size();
}

bool KxWordsList::HasPostings(int32_t record) const {
  uint64_t offset = 0, count = 0;
  return PostingsOf(record, offset, count);
}

std::unique_ptr<KxWordPostings> KxWordsList::RecordPostings(int32_t record, const KxBitSet* domain) const {
  uint64_t offset = 0, count = 0;
  if (!PostingsOf(record, offset, count)) return nullptr;
  return std::make_unique<KxWordPostings>(postings_.Data() + offset, int32_t(count), domain);
}

int32_t KxWordsList::CollectUnits(int32_t record, int32_t from, uint8_t* bits, uint32_t size) const {
  if (record < 0 || record >= recordCount_) return -1;
  // A word that none of the chosen books holds reads nothing: its ten-byte
  // book mask says so without the 75 counts (most words of a wildcard over
  // a few books).
  if (!allBooks_ && size_t(record + 1) * kMaskBytes <= masks_.Size() && !IsInSelectedBooks(record)) return -1;
  const uint8_t* r = words_.Data() + size_t(record) * kRecordSize;
  // The postings before each book (before[b]), and all of them
  // (before[kBooks]).
  uint64_t before[kBooks + 1];
  before[0] = 0;
  for (int b = 0; b < kBooks; ++b) before[b + 1] = before[b] + platform::GetU24(r + kCountsAt + 3 * b);
  const uint64_t offset = platform::GetU32(r + kOffsetAt);
  if (offset % kPostingSize != 0 || offset + before[kBooks] * kPostingSize > postings_.Size()) return -1;
  // Postings are sorted by unit and books are runs of units: the postings
  // of book b follow those of the books before it. Each run of selected
  // books is one block; the domain may still leave out units inside it.
  int32_t last = -1;
  for (const auto& [first, end] : chosenRuns_) {
    const uint64_t n = before[end] - before[first];
    if (n == 0) continue;
    KxWordPostings block(postings_.Data() + offset + before[first] * kPostingSize, int32_t(n), domain_);
    if (block.Seek(from)) last = std::max(last, block.CollectUnits(bits, size));
  }
  return last;
}
