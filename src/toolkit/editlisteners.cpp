/*
 * Keeps an edit item's listeners and passes its events on through an InformList.
 */
#include "toolkit/editlisteners.h"

namespace toolkit {

int EditListeners::AddWindow(platform::Window* window, std::uint16_t mask) {
  list_.AddWindow(window, mask);
  return 1;
}

int EditListeners::AddItem(KxTabItem* item, std::uint16_t mask) {
  list_.AddItem(item, mask);
  return 1;
}

void EditListeners::Notify(const KxTabItem& sender, int event) const {
  if (!sender.IsEnabled() || !sender.IsVisible()) return;
  // lParam carries the sender's address, which is good only while the sender lives.
  list_.Notify(WM_EDIT_NOTIFY, event, reinterpret_cast<platform::LPARAM>(&sender),
               toolkit::InformList::Select::MaskMatches);
}

}  // namespace toolkit
