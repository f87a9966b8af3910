/*
 * Keeps the settings of a picture map and links it to others: it registers itself with the scroll
 * bars it is given, and passes events to its own listeners according to their masks.
 */
#include "toolkit/kxtabmap.h"

#include "toolkit/kxtabscrollbar.h"

KxTabMap::KxTabMap(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* image, int itemId,
                   const char* toolTip)
    : KxTabItem(bank, left, top, right, bottom, nullptr, itemId, toolTip), image_(image) {}

void KxTabMap::SetScrollBars(KxTabScrollBar* horizontal, KxTabScrollBar* vertical) {
  hBar_ = horizontal;
  vBar_ = vertical;
  if (hBar_) hBar_->AddItemListener(this);
  if (vBar_) vBar_->AddItemListener(this);
}

void KxTabMap::AddHotSpot(const platform::RECT& rect, const char* tip) {
  // Both vectors grow together, so one index finds a hot spot and its tip; a null tip becomes an
  // empty string to keep them in step.
  hotSpots_.push_back(rect);
  tips_.emplace_back(tip ? tip : "");
}

int KxTabMap::AddListener(platform::Window* window, std::uint16_t mask) {
  listeners_.AddWindow(window, mask);
  return 1;
}

int KxTabMap::AddItemListener(KxTabItem* item, std::uint16_t mask) {
  listeners_.AddItem(item, mask);
  return 1;
}

void KxTabMap::NotifyListeners(int event) {
  listeners_.Notify(WM_MAP_NOTIFY, event, reinterpret_cast<platform::LPARAM>(this),
                    toolkit::InformList::Select::MaskMatches);
}
