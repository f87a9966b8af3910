/*
 * Runs the window that stands for one tab: it passes painting and header clicks to the tab and
 * adds a help mode on top. WM_ITEM_ATTACH ties a tab to the window, and without a live tab
 * painting and clicks simply skip the tab calls. BeginHelpMode captures the mouse, WM_MOUSEMOVE
 * then swaps cursors by what HitTab answers, and the next left press goes to OnHelpClick instead
 * of the header. The help cursors and tooltip delays are shared by all these windows.
 */
#include "platform/paint.h"
#include "toolkit/kxtabwin.h"

#include "foundation/kxsuperlang.h"
#include "platform/focus.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtooltip.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

struct Shared {
  // A cursor left at 0 means that this state leaves the current cursor alone.
  HCURSOR overNothing = 0;
  HCURSOR overItem = 0;
  int initial = 700;
  int autoPop = 8000;
  int reshow = 1000;
};

Shared& Values() {
  static Shared shared;
  return shared;
}

}  // namespace

KxTab* KxTabWin::GetTab() const { return static_cast<KxTab*>(tab_.Get()); }

bool KxTabWin::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return Window::Create("", "KxTabWin", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void KxTabWin::SetHelpCursors(HCURSOR overNothing, HCURSOR overItem) {
  Values().overNothing = overNothing;
  Values().overItem = overItem;
}

// The values are only stored here; they reach the tooltip when WM_ITEM_ATTACH next arrives.
void KxTabWin::SetToolTipDelays(int initial, int autoPop, int reshow) {
  Values().initial = initial;
  Values().autoPop = autoPop;
  Values().reshow = reshow;
}

int KxTabWin::InitialDelay() { return Values().initial; }
int KxTabWin::AutoPopDelay() { return Values().autoPop; }
int KxTabWin::ReshowDelay() { return Values().reshow; }

void KxTabWin::ApplyToolTipFonts() {
  const toolkit::Services& services = toolkit::Services::Get();
  if (!services.toolTip || !services.language) return;
  services.toolTip->SetFonts(services.language->GetTipFont2(), services.language->GetTipFont1());
}

// The old cursor is saved only when a help cursor replaces it. The capture brings later clicks
// here even from outside the window.
void KxTabWin::BeginHelpMode() {
  if (Values().overNothing) savedCursor_ = SetCursor(Values().overNothing);
  overItem_ = false;
  mode_ = 1;
  SetCapture();
}

void KxTabWin::EndHelpMode() {
  if (mode_ == 1 && Values().overNothing) SetCursor(savedCursor_);
  if (GetCapture() == this) ReleaseCapture();
  mode_ = 0;
}

int KxTabWin::HitTab(POINT client) const {
  KxTab* tab = GetTab();
  if (!tab) return kHitMiss;
  // The point is shifted by the tab's own position: with the tab at 40, 10 a client point 5, 3 is
  // tested as 45, 13.
  return tab->HitTest(client.x + tab->Left(), client.y + tab->Top());
}

void KxTabWin::OnHelpClick(POINT client) {
  if (Values().overNothing) SetCursor(savedCursor_);
  const int id = HitTab(client);
  if (id == kHitMiss || id == 0) {
    // A miss leaves mode_ at 1; the button-up that follows sets it to 0 and releases the capture.
    if (KxTab* tab = GetTab()) tab->NotifyListeners(kTabHelpMissed);
    return;
  }
  if (KxTab* tab = GetTab()) tab->ShowHelp(id);
  mode_ = 0;
}

LRESULT KxTabWin::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ITEM_ATTACH: {
      // The message must carry a tab: its rectangle is read below without a null test.
      auto* tab = reinterpret_cast<KxTab*>(lParam);
      tab_ = platform::WeakRef<KxTabItem>(tab);
      if (KxToolTip* tip = toolkit::Services::Get().toolTip) {
        ApplyToolTipFonts();
        tip->SetDelayTime(1, Values().initial);
        tip->SetDelayTime(2, Values().autoPop);
        tip->SetDelayTime(3, Values().reshow);
      }
      const RECT& r = tab->Rect();
      MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) {
        if (KxTab* tab = GetTab()) tab->Paint(dc);
      });
      return 0;
    case WM_LBUTTONDOWN: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (mode_ == 1) {
        OnHelpClick(p);
        return 0;
      }
      DefWindowProc(msg, wParam, lParam);
      SetCapture();
      // The window is tested after ClickHeader has run, so that one destroyed meanwhile is not
      // invalidated.
      if (KxTab* tab = GetTab(); tab && tab->ClickHeader(p.x, p.y) && IsWindow(this)) Invalidate(false);
      return 0;
    }
    case WM_LBUTTONUP:
      mode_ = 0;
      if (GetCapture() == this) ReleaseCapture();
      return 0;
    case WM_MOUSEMOVE: {
      if (mode_ != 1) return DefWindowProc(msg, wParam, lParam);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int id = HitTab(p);
      const KxTab* tab = GetTab();
      const bool onItem = tab && tab->IsTabEnabled() && tab->IsVisible() && id != kHitMiss && id != 0;
      // overItem_ keeps the last state, so the cursor is set only when the pointer crosses between
      // an item and nothing.
      if (onItem && !overItem_) {
        if (Values().overItem) SetCursor(Values().overItem);
        overItem_ = true;
      } else if (!onItem && overItem_) {
        if (Values().overNothing) SetCursor(Values().overNothing);
        overItem_ = false;
      }
      return 0;
    }
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
