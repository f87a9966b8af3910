/*
 * Works in two stages that share the Desktop's state. The Inject functions mostly append messages
 * without a window to its queue; ResolveInput later updates the cursor and key table from each one
 * and then picks its window, coordinates and flags. Since resolving is what changes that state,
 * messages have to be resolved in queue order, or modifier flags, double clicks and Caps Lock come
 * out wrong. KeyForChar searches CharOfKey instead of keeping a table of its own, so the two
 * directions cannot disagree.
 */
#include "platform/input.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/sysmetrics.h"
#include "platform/window.h"

namespace platform {

namespace {
void Queue(UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
  MSG m{nullptr, message, wParam, lParam, Clock::Now(), pt};
  Desktop::Get().queue.push_back({m, true});
}

bool IsButtonDown(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }
bool IsMouse(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }

int ButtonKey(UINT m) {
  switch (m) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return VK_MBUTTON;
    default:
      return 0;
  }
}

// Bit 0x80 of an entry means held; the lowest bit is a toggle that ResolveKey flips for Caps Lock.
bool Down(int vk) { return Desktop::Get().keys[vk] & 0x80; }

WPARAM MouseKeyFlags() {
  WPARAM f = 0;
  if (Down(VK_LBUTTON)) f |= MK_LBUTTON;
  if (Down(VK_RBUTTON)) f |= MK_RBUTTON;
  if (Down(VK_MBUTTON)) f |= MK_MBUTTON;
  if (Down(VK_SHIFT)) f |= MK_SHIFT;
  if (Down(VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

bool ResolveMouse(MSG& m) {
  Desktop& d = Desktop::Get();
  d.cursor = m.pt;
  // Recorded before any return below, so a button released over a disabled window, or over none,
  // still stops counting as held. Moves and the wheel give key 0 and skip this.
  if (int vk = ButtonKey(m.message)) {
    if (IsButtonDown(m.message))
      d.keys[vk] |= 0x80;
    else
      d.keys[vk] &= ~0x80;
  }
  if (m.message == WM_MOUSEWHEEL) {
    // The pane under the pointer scrolls, as desktops do today; over no
    // window of ours, or over one a modal dialog holds disabled, the focus.
    HWND target = WindowFromPoint(m.pt);
    if (!target || !target->GetTopLevelParent()->IsWindowEnabled()) target = d.focus;
    if (!IsWindow(target)) return false;
    m.hwnd = target;
    // InjectWheel left the low word 0 and the turn in the high word. A delta of -120 travels there
    // as 0xFF88 and is read back signed.
    m.wParam = MAKEWPARAM(static_cast<int>(MouseKeyFlags()), GET_WHEEL_DELTA_WPARAM(m.wParam));
    m.lParam = MAKELPARAM(m.pt.x, m.pt.y);
    return true;
  }
  // A capture skips the hit test, the disabled check, activation and WM_SETCURSOR, so a drag still
  // reaches its window from outside it.
  HWND target = d.capture;

  if (!target) {
    target = WindowFromPoint(m.pt);
    if (!target) return false;
    Window* top = target->GetTopLevelParent();
    if (!top->IsWindowEnabled()) {
      // A window behind a modal dialog: refuse the click audibly.
      if (IsButtonDown(m.message)) MessageBeep(MB_OK);
      return false;
    }
    if (IsButtonDown(m.message) && d.active != top) SetActiveWindow(top);
    // Activation can run window code that destroys the target, so it is tested again here, and
    // once more after WM_SETCURSOR.
    if (!IsWindow(target)) return false;
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                MAKELPARAM(static_cast<int>(HTCLIENT), static_cast<int>(m.message)));
    if (!IsWindow(target)) return false;
  }
  POINT client = m.pt;
  target->ScreenToClient(client);
  m.hwnd = target;
  // The key table already includes this event: a left press carries MK_LBUTTON, its release does
  // not.
  m.wParam = MouseKeyFlags();
  m.lParam = MAKELPARAM(client.x, client.y);
  if (IsButtonDown(m.message)) {
    ClickMemory& last = d.lastClick;
    // The metrics are full widths, so half is allowed each way: a width of 4 accepts 2 pixels to
    // either side.
    bool dbl = (target->Class().style & CS_DBLCLKS) && last.valid && last.hwnd == target && last.message == m.message &&
               m.time - last.time <= static_cast<std::uint32_t>(GetDoubleClickTime()) &&
               std::abs(m.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(m.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (dbl) {
      // One offset serves all three buttons, as their messages are numbered alike: WM_RBUTTONDOWN,
      // 0x204, becomes 0x206. Forgetting the click makes a third quick press a plain one.
      m.message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
      last.valid = false;
    } else {
      last = {target, m.message, m.time, m.pt, true};
    }
  }
  return true;
}

bool ResolveKey(MSG& m) {
  Desktop& d = Desktop::Get();
  int vk = static_cast<int>(m.wParam) & 0xFF;
  bool down = m.message == WM_KEYDOWN;
  if (down) {
    // Flips only on the change from up to down, so repeats of a held key leave it alone; this has
    // to precede setting the held bit.
    if (vk == VK_CAPITAL && !(d.keys[vk] & 0x80)) d.keys[vk] ^= 1;
    d.keys[vk] |= 0x80;
  } else {
    d.keys[vk] &= ~0x80;
  }
  HWND target = d.focus ? d.focus : d.active;
  if (!IsWindow(target)) return false;
  bool alt = Down(VK_MENU);
  // Alt's own release has just cleared its held bit, so the VK_MENU test is what keeps that
  // release a WM_SYSKEYUP.
  if (alt || vk == VK_F10 || vk == VK_MENU) m.message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  m.hwnd = target;
  // Repeat count 1, bit 29 for Alt, bits 30 and 31 for a release: a plain release is 0xC0000001,
  // negative after the signed cast.
  std::uint32_t l = 1;
  if (alt) l |= 1u << 29;
  if (!down) l |= (1u << 30) | (1u << 31);
  m.lParam = static_cast<LPARAM>(static_cast<std::int32_t>(l));
  return true;
}
}  // namespace

void InjectMouseMove(POINT screen) { Queue(WM_MOUSEMOVE, 0, 0, screen); }
void InjectMouseButton(UINT message, POINT screen) { Queue(message, 0, 0, screen); }

void InjectClick(POINT screen) {
  InjectMouseMove(screen);
  InjectMouseButton(WM_LBUTTONDOWN, screen);
  InjectMouseButton(WM_LBUTTONUP, screen);
}

void InjectWheel(POINT screen, int delta) { Queue(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0, screen); }
// Stamped with the cursor as it stands now; a mouse move still waiting in the queue has not
// changed it yet.
void InjectKey(int vk, bool down) {
  Queue(down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), 0, Desktop::Get().cursor);
}

void InjectKeyPress(int vk) {
  InjectKey(vk, true);
  InjectKey(vk, false);
}

void InjectAppActivation(bool active) {
  // A copy: a window may close itself when it hears of it.
  const std::vector<Window*> windows = Desktop::Get().topLevels;
  for (Window* w : windows) PostMessage(w, WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

// Meant for raw messages, once each: ResolveKey takes whatever is not WM_KEYDOWN for a release,
// even a WM_SYSKEYDOWN it made itself.
bool ResolveInput(MSG& msg) {
  if (IsMouse(msg.message)) return ResolveMouse(msg);
  return ResolveKey(msg);
}

int CharForKey(int vk) { return CharOfKey(vk, Down(VK_SHIFT), Desktop::Get().keys[VK_CAPITAL] & 1, Down(VK_CONTROL)); }

// The unshifted pass runs first, so a space needs no Shift. '*' skips the number pad's key and
// gives '8' with Shift.
std::optional<KeyStroke> KeyForChar(int ch) {
  for (const bool shift : {false, true})
    for (int vk = 1; vk < 256; ++vk) {
      // The main keys type digits and signs; the number pad only repeats them.
      if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) continue;
      if (CharOfKey(vk, shift, false, false) == ch) return KeyStroke{vk, shift};
    }
  return std::nullopt;
}

// Shift's press and release enclose the key in the queue, so Shift counts as held when the key is
// resolved. Nothing is queued when no key types the character.
bool InjectChar(int ch) {
  const std::optional<KeyStroke> key = KeyForChar(ch);
  if (!key) return false;
  if (key->shift) InjectKey(VK_SHIFT, true);
  InjectKeyPress(key->vk);
  if (key->shift) InjectKey(VK_SHIFT, false);
  return true;
}

int CharOfKey(int vk, bool shift, bool caps, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    // Shift and Caps Lock cancel out: both together give a small letter.
    return (shift != caps) ? vk : vk - 'A' + 'a';
  }
  // Control is settled before digits and signs, so Control with '1' gives -1, whatever Shift says.
  if (ctrl) return vk == VK_RETURN ? 10 : (vk == VK_BACK ? 127 : -1);
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    case VK_ESCAPE:
      return 27;
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DECIMAL:
      return '.';
    case VK_DIVIDE:
      return '/';
    case VK_OEM_1:
      return shift ? ':' : ';';
    case VK_OEM_PLUS:
      return shift ? '+' : '=';
    case VK_OEM_COMMA:
      return shift ? '<' : ',';
    case VK_OEM_MINUS:
      return shift ? '_' : '-';
    case VK_OEM_PERIOD:
      return shift ? '>' : '.';
    case VK_OEM_2:
      return shift ? '?' : '/';
    case VK_OEM_3:
      return shift ? '~' : '`';
    case VK_OEM_4:
      return shift ? '{' : '[';
    case VK_OEM_5:
      return shift ? '|' : '\\';
    case VK_OEM_6:
      return shift ? '}' : ']';
    case VK_OEM_7:
      return shift ? '"' : '\'';
    default:
      return -1;
  }
}

}  // namespace platform
