/*
 * Keeps texts in a vector whose order is the list order, with count_ held equal to its size.
 */
#include "foundation/kxmemcollect.h"

#include <algorithm>

KxMemCollect::KxMemCollect(int32_t capacity, int16_t alignWidth, const KxFontRecord* font)
    : KxSuperCollect(capacity, alignWidth, font) {}

KxMemCollect::~KxMemCollect() = default;

int32_t KxMemCollect::Add(std::string_view text, foundation::CollectFull full) {
  const auto same = std::find(items_.begin(), items_.end(), text);
  // A text already present keeps its place; only MoveToFront reorders.
  if (same != items_.end()) return static_cast<int32_t>(same - items_.begin());
  if (count_ < capacity_) {
    items_.emplace_back(text);
    ++count_;
  } else {
    // The empty check covers a capacity of 0, where back() would have no item to replace.
    if (full == foundation::CollectFull::Refuse || items_.empty()) return -1;
    items_.back() = std::string(text);
  }
  return count_ - 1;
}

void KxMemCollect::RemoveAll() {
  items_.clear();
  count_ = 0;
}

bool KxMemCollect::MoveToFront(int32_t index) {
  if (index < 0 || index >= count_) return false;
  // Index 2 of a, b, c, d gives c, a, b, d.
  std::rotate(items_.begin(), items_.begin() + index, items_.begin() + index + 1);
  return true;
}

std::string_view KxMemCollect::GetItemText(int32_t index) {
  // The aligned copy lives in text_, so the returned view lasts only until the next call.
  text_ = index >= 0 && index < count_ ? Aligned(items_[static_cast<size_t>(index)]) : std::string();
  return text_;
}

std::string_view KxMemCollect::GetKey(int32_t index, size_t) {
  return index >= 0 && index < count_ ? std::string_view(items_[static_cast<size_t>(index)]) : std::string_view();
}
