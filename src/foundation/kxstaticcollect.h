// A fixed collection, in one of two forms:
//   strings added one by one and then frozen;
//   a table of fixed-width records in memory (not owned), frozen from the
//   start, whose item n is record n read up to its first zero and reversed.
// The collection operations of the most-recently-used lists do nothing.
#pragma once

#include "foundation/kxsupercollect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KxStaticCollect : public KxSuperCollect {
 public:
  KxStaticCollect(int32_t capacity, int16_t alignWidth, const KxFontRecord* font);
  // `records` holds count x width bytes and must outlive the collection.
  KxStaticCollect(int32_t count, const char* records, int32_t width, int16_t alignWidth, const KxFontRecord* font);
  ~KxStaticCollect() override;

  // Appends a copy; false once frozen or full.
  bool Add(std::string_view text);
  void Freeze() { frozen_ = true; }
  bool IsFrozen() const { return frozen_; }

  int32_t Add(std::string_view text, foundation::CollectFull full) override;
  void RemoveAll() override;
  bool MoveToFront(int32_t index) override;
  // The empty text for an index outside the collection.
  std::string_view GetItemText(int32_t index) override;
  std::string_view GetKey(int32_t index, size_t length) override;

 private:
  std::string ItemOf(int32_t index) const;

  std::vector<std::string> items_;
  bool frozen_ = false;
  const char* records_ = nullptr;
  int32_t width_ = 0;
  std::string text_;
};
