/*
 * Keeps windows and items as listeners, each with an event mask, and sends them messages. Adding
 * forces the kItemListener bit on for items and off for windows, whatever mask the caller passes.
 * Receivers are resolved at each send, so an item that is gone or has no live window is skipped
 * and not counted.
 */
#include "toolkit/informlist.h"

#include "toolkit/kxtabitem.h"

platform::Window* KxInformData::Receiver() const {
  if (!IsItem()) return window.Get();
  KxTabItem* target = item.Get();
  if (!target) return nullptr;
  platform::Window* w = target->GetWindow();
  return w && platform::IsWindow(w) ? w : nullptr;
}

namespace toolkit {

void InformList::AddWindow(platform::Window* window, std::uint16_t mask) {
  KxInformData entry;
  entry.window = platform::WindowRef(window);
  entry.mask = static_cast<std::uint16_t>(mask & ~kItemListener);
  entries_.push_back(entry);
}

void InformList::AddItem(KxTabItem* item, std::uint16_t mask) {
  KxInformData entry;
  entry.item = platform::WeakRef<KxTabItem>(item);
  entry.mask = static_cast<std::uint16_t>(mask | kItemListener);
  entries_.push_back(entry);
}

int InformList::Notify(platform::UINT message, int event, platform::LPARAM lParam, Select select) const {
  // Looping over a copy lets a handler change entries_ while the messages go out.
  const std::vector<KxInformData> snapshot = entries_;
  const auto wParam = static_cast<platform::WPARAM>(event & 0xFFFF);
  int sent = 0;
  for (const KxInformData& entry : snapshot) {
    // An item entry with no event bits of its own takes every event.
    const bool takesAll = entry.mask == kItemListener;
    // Under MaskMatches a window with mask 0 gets nothing, unlike an item.
    if (select == Select::MaskMatches && !takesAll && (entry.mask & event & ~kItemListener) == 0) continue;
    platform::Window* receiver = entry.Receiver();
    if (!receiver) continue;
    receiver->SendMessage(message, wParam, lParam);
    ++sent;
  }
  return sent;
}

}  // namespace toolkit
