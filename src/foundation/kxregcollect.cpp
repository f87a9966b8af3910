/*
 * Keeps a most-recently-used list in a profile section. Texts sit in numbered slots, and order_
 * lists the slot numbers in list order, so reordering rewrites one binary value and leaves the
 * texts in place. The constructor reads the order and then the Latin marks; later changes are
 * written as they happen. Item texts are read from the profile on request and not held in memory.
 */
#include "foundation/kxregcollect.h"

#include "foundation/latinmarks.h"
#include "platform/littleendian.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view kOrderValue = "MRUList";

int32_t ClampCapacity(int32_t capacity) { return std::clamp(capacity, 0, KxRegCollect::kMaxCapacity); }

}  // namespace

KxRegCollect::KxRegCollect(std::string_view section, int32_t capacity)
    : KxRegCollect(platform::AppProfile(), section, capacity) {}

KxRegCollect::KxRegCollect(platform::Profile& profile, std::string_view section, int32_t capacity)
    : KxSuperCollect(ClampCapacity(capacity), 0, nullptr), profile_(profile), section_(section) {
  // The order has to be loaded first, since LoadLatin walks order_.
  LoadOrder();
  LoadLatin();
}

KxRegCollect::~KxRegCollect() {
  // An empty list writes nothing, so the section RemoveAll deleted is not created again here.
  if (count_ > 0) SaveOrder();
}

std::string KxRegCollect::SlotName(int slot) {
  // Slot 7 becomes "00007", and its marks are stored under "00007Latin".
  char name[16];
  std::snprintf(name, sizeof name, "%05d", slot);
  return name;
}

std::string KxRegCollect::LatinName(int slot) { return SlotName(slot) + "Latin"; }

// The stored marks of the entries; those that do not fit their entry are
// left out.
void KxRegCollect::LoadLatin() {
  for (uint16_t slot : order_) {
    const auto value = profile_.GetBinary(section_, LatinName(slot));
    if (!value) continue;
    const std::string text = SlotText(slot);
    // The base version is named outright so that marks just read are kept in memory without being
    // written back.
    if (auto marks = foundation::DecodeLatinMarks(*value, text)) KxSuperCollect::KeepLatin(text, std::move(*marks));
  }
}

void KxRegCollect::KeepLatin(std::string_view text, std::vector<bool> letters) {
  // One flag per byte of the text; missing flags count as false.
  letters.resize(text.size(), false);
  for (uint16_t slot : order_) {
    if (SlotText(slot) != text) continue;
    if (const std::string marks = foundation::EncodeLatinMarks(letters); !marks.empty())
      profile_.WriteBinary(section_, LatinName(slot), marks);
    else
      profile_.DeleteValue(section_, LatinName(slot));
    break;
  }
  KxSuperCollect::KeepLatin(text, std::move(letters));
}

std::string KxRegCollect::SlotText(int slot) const { return profile_.GetString(section_, SlotName(slot), ""); }

void KxRegCollect::LoadOrder() {
  order_.clear();
  const auto stored = profile_.GetBinary(section_, kOrderValue);
  if (!stored) return;
  std::vector<bool> seen(static_cast<size_t>(capacity_), false);
  // Each slot takes two bytes, low byte first: 02 00 00 00 gives slots 2 and 0. An odd byte at the
  // end is ignored.
  for (size_t i = 0; i + 1 < stored->size() && static_cast<int32_t>(order_.size()) < capacity_; i += 2) {
    const int slot = static_cast<int>(platform::GetLE(*stored, i, 2));
    // Slots beyond the capacity or seen before are dropped. FreeSlot depends on this, as it
    // indexes by slot and expects to find a free one.
    if (slot >= capacity_ || seen[static_cast<size_t>(slot)]) continue;
    seen[static_cast<size_t>(slot)] = true;
    order_.push_back(static_cast<uint16_t>(slot));
  }
  count_ = static_cast<int32_t>(order_.size());
}

void KxRegCollect::SaveOrder() {
  std::string bytes;
  bytes.reserve(order_.size() * 2);
  for (uint16_t slot : order_) platform::AppendLE(bytes, slot, 2);
  profile_.WriteBinary(section_, kOrderValue, bytes);
}

// The slot for the entry that makes the count `newCount`: the count itself
// while it is below the capacity, else slot 0; when that slot is taken (an
// order stored by a list of another capacity), the lowest free one.
int KxRegCollect::FreeSlot(int32_t newCount) const {
  // With capacity 5, the new counts 1 to 4 ask for slots 1 to 4, and count 5 asks for slot 0.
  const int wanted = newCount < capacity_ ? newCount : 0;
  std::vector<bool> taken(static_cast<size_t>(capacity_), false);
  for (uint16_t slot : order_) taken[slot] = true;
  if (!taken[static_cast<size_t>(wanted)]) return wanted;
  // A free slot exists because Add calls this only while count_ is below the capacity.
  const auto free = std::find(taken.begin(), taken.end(), false);
  return static_cast<int>(free - taken.begin());
}

int32_t KxRegCollect::Add(std::string_view text, foundation::CollectFull full) {
  for (size_t i = 0; i < order_.size(); ++i) {
    // A text already listed is answered with its place, without moving it or writing anything.
    if (SlotText(order_[i]) == text) return static_cast<int32_t>(i);
  }
  if (capacity_ == 0) return -1;
  int slot;
  if (count_ < capacity_) {
    slot = FreeSlot(count_ + 1);
    order_.push_back(static_cast<uint16_t>(slot));
    ++count_;
  } else {
    if (full == foundation::CollectFull::Refuse) return -1;
    // The last entry's slot is reused, so the order stays the same and only the text changes.
    slot = order_.back();
  }
  profile_.WriteString(section_, SlotName(slot), text);
  // The slot's marks were its last entry's.
  profile_.DeleteValue(section_, LatinName(slot));
  SaveOrder();
  return count_ - 1;
}

bool KxRegCollect::MoveToFront(int32_t index) {
  if (index < 0 || index >= count_) return false;
  if (index > 0) {
    // Slots 3, 1, 2 with index 2 become 2, 3, 1.
    std::rotate(order_.begin(), order_.begin() + index, order_.begin() + index + 1);
    SaveOrder();
  }
  return true;
}

void KxRegCollect::RemoveAll() {
  count_ = 0;
  order_.clear();
  profile_.DeleteSection(section_ + "\\" + std::string(kOrderValue));
  profile_.DeleteSection(section_);
}

std::string_view KxRegCollect::GetItemText(int32_t index) {
  text_ = index >= 0 && index < count_ ? Aligned(SlotText(order_[static_cast<size_t>(index)])) : std::string();
  return text_;
}

// Goes through GetItemText and so replaces text_, which ends the view an earlier call returned.
std::string_view KxRegCollect::GetKey(int32_t index, size_t) { return WithoutLeadingBlanks(GetItemText(index)); }
