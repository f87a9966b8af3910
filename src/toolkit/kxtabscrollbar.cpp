/*
 * Stands for a scroll bar whether or not its window exists. Position calls go to the window when
 * there is one, else to the stored fields; range, line and page size are stored in both cases, and
 * paging and keys do nothing without a window. A position set while hidden can be announced to the
 * listeners once the window arrives. A named item loads its position on construction and saves it
 * on destruction.
 */
#include "toolkit/kxtabscrollbar.h"

#include <algorithm>

#include "platform/profile.h"
#include "toolkit/kxsuperscrollbar.h"

namespace {

constexpr const char* kPosKey = "Pos";

}  // namespace

KxTabScrollBar::KxTabScrollBar(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                               int buttonSize, KxImage* track, KxImage* thumb, bool horizontal, int min, int max,
                               int pageSize, int itemId, const char* toolTip)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, toolTip),
      horizontal_(horizontal),
      track_(track),
      thumb_(thumb),
      max_(max),
      min_(min),
      pageSize_(pageSize),
      position_(min),
      buttonSize_(static_cast<std::int16_t>(buttonSize)) {
  SetFocusable(false);
  if (GetName()) position_ = platform::AppProfile().GetInt(GetName(), kPosKey, 0);
}

KxTabScrollBar::~KxTabScrollBar() {
  // This saves the item's own field, which a bar fills through StorePosition when it lets go.
  if (GetName()) platform::AppProfile().WriteInt(GetName(), kPosKey, position_);
}

KxSuperScrollBar* KxTabScrollBar::Bar() const { return dynamic_cast<KxSuperScrollBar*>(GetWindow()); }

int KxTabScrollBar::GetPos() const {
  if (KxSuperScrollBar* bar = Bar()) return bar->GetPos();
  return position_;
}

void KxTabScrollBar::SetPos(int pos, bool repaint, bool notify) {
  if (KxSuperScrollBar* bar = Bar()) {
    bar->SetPos(pos, repaint, notify);
    return;
  }
  // The inner max keeps the upper bound from falling below min_, which std::clamp requires. With a
  // range of 0 to 10, 15 becomes 10; with min 5 and max 3 the result is 5.
  position_ = std::clamp(pos, min_, std::max(min_, max_));
  // The last call decides: a silent one also cancels a report still pending from an earlier call.
  positionPending_ = notify;
}

void KxTabScrollBar::SetRange(int min, int max, bool reset) {
  min_ = min;
  max_ = std::max(min, max);
  // A position beyond the new end goes back to the start, not to the end: 80 in a new range of 0
  // to 50 becomes 0.
  if (reset || position_ > max_) position_ = min_;
  if (KxSuperScrollBar* bar = Bar()) bar->SetRange(min, max, reset);
}

void KxTabScrollBar::SetLineSize(int n) {
  lineSize_ = n;
  if (KxSuperScrollBar* bar = Bar()) bar->SetLineSize(n);
}

void KxTabScrollBar::SetPageSize(int n) {
  pageSize_ = n;
  if (KxSuperScrollBar* bar = Bar()) bar->SetPageSize(n);
}

void KxTabScrollBar::PageUp() {
  if (KxSuperScrollBar* bar = Bar()) bar->PageUp();
}

void KxTabScrollBar::PageDown() {
  if (KxSuperScrollBar* bar = Bar()) bar->PageDown();
}

void KxTabScrollBar::HandleKey(int virtualKey, int repeat, int flags) {
  if (KxSuperScrollBar* bar = Bar()) bar->HandleKey(virtualKey, repeat, flags);
}

int KxTabScrollBar::AddListener(platform::Window* window) {
  listeners_.AddWindow(window, 0);
  return 1;
}

int KxTabScrollBar::AddItemListener(KxTabItem* item) {
  listeners_.AddItem(item, 0);
  return 1;
}

int KxTabScrollBar::NotifyListeners(int code) {
  // Counted before notifying, so listeners that register meanwhile do not change the answer.
  const int count = listeners_.Count();
  listeners_.Notify(WM_SCROLL_NOTIFY, code, reinterpret_cast<platform::LPARAM>(this), toolkit::InformList::Select::All);
  return count;
}

int KxTabScrollBar::CreateWindow(platform::Window* parent) {
  AttachStandard(parent);
  // The report waits until the window is attached, so a listener calling GetPos gets the bar's
  // answer. The flag is cleared first, so listeners no longer see the position as pending.
  if (positionPending_ && GetWindow()) {
    positionPending_ = false;
    NotifyListeners(platform::SB_THUMBPOSITION);
  }
  return 1;
}
