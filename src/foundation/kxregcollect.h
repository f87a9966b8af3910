// A most-recently-used list kept in the program's profile (platform/profile.h),
// in a section named by its owner (edit histories use "Hist" + the item's
// name):
//   one string value per slot, named by the slot number in five digits
//   ("00000", "00001", ...), holding the item's text;
//   the binary value "MRUList": count x 2 bytes, each a 16-bit little-endian
//   slot number, most recent first;
//   beside a slot's text, the binary value of its Latin letters
//   (foundation/latinmarks.h) named by the slot number and "Latin"
//   ("00001Latin"), where the entry has any; a list stored without them
//   reads its entries as their glyphs say.
// Slots are numbered 1, 2, ... as the list grows; the entry that fills the
// list takes slot 0, and a full list reuses the slot of its last entry.
// Every change reaches the profile at once, the order as well as the texts,
// so that a program that ends without closing the list keeps both.
#pragma once

#include "foundation/kxsupercollect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Profile;
}

class KxRegCollect : public KxSuperCollect {
 public:
  static constexpr int32_t kMaxCapacity = 0x3FFF;

  // Loads the stored order. A capacity above 0x3FFF is taken as 0x3FFF;
  // stored slot numbers outside the capacity, repeated ones and those past
  // the capacity are left out.
  KxRegCollect(std::string_view section, int32_t capacity);
  // The same on another profile than the program's (tests).
  KxRegCollect(platform::Profile& profile, std::string_view section, int32_t capacity);
  ~KxRegCollect() override;

  int32_t Add(std::string_view text, foundation::CollectFull full) override;
  void RemoveAll() override;
  bool MoveToFront(int32_t index) override;
  // The empty text for an index outside the list.
  std::string_view GetItemText(int32_t index) override;
  std::string_view GetKey(int32_t index, size_t length) override;
  void KeepLatin(std::string_view text, std::vector<bool> letters) override;

  const std::string& GetSection() const { return section_; }

 private:
  static std::string SlotName(int slot);
  static std::string LatinName(int slot);
  void LoadLatin();
  std::string SlotText(int slot) const;
  int FreeSlot(int32_t newCount) const;
  void LoadOrder();
  void SaveOrder();

  platform::Profile& profile_;
  std::string section_;
  std::vector<uint16_t> order_;
  std::string text_;
};
