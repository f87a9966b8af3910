/*
 * Finds texts by binary search in a list whose count and keys a derived class supplies through
 * count_ and GetKey. Both sides of a comparison pass through MapText, so the entries must already
 * stand in the order Compare gives under the table in use. Find and Contains look first for a
 * folded match; under FoldMatch::Raw they then walk the neighbouring equal entries for one whose
 * raw bytes match. The filter methods are defaults for a list with nothing to filter.
 */
#include "foundation/kxsuperlist.h"

#include <algorithm>
#include <cstring>

KxSuperList::~KxSuperList() = default;

size_t KxSuperList::SetCharTable(std::string_view table) {
  // Without a zero byte find gives npos, which min turns into the size. A refused table leaves the
  // earlier one in use.
  const size_t length = std::min(table.find('\0'), table.size());
  if (length == kCharTableSize && table.size() == kCharTableSize) charTable_ = table.data();
  return length;
}

std::string KxSuperList::MapText(std::string_view text) const {
  std::string mapped(text);
  if (charTable_) {
    for (char& c : mapped) c = charTable_[static_cast<unsigned char>(c)];
  }
  return mapped;
}

int KxSuperList::Compare(std::string_view a, std::string_view b) {
  const std::string x = MapText(a), y = MapText(b);
  const size_t common = std::min(x.size(), y.size());
  for (size_t i = 0; i < common; ++i) {
    const int d = static_cast<unsigned char>(x[i]) - static_cast<unsigned char>(y[i]);
    if (d != 0) return d;
  }
  return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

int KxSuperList::CompareN(std::string_view a, std::string_view b, size_t count) {
  const std::string x = MapText(a), y = MapText(b);
  size_t i = 0, j = 0;
  for (size_t done = 0; done < count; ++done) {
    // At most one blank a side is skipped in a round, and it does not count towards `count`: "a b"
    // equals "ab", but with two blanks the second is compared with 'b' and differs.
    if (i < x.size() && x[i] == ' ') ++i;
    if (j < y.size() && y[j] == ' ') ++j;
    if (i >= x.size() || j >= y.size()) break;
    const int d = static_cast<unsigned char>(x[i]) - static_cast<unsigned char>(y[j]);
    if (d != 0) return d;
    ++i;
    ++j;
  }
  return 0;
}

int32_t KxSuperList::GetRecordValue() { return 0; }

int32_t KxSuperList::GetTotal() { return 1; }

bool KxSuperList::IsReady() { return true; }

int KxSuperList::FilterStep(const foundation::TimeUp&) { return 0; }

int KxSuperList::GetProgress() { return 100; }

void KxSuperList::SetMask(std::string_view) { ClearMask(); }

void KxSuperList::ClearMask() {}

bool KxSuperList::HasRawPrefix(int32_t n, std::string_view text) {
  const std::string_view key = GetKey(n, text.size());
  return key.size() >= text.size() && std::memcmp(key.data(), text.data(), text.size()) == 0;
}

bool KxSuperList::Contains(std::string_view text) {
  const size_t length = text.size();
  int32_t low = 0, high = count_ - 1, found = -1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int order = Compare(GetKey(middle, length), text);
    if (order == 0) {
      found = middle;
      break;
    }
    if (order < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  if (found < 0) return false;
  if (foldMatch_ == foundation::FoldMatch::Folded) return true;
  while (found > 0 && Compare(GetKey(found - 1, length), text) == 0) --found;
  // `found` now stands on the first of the equal entries, so this pass meets the whole group.
  for (; found < count_ && Compare(GetKey(found, length), text) == 0; ++found) {
    if (HasRawPrefix(found, text)) return true;
  }
  return false;
}

bool KxSuperList::Find(std::string_view text, int32_t& position) {
  if (text.empty()) {
    position = 0;
    return true;
  }
  const size_t length = text.size();
  // high starts at count_, not count_ - 1, so that low can end past the last entry when every key
  // is below the text.
  int32_t low = 0, high = count_;
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (Compare(GetKey(middle, length), text) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  position = low;
  if (low >= count_) {
    // An empty list gives -1 here.
    position = count_ - 1;
    return false;
  }
  if (CompareN(GetKey(position, length), text, length) != 0) return false;
  if (foldMatch_ == foundation::FoldMatch::Folded) return true;
  int32_t n = position;
  for (; n < count_ && CompareN(GetKey(n, length), text, length) == 0; ++n) {
    if (HasRawPrefix(n, text)) {
      position = n;
      return true;
    }
  }
  // n has stopped after the folded matches, possibly at count_, hence the limit.
  position = std::min(n, count_ - 1);
  return false;
}

std::vector<bool> KxSuperList::LatinLettersOf(int32_t) { return {}; }
