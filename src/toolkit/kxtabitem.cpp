/*
 * Lets a control exist without a window: visibility, enabling and a wish for the focus are kept in
 * the item and applied when Create obtains a window. Derived items do the borrowing in
 * CreateWindow, usually through AttachStandard, which acquires from the bank and then sends the
 * attach message; DetachStandard does the reverse before the window returns to the bank.
 */
#include "toolkit/kxtabitem.h"

#include "platform/focus.h"
#include "toolkit/kxsuperitembank.h"

KxTabItem::KxTabItem(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, int id,
                     const char* toolTip)
    : bank_(bank), id_(id), toolTip_(toolTip), rect_{left, top, right, bottom} {
  SetName(name);
}

KxTabItem::~KxTabItem() {
  // An item deleted while shown gives its window back; the window holds the
  // item only weakly and is configured anew by its next item.
  if (window_) ReleaseWindow();
}

void KxTabItem::SetName(const char* name) {
  if (name)
    name_ = std::string(name);
  else
    name_.reset();
}

int KxTabItem::Create(platform::Window* parent) {
  // A repeated call changes nothing until Destroy has succeeded.
  if (created_) return created_;
  created_ = CreateWindow(parent);
  if (window_) {
    if (hidden_) window_->ShowWindow(platform::SW_HIDE);
    if (disabled_) window_->EnableWindow(false);
    if (focusPending_) {
      window_->SetFocus();
      focusPending_ = false;
    }
  }
  return created_;
}

int KxTabItem::Destroy() {
  // The shape belongs to this item and is taken off before the window goes back for others to use.
  if (region_ && window_) window_->SetWindowRgn(std::nullopt, true);
  if (!created_) return 1;
  // Containers tell listeners on the way, which may delete this item.
  const platform::WeakRef<KxTabItem> self(this);
  const int done = DestroyWindow();
  // The item may be gone by now, so only the local result can be used.
  if (!self.Get()) return done;
  // A non-zero answer from DestroyWindow clears the mark; on 0 the item still counts as created
  // and 0 is returned.
  created_ = !done;
  return !created_;
}

int KxTabItem::Enable(bool enable) {
  disabled_ = !enable;
  if (window_) window_->EnableWindow(enable);
  return !enable;
}

int KxTabItem::HitTest(int x, int y) {
  if (window_) {
    platform::Window* parent = window_->GetParent();
    if (parent && !parent->IsWindowVisible()) return kHitMiss;
  }
  if (!disabled_ && !hidden_ && rect_.Contains({x, y})) return id_;
  return kHitMiss;
}

platform::RECT KxTabItem::GetToolRect() {
  if (!toolTip_) return {0, 0, 0, 0};
  return {0, 0, rect_.Width(), rect_.Height()};
}

bool KxTabItem::HasFocus() { return window_ && platform::GetFocus() == window_; }

int KxTabItem::SetFocus(bool) {
  if (!focusable_ || disabled_) return 0;
  if (window_) {
    platform::Window* parent = window_->GetParent();
    if (parent && !parent->IsWindowVisible()) return 0;
    window_->SetFocus();
  } else {
    // Create gives the focus once there is a window, and still 1 is returned now.
    focusPending_ = true;
  }
  return 1;
}

int KxTabItem::MoveFocus(bool, bool) { return 0; }

bool KxTabItem::AcquireWindow(platform::Window* parent) {
  // An item holds one window at a time, so a second request fails.
  if (window_ || !bank_) return false;
  window_ = bank_->Acquire(GetType(), parent);
  if (window_ && region_) window_->SetWindowRgn(*region_, true);
  return window_ != nullptr;
}

int KxTabItem::ReleaseWindow() {
  if (!window_) return 0;
  // A disabled item would otherwise pass its disabled state on to the window's next user.
  window_->EnableWindow(true);
  const int answer = bank_ ? bank_->Release(window_) : 0;
  window_ = nullptr;
  return answer;
}

int KxTabItem::Show(bool show) {
  hidden_ = !show;
  if (window_) return window_->ShowWindow(show ? platform::SW_SHOW : platform::SW_HIDE);
  return 1;
}

int KxTabItem::AttachStandard(platform::Window* parent) {
  // The message is sent only for a newly acquired window; one already held is not attached twice.
  if (AcquireWindow(parent)) window_->SendMessage(WM_ITEM_ATTACH, 0, reinterpret_cast<platform::LPARAM>(this));
  return 1;
}

int KxTabItem::DetachStandard(bool withItem) {
  if (!window_) return 1;
  // Must come before the release, while the window still belongs to this item.
  window_->SendMessage(WM_ITEM_DETACH, 0, withItem ? reinterpret_cast<platform::LPARAM>(this) : 0);
  ReleaseWindow();
  return 1;
}
