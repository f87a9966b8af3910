/*
 * Runs the life of windows and routes their messages. Create enters a window in the desktop's live
 * set and in its parent's child list or the top-level list, then sends the first messages;
 * DestroyWindow undoes this in two passes over the subtree. Sent messages go straight through the
 * virtual WindowProc, whose base version hands them to DefWindowProc, while posted ones join the
 * desktop's queue. A handler may destroy the window it runs for, so several steps test liveness
 * again after a send.
 */
#include "platform/window.h"

#include <algorithm>

#include "platform/caret.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/desktop.h"
#include "platform/focus.h"
#include "platform/timers.h"

namespace platform {

// Marker addresses that are only compared, never read through: 1, all bits set, and all bits set
// but the lowest.
Window* const HWND_BOTTOM = reinterpret_cast<Window*>(std::uintptr_t{1});
Window* const HWND_TOPMOST = reinterpret_cast<Window*>(~std::uintptr_t{0});
Window* const HWND_NOTOPMOST = reinterpret_cast<Window*>(~std::uintptr_t{1});

Desktop& Desktop::Get() {
  static Desktop desktop;
  return desktop;
}

// Looks the pointer up without reading through it, so it can be asked about a window whose object
// is already deleted.
bool IsWindow(HWND hwnd) { return hwnd && Desktop::Get().live.contains(hwnd); }

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return IsWindow(hwnd) ? hwnd->WindowProc(msg, wParam, lParam) : 0;
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted and queued as a message for no window; only a non-null one has to be
  // live.
  if (hwnd && !IsWindow(hwnd)) return false;
  MSG m{hwnd, msg, wParam, lParam, GetTickCount(), Desktop::Get().cursor};
  Desktop::Get().queue.push_back({m, false});
  return true;
}

Window::Window() : class_(&FindClass(kDefaultClass)) {}

Window::~Window() {
  // The derived part is gone by now, so the messages and PostNcDestroy reach Window's own
  // versions. A derived class that must see them has to be destroyed earlier.
  if (live_) DestroyWindow();
}

bool Window::Create(std::string_view className, std::string_view text, DWORD style, const RECT& rect, Window* parent,
                    int id, DWORD exStyle, Window* owner) {
  if (live_) return false;
  if (parent && !parent->IsAlive()) return false;
  Desktop& d = Desktop::Get();
  class_ = &FindClass(className.empty() ? kDefaultClass : className);
  text_ = text;
  // Visibility is held back so that ShowWindow later finds a real change from hidden to shown;
  // otherwise it would return early without invalidating or activating.
  style_ = style & ~WS_VISIBLE;
  exStyle_ = exStyle;
  id_ = id;
  parent_ = parent;
  owner_ = owner;
  rect_ = rect;
  region_.reset();
  update_.SetEmpty();
  // Must precede WM_CREATE, because the member SendMessage drops messages to a window that is not
  // live.
  live_ = true;
  d.live.insert(this);
  if (parent_) {
    // New children go to the bottom: creation order is the tab order.
    parent_->children_.push_back(this);
  } else {
    auto at = d.topLevels.begin();
    // Topmost windows stay ahead of the others. With topmost A and B before ordinary C, a new
    // ordinary window lands between B and C, and a new topmost one before A.
    if (!(exStyle_ & WS_EX_TOPMOST))
      at = std::find_if(d.topLevels.begin(), d.topLevels.end(),
                        [](Window* w) { return !(w->exStyle_ & WS_EX_TOPMOST); });
    d.topLevels.insert(at, this);
    ResizeSurface();
  }
  if (SendMessage(WM_CREATE, 0, 0) == -1) {
    DestroyWindow();
    return false;
  }
  // The WM_CREATE handler may have destroyed the window without answering -1.
  if (!live_) return false;
  RECT client = GetClientRect();
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  // Carries the client area's corner, not the window's: left 10 with a border of 1 sends 11.
  SendMessage(WM_MOVE, 0, MAKELPARAM(rect_.left + NcInsets().left, rect_.top + NcInsets().top));
  if (live_ && (style & WS_VISIBLE)) ShowWindow(SW_SHOW);
  return live_;
}

