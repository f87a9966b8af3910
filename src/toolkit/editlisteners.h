#pragma once
// The listeners of an edit item (the edit box's and the edit tree's):
// windows and items told WM_EDIT_NOTIFY with the item as sender, while the
// item is enabled and shown, when their mask shares a bit with the event.
#include <cstdint>

#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"

namespace toolkit {

class EditListeners {
 public:
  int AddWindow(platform::Window* window, std::uint16_t mask);
  int AddItem(KxTabItem* item, std::uint16_t mask);
  void Notify(const KxTabItem& sender, int event) const;

 private:
  toolkit::InformList list_;
};

}  // namespace toolkit
