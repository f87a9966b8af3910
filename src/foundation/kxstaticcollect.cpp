/*
 * Serves items by index from either owned strings or a borrowed record table, through one path:
 * ItemOf fetches the raw text, GetItemText aligns it and GetKey strips the blanks.
 */
#include "foundation/kxstaticcollect.h"

#include <algorithm>
#include <cstring>

KxStaticCollect::KxStaticCollect(int32_t capacity, int16_t alignWidth, const KxFontRecord* font)
    : KxSuperCollect(capacity, alignWidth, font) {}

KxStaticCollect::KxStaticCollect(int32_t count, const char* records, int32_t width, int16_t alignWidth,
                                 const KxFontRecord* font)
    : KxSuperCollect(count, alignWidth, font), frozen_(true), records_(records), width_(width) {
  // A null table or a width of zero or less gives count 0, so GetItemText never reaches ItemOf,
  // which would index the empty items_.
  count_ = records && width > 0 ? capacity_ : 0;
}

KxStaticCollect::~KxStaticCollect() = default;

bool KxStaticCollect::Add(std::string_view text) {
  if (frozen_ || count_ >= capacity_) return false;
  items_.emplace_back(text);
  ++count_;
  return true;
}

int32_t KxStaticCollect::Add(std::string_view, foundation::CollectFull) { return 0; }

void KxStaticCollect::RemoveAll() {}

bool KxStaticCollect::MoveToFront(int32_t) { return false; }

std::string KxStaticCollect::ItemOf(int32_t index) const {
  if (!records_) return items_[static_cast<size_t>(index)];
  const char* record = records_ + static_cast<size_t>(index) * static_cast<size_t>(width_);
  // The length is capped at the width because a full record has no closing zero. A width 4 record
  // "cba" plus a zero gives "abc".
  std::string text(record, strnlen(record, static_cast<size_t>(width_)));
  std::reverse(text.begin(), text.end());
  return text;
}

std::string_view KxStaticCollect::GetItemText(int32_t index) {
  // The returned view points into text_, so the next GetItemText or GetKey call on this object
  // invalidates it.
  text_ = index >= 0 && index < count_ ? Aligned(ItemOf(index)) : std::string();
  return text_;
}

std::string_view KxStaticCollect::GetKey(int32_t index, size_t) { return WithoutLeadingBlanks(GetItemText(index)); }
