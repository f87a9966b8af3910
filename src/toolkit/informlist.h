#pragma once
// A notifier's listeners, in order of registration, and their delivery.
// Delivery walks a copy of the list taken when it starts, so listeners may
// register others, hide pages or destroy windows while being told; a
// listener that is gone, or whose window is, is skipped.
#include <cstdint>
#include <vector>

#include "toolkit/kxinformdata.h"

namespace toolkit {

class InformList {
 public:
  enum class Select {
    All,          // every entry
    MaskMatches,  // entries whose mask shares a bit with the event, and item entries of mask 0x8000
  };

  // {window, mask}, and {item, mask with bit 15 set}.
  void AddWindow(platform::Window* window, std::uint16_t mask);
  void AddItem(KxTabItem* item, std::uint16_t mask);

  int Count() const { return static_cast<int>(entries_.size()); }
  const std::vector<KxInformData>& Entries() const { return entries_; }

  // Sends `message` (wParam = the event's low 16 bits, lParam) to each
  // selected entry; returns the number of entries sent to.
  int Notify(platform::UINT message, int event, platform::LPARAM lParam, Select select) const;

 private:
  std::vector<KxInformData> entries_;
};

}  // namespace toolkit