bool Window::DestroyWindow() {
  if (!live_) return false;
  Desktop& d = Desktop::Get();
  // Owned windows go first, as their owner's end ends them.
  std::vector<Window*> owned;
  // Collected first, because each DestroyWindow erases from topLevels and would upset a loop over
  // it.
  for (Window* w : d.topLevels)
    if (w->owner_ == this) owned.push_back(w);
  for (Window* w : owned)
    if (IsWindow(w)) w->DestroyWindow();
  // Handlers run by the owned windows may have ended this one meanwhile.
  if (!live_) return false;
  if (style_ & WS_VISIBLE) InvalidateParentArea();
  if (d.focus && (d.focus == this || IsChild(d.focus))) {
    HWND old = d.focus;
    // Cleared before the message goes out, so the handler already finds no focus.
    d.focus = nullptr;
    platform::SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  if (d.capture && (d.capture == this || IsChild(d.capture))) ReleaseCapture();
  if (d.active == this) d.active = nullptr;
  // WM_DESTROY reaches the window before its children, so a parent can
  // still read its children while it closes.
  std::function<void(Window*)> announce = [&](Window* w) {
    if (!IsWindow(w)) return;
    w->SendMessage(WM_DESTROY, 0, 0);
    // Copied because handlers may change the child list; children ended meanwhile are skipped by
    // the test on entry.
    std::vector<Window*> kids = w->children_;
    for (Window* k : kids) announce(k);
  };
  announce(this);
  std::function<void(Window*)> finish = [&](Window* w) {
    std::vector<Window*> kids = w->children_;
    for (Window* k : kids)
      if (IsWindow(k)) finish(k);
    KillAllTimers(w);
    DestroyCaretOf(w);
    // Cleared again, since a handler in the announcing pass may have handed these back to a dying
    // window.
    if (d.focus == w) d.focus = nullptr;
    if (d.capture == w) d.capture = nullptr;
    if (d.active == w) d.active = nullptr;
    if (w->parent_)
      std::erase(w->parent_->children_, w);
    else
      std::erase(d.topLevels, w);
    // Sent after unlinking but before live_ falls, or SendMessage would drop it.
    w->SendMessage(WM_NCDESTROY, 0, 0);
    w->live_ = false;
    d.live.erase(w);
    w->children_.clear();
    w->parent_ = nullptr;
    w->surface_.reset();
    w->paintDc_.reset();
    w->update_.SetEmpty();
    // Must stay last: an override may delete the object, so nothing may touch w afterwards.
    w->PostNcDestroy();
  };
  finish(this);
  return true;
}

LRESULT Window::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(msg, wParam, lParam); }

LRESULT Window::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(ps);
      EndPaint(ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      auto* dc = reinterpret_cast<DC*>(wParam);
      // The 0 makes BeginPaint leave fErase set, telling the painter that the background is still
      // unfilled.
      if (!dc || class_->background.Kind() == BrushKind::Null) return 0;
      dc->FillRect(GetClientRect(), class_->background);
      return 1;
    }
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_SETCURSOR:
      // The parent may choose first; otherwise the class cursor.
      if (parent_ && parent_->SendMessage(WM_SETCURSOR, wParam, lParam)) return 1;
      if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT) {
        platform::SetCursor(class_->cursor);
        return 1;
      }
      return 0;
    case WM_MOUSEWHEEL:
      if (parent_) return parent_->SendMessage(msg, wParam, lParam);
      return 0;
    case WM_SETTEXT:
      text_ = lParam ? reinterpret_cast<const char*>(lParam) : "";
      return 1;
    case WM_GETDLGCODE:
      return 0;
    default:
      return 0;
  }
}

bool Window::PreTranslateMessage(MSG&) { return false; }

LRESULT Window::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return live_ ? WindowProc(msg, wParam, lParam) : 0;
}

bool Window::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return live_ && platform::PostMessage(this, msg, wParam, lParam);
}

Window* Window::GetTopLevelParent() {
  Window* w = this;
  while (w->parent_) w = w->parent_;
  return w;
}

Window* Window::GetDlgItem(int id) const {
  for (Window* c : children_)
    if (c->id_ == id) return c;
  return nullptr;
}

bool Window::IsChild(const Window* descendant) const {
  for (const Window* w = descendant ? descendant->parent_ : nullptr; w; w = w->parent_)
    if (w == this) return true;
  return false;
}

bool Window::ModifyStyle(DWORD remove, DWORD add) {
  // Changes bits only, with no message or repaint. Since add is applied last, a bit named in both
  // ends up set.
  DWORD before = style_;
  style_ = (style_ & ~remove) | add;
  return before != style_;
}

bool Window::ModifyStyleEx(DWORD remove, DWORD add) {
  DWORD before = exStyle_;
  exStyle_ = (exStyle_ & ~remove) | add;
  return before != exStyle_;
}

void Window::SetWindowText(std::string_view text) {
  // WM_SETTEXT needs a zero-terminated string, which a view need not be. The copy also keeps the
  // source apart from text_, which the handler overwrites.
  std::string copy(text);
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

bool Window::EnableWindow(bool enable) {
  bool wasDisabled = style_ & WS_DISABLED;
  // The result tells the earlier state, not success: enabling an enabled window returns false and
  // sends nothing.
  if (enable == !wasDisabled) return wasDisabled;
  if (enable) {
    style_ &= ~WS_DISABLED;
  } else {
    style_ |= WS_DISABLED;
    Desktop& d = Desktop::Get();
    // The capture stays: a drag may go on while a modal loop runs.
    if (d.focus && (d.focus == this || IsChild(d.focus))) platform::SetFocus(nullptr);
  }
  SendMessage(WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

std::uintptr_t Window::SetTimer(std::uintptr_t id, std::uint32_t ms, TIMERPROC proc) {
  return live_ ? platform::SetTimer(this, id, ms, std::move(proc)) : 0;
}

bool Window::KillTimer(std::uintptr_t id) { return platform::KillTimer(this, id); }
Window* Window::SetFocus() { return platform::SetFocus(this); }
Window* Window::SetCapture() { return platform::SetCapture(this); }

}  // namespace platform
