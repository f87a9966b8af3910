// Keyboard navigation inside dialogs.
#include <vector>

#include "platform/dialog.h"
#include "platform/focus.h"
#include "platform/keys.h"

namespace platform {

namespace {
// Controls of a dialog in tab order, descending into control parents.
void Collect(Window* parent, std::vector<Window*>& out) {
  // A hidden or disabled control is skipped together with its whole subtree. Parents are listed
  // before their children.
  for (Window* c : parent->Children()) {
    if (!(c->GetStyle() & WS_VISIBLE) || !c->IsWindowEnabled()) continue;
    out.push_back(c);
    if (c->GetExStyle() & WS_EX_CONTROLPARENT) Collect(c, out);
  }
}

// Returns the first accepted control after `from` in the given direction, or null if none is
// accepted.
Window* Step(const std::vector<Window*>& all, Window* from, bool previous, auto accept) {
  int n = static_cast<int>(all.size());
  if (n == 0) return nullptr;
  int at = -1;
  // The last match wins: as parents come first in the list, a nested control is preferred to the
  // container that also matches. `from` may also be a child window inside a listed control.
  for (int i = 0; i < n; ++i)
    if (all[i] == from || (from && all[i]->IsChild(from))) at = i;
  // The start itself is tried last, at k = n, so a sole candidate returns itself. Adding n before
  // the second modulo keeps the index positive: n = 3, at = 0, going back gives -1, then 2. With
  // no start, the search begins at the first or last entry.
  for (int k = 1; k <= n; ++k) {
    int i = at < 0 ? (previous ? n - k : k - 1) : ((at + (previous ? -k : k)) % n + n) % n;
    if (accept(all[i])) return all[i];
  }
  return nullptr;
}
}  // namespace

Window* GetNextDlgTabItem(Window* dialog, Window* from, bool previous) {
  std::vector<Window*> all;
  Collect(dialog, all);
  // Control parents are passed over, since their children are in the list themselves.
  return Step(all, from, previous,
              [](Window* w) { return (w->GetStyle() & WS_TABSTOP) && !(w->GetExStyle() & WS_EX_CONTROLPARENT); });
}

Window* GetNextDlgGroupItem(Window* dialog, Window* from, bool previous) {
  std::vector<Window*> all;
  Collect(dialog, all);
  if (!from) return nullptr;
  // The group runs from a WS_GROUP control up to the next one.
  int at = -1;
  for (int i = 0; i < static_cast<int>(all.size()); ++i)
    if (all[i] == from) at = i;
  if (at < 0) return nullptr;
  // With five controls and WS_GROUP on 0 and 3, starting from 1 gives first = 0 and last = 3, so
  // the arrows cycle through 0, 1 and 2.
  int first = at;
  while (first > 0 && !(all[first]->GetStyle() & WS_GROUP)) --first;
  int last = at + 1;
  while (last < static_cast<int>(all.size()) && !(all[last]->GetStyle() & WS_GROUP)) ++last;
  std::vector<Window*> group(all.begin() + first, all.begin() + last);
  return Step(group, from, previous, [](Window*) { return true; });
}

bool IsDialogMessage(Window* dialog, MSG& msg) {
  if (!msg.hwnd || !(msg.hwnd == dialog || dialog->IsChild(msg.hwnd))) return false;
  if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR) return false;
  int vk = static_cast<int>(msg.wParam);
  // The focused control is asked before any key is handled, so it can keep the key for itself;
  // false leaves the message to normal dispatch.
  LRESULT code = SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  if (msg.message == WM_CHAR) {
    // The characters of the keys handled below are swallowed too.
    if ((vk == '\t' && !(code & DLGC_WANTTAB)) || vk == '\r' || vk == 27) return true;
    return false;
  }
  switch (vk) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      // The key state is negative while the key is down.
      bool back = GetKeyState(VK_SHIFT) < 0;
      dialog->SendMessage(WM_NEXTDLGCTL, back ? 1 : 0, 0);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      Window* next = GetNextDlgGroupItem(dialog, msg.hwnd, vk == VK_LEFT || vk == VK_UP);
      if (next) next->SetFocus();
      // The arrow is consumed even when there is no group item to move to.
      return true;
    }
    case VK_RETURN:
      // An lParam of 0 marks this as coming from no control, which Dialog::WindowProc accepts as
      // OK.
      dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
      return true;
    case VK_ESCAPE:
      dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      return true;
    default:
      return false;
  }
}

}  // namespace platform
