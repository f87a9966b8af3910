/*
 * Keeps the focus, capture and active windows in the shared Desktop and tells the windows
 * concerned about changes by message. SetFocus and SetActiveWindow call each other; both store the
 * new state before sending anything, so the nested call finds it in place and the recursion ends.
 * Handlers run inside these calls and may destroy windows or move the state again, which is why
 * handles are tested anew after a message. Hit testing starts from the top-level windows and
 * descends through the children.
 */
#include "platform/focus.h"

#include "platform/desktop.h"

namespace platform {

HWND SetFocus(HWND hwnd) {
  Desktop& d = Desktop::Get();
  if (hwnd && (!IsWindow(hwnd) || !hwnd->IsWindowEnabled())) return nullptr;
  HWND old = d.focus;
  if (old == hwnd) return old;
  if (hwnd) {
    Window* top = hwnd->GetTopLevelParent();
    if (d.active != top) SetActiveWindow(top);
  }
  d.focus = hwnd;
  if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // A kill-focus handler may have moved the focus elsewhere already.
  if (d.focus == hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() { return Desktop::Get().focus; }

HWND SetCapture(HWND hwnd) {
  Desktop& d = Desktop::Get();
  HWND old = d.capture;
  // Null does not release the capture here; it leaves the state untouched. ReleaseCapture is the
  // way to clear it.
  if (!IsWindow(hwnd)) return nullptr;
  d.capture = hwnd;
  if (old && old != hwnd && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

HWND GetCapture() { return Desktop::Get().capture; }

bool ReleaseCapture() {
  Desktop& d = Desktop::Get();
  HWND old = d.capture;
  // Cleared before the message goes out, so a handler that releases again finds no capture left.
  d.capture = nullptr;
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND SetActiveWindow(HWND hwnd) {
  Desktop& d = Desktop::Get();
  if (hwnd) hwnd = hwnd->GetTopLevelParent();
  HWND old = d.active;
  if (old == hwnd) return old;
  d.active = hwnd;
  if (IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  if (IsWindow(hwnd)) {
    SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    // Focus already inside the window stays where it is, and a handler that activated another
    // window in the meantime keeps its choice.
    if (d.active == hwnd && !(d.focus && (d.focus == hwnd || hwnd->IsChild(d.focus)))) SetFocus(hwnd);
  }
  return IsWindow(old) ? old : nullptr;
}

HWND GetActiveWindow() { return Desktop::Get().active; }

namespace {
bool Hits(Window* w, POINT screen) {
  if (!(w->GetStyle() & WS_VISIBLE)) return false;
  // A transparent layered window lets the mouse through.
  DWORD layeredThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
  if ((w->GetExStyle() & layeredThrough) == layeredThrough) return false;
  RECT r = w->GetWindowRect();
  if (!r.Contains(screen)) return false;
  // The region is in window coordinates: screen point (110, 60) on a window at (100, 50) is tested
  // as (10, 10).
  if (const Region* shape = w->GetWindowRgn())
    if (!shape->Contains({screen.x - r.left, screen.y - r.top})) return false;
  return w->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTTRANSPARENT;
}

HWND Descend(Window* w, POINT screen) {
  POINT client = screen;
  w->ScreenToClient(client);
  // A point on the frame belongs to the window itself, and its children are not asked.
  if (!w->GetClientRect().Contains(client)) return w;
  // The first hit in list order wins. A disabled child is passed over, so the point goes to a
  // later sibling or to the parent.
  for (Window* c : w->Children())
    if (c->IsWindowEnabled() && Hits(c, screen)) return Descend(c, screen);
  return w;
}
}  // namespace

HWND WindowFromPoint(POINT screen) {
  for (Window* w : Desktop::Get().topLevels)
    if (Hits(w, screen)) return Descend(w, screen);
  return nullptr;
}

std::int16_t GetKeyState(int vk) {
  std::uint8_t k = Desktop::Get().keys[vk & 0xFF];
  // A key byte of 0x81 gives 0x8001, negative as a 16-bit value, so a test for < 0 finds a key
  // that is down.
  return static_cast<std::int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

bool GetCursorPos(POINT* p) {
  if (p) *p = Desktop::Get().cursor;
  return p != nullptr;
}

}  // namespace platform
