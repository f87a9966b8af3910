// A most-recently-used list kept in memory: the same operations as the
// profile-kept list, for histories that need not outlive the run.
#pragma once

#include "foundation/kxsupercollect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KxMemCollect : public KxSuperCollect {
 public:
  KxMemCollect(int32_t capacity, int16_t alignWidth, const KxFontRecord* font);
  ~KxMemCollect() override;

  // A new text goes to the end; a full list evicting replaces its last item.
  int32_t Add(std::string_view text, foundation::CollectFull full) override;
  void RemoveAll() override;
  bool MoveToFront(int32_t index) override;
  // The empty text for an index outside the list.
  std::string_view GetItemText(int32_t index) override;
  std::string_view GetKey(int32_t index, size_t length) override;

 private:
  std::vector<std::string> items_;
  std::string text_;
};
