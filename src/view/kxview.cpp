// The text view window: construction, messages, the scroll bar, the edit
// that drives it, reloading and measuring.
#include "view/kxview.h"

#include <algorithm>

#include "foundation/devreport.h"
#include "foundation/kxmemdc.h"
#include "foundation/kxparagraph.h"
#include "foundation/kxsuperlist.h"
#include "platform/caret.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/scrollbarctl.h"
#include "platform/sysmetrics.h"
#include "toolkit/editcontrol.h"
#include "toolkit/kxscrollbar.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"
#include "view/kxtabview.h"
#include "view/kxtransition.h"
#include "view/viewevent.h"

using namespace platform;

namespace {

constexpr const char* kViewClass = "KxView";
// The number edit's input mode.
constexpr int kNumberEntry = 3;

// Runs the registration once per process, on the first call, however many views are created: the
// local static is initialised a single time and later calls fall straight through.
void RegisterViewClass() {
  static const bool done = [] {
    WindowClass wc;
    wc.name = kViewClass;
    // Without this style a second quick press would arrive as another WM_LBUTTONDOWN, and
    // WindowProc would never see the WM_LBUTTONDBLCLK that it turns into kViewDoubleClick.
    wc.style = CS_DBLCLKS;
    RegisterClass(wc);
    return true;
  }();
  (void)done;
}

}  // namespace

KxView::KxView() : view::ViewCore(toolkit::Services::Get().fonts) { Construct(); }

// A null font manager falls back to the toolkit's shared one. Without a scroll bar the view only
// notes that it needs its own; LayoutScrollBar makes it later, since a bar needs this window as
// its parent.
KxView::KxView(KxParagraph* source, KxSuperScrollBar* scrollBar, KxFontManager* fontManager, int borderStyle)
    : view::ViewCore(fontManager ? fontManager : toolkit::Services::Get().fonts) {
  Construct();
  view::ViewCore::SetBorderStyle(borderStyle);
  if (source) Engine().SetSource(source);
  if (scrollBar) {
    scrollBar_ = scrollBar;
    scrollBar->AddPartner(this);
  } else {
    ownScrollBar_ = true;
  }
}

void KxView::Construct() {
  scrollBarColour_ = KxColor(GetSysColor(COLOR_SCROLLBAR));
  SetHost(this);
}

KxView::~KxView() {
  // Cut the core's way back to this object first, so that nothing done during the teardown calls
  // Refresh, Repaint or SourceChanged on it.
  SetHost(nullptr);
  // The window goes first, so that no message reaches a half-destroyed view.
  if (IsAlive()) DestroyWindow();
  figures_.clear();
  Data().ClearSenses();
}

bool KxView::Create(const RECT& rect, Window* parent, int id) {
  RegisterViewClass();
  return Window::Create(kViewClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

int KxView::ParagCount() const { return GetSource() ? GetSource()->GetParagCount() : 0; }

KxTabView* KxView::AttachedItem() const { return static_cast<KxTabView*>(item_.Get()); }

// Selecting depends on the caret, so switching the caret off takes selection with it. Switching it
// on again does not bring selection back.
void KxView::EnableCaret(bool on) {
  caretEnabled_ = on;
  if (!on) selectionEnabled_ = false;
}

void KxView::SetBackImage(KxImage* image, POINT origin) {
  backImage_ = image;
  backOrigin_ = origin;
  Repaint();
}

void KxView::CopyInfoFromItem() {
  if (KxTabView* item = AttachedItem()) CopyInfoFrom(item->Core().Info());
}

// Listeners and events.

bool KxView::AddListener(Window* target, std::uint16_t mask) {
  listeners_.AddWindow(target, mask);
  return true;
}

// While an item is attached, events go to the item's listeners alone, and windows added with
// AddListener hear nothing until it is detached. With quiet_ set the event is dropped, not kept
// for later.
void KxView::Notify(int event) {
  if (quiet_) return;
  if (KxTabView* item = AttachedItem())
    item->NotifyListeners(event);
  else
    listeners_.Notify(WM_VIEW_NOTIFY, event, reinterpret_cast<LPARAM>(this), toolkit::InformList::Select::MaskMatches);
}

// The scroll bar.

// While an item is attached its scroll-bar item holds the bar's state, with
// or without the bar's window.
KxTabScrollBar* KxView::BarItem() const {
  KxTabView* item = AttachedItem();
  return item ? item->ScrollBarItem() : nullptr;
}

int KxView::GetScrollPos() const {
  if (KxTabScrollBar* bar = BarItem()) return bar->GetPos();
  return scrollBar_ ? scrollBar_->GetPos() : 0;
}

void KxView::SetScrollRange(int min, int max, bool resetPos) {
  if (KxTabScrollBar* bar = BarItem())
    bar->SetRange(min, max, resetPos);
  else if (scrollBar_)
    scrollBar_->SetRange(min, max, resetPos);
}

void KxView::SetScrollPos(int pos, bool redraw, bool notify) {
  settingScrollPos_ = true;
  // A bar item not yet shown only keeps the place: reported when its window
  // arrives, it would send the view to the first line of the paragraph.
  if (KxTabScrollBar* bar = BarItem())
    bar->SetPos(pos, redraw, notify && bar->GetWindow());
  else if (scrollBar_)
    scrollBar_->SetPos(pos, redraw, notify);
  settingScrollPos_ = false;
}

// The bar counts paragraphs from 0, so 120 paragraphs give the range 0 to 119, and an empty source
// gives 0 to 0. The view's own bar is created on the first call and only moved on later ones.
void KxView::LayoutScrollBar() {
  const int last = std::max(0, ParagCount() - 1);
  if (ownScrollBar_ && !scrollBar_) {
    ownBar_ = std::make_unique<KxScrollBar>(0, last, 10);
    ownBar_->AddPartner(this);
    const RECT at{textRect_.right - kOwnBarWidth, textRect_.top, textRect_.right, textRect_.bottom};
    if (!ownBar_->Create(SBS_VERT, at, this, kOwnBarId)) {
      // scrollBar_ is still null here, so the next layout tries again, and until then the scroll
      // methods find no bar to use.
      ownBar_.reset();
      return;
    }
    scrollBar_ = ownBar_.get();
    scrollBar_->SetRange(0, last, true);
    SetScrollPos(0, true, true);
    scrollBar_->SetPageSize(0);
    ownBar_->SetColor(scrollBarColour_);
  } else if (ownScrollBar_) {
    scrollBar_->Move(textRect_.right - kOwnBarWidth, textRect_.top, kOwnBarWidth, textRect_.Height(), true);
  } else if (scrollBar_) {
    // A bar someone else placed is never moved.
    scrollBar_->SetRange(0, last, true);
    scrollBar_->SetPageSize(0);
  }
}

// The sender is compared by address with the bar's window and with the attached item's bar;
// notices from any other sender are ignored.
void KxView::OnScrollNotify(int code, LPARAM sender) {
  KxTabScrollBar* barItem = BarItem();
  const bool fromBar = (scrollBar_ && sender == reinterpret_cast<LPARAM>(scrollBar_)) ||
                       (barItem && sender == reinterpret_cast<LPARAM>(barItem));
  if (fromBar) OnScroll(code);
}

void KxView::OnScroll(int code) {
  if (settingScrollPos_ || ParagCount() == 0) return;
  if (code != SB_THUMBPOSITION && GetFocus() != this) SetFocus();
  // Kept to tell afterwards whether the paragraph or the word count before the caret changed,
  // which decides the events sent below.
  const KxViewCaret old = caret_;
  switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      FillWindow(view::LayoutEngine::kForward, GetScrollPos(), 0);
      PlaceCaret(kPlaceFirstVisible);
      Invalidate(false);
      break;
    case SB_PAGEUP:
    case SB_PAGEDOWN:
      if (code == SB_PAGEUP ? PageUp() : PageDown()) Invalidate(false);
      SetScrollPos(caret_.parag, true, true);
      break;
    case SB_ENDSCROLL:
      // Leaves before the events and before lastScrollCode_ is written, so that field still holds
      // the code of the scroll that has just ended.
      return;
    default:
      break;
  }
  if (caret_.parag != old.parag) Notify(view::kViewParagChanged);
  if (old.parag >= 0 && WordsBefore(caret_) != WordsBefore(old)) Notify(view::kViewWordChanged);
  lastScrollCode_ = code;
}

// An edit drives the view: a list's text finds its paragraph, a number
// goes to that paragraph. The edit is the sender, or the window of the
// sending edit item.
void KxView::OnEditNotify(int event, LPARAM sender) {
  // The edit leads only while the view itself lacks the focus; changes made to it while the reader
  // is in the view are ignored.
  if (hasFocus_ || event != kEditChanged || ParagCount() == 0) return;
  toolkit::EditControl* edit = nullptr;
  int direction = 0;
  const auto senderWindow = reinterpret_cast<HWND>(sender);
  // The sender may be a window or an item, and only this test tells which. It has to come before
  // the casts, because dynamic_cast reads the object it is given.
  if (IsWindow(senderWindow)) {
    edit = dynamic_cast<toolkit::EditControl*>(senderWindow);
    if (edit) direction = edit->GetDirection();
  } else if (AttachedItem() && sender) {
    auto* editItem = dynamic_cast<KxTabEdit*>(reinterpret_cast<KxTabItem*>(sender));
    if (editItem) {
      edit = dynamic_cast<toolkit::EditControl*>(editItem->GetWindow());
      direction = editItem->InputKind();
    }
  }
  if (!edit) return;
  if (direction == kNumberEntry) {
    // Typed numbers count from 1, paragraphs from 0: 5 goes to paragraph 4, and both 0 and 1 go to
    // paragraph 0. With 10 paragraphs, 11 becomes 10, fails the test below, and the view stays
    // where it is.
    const int n = std::max(0, edit->GetInt() - 1);
    if (n < ParagCount()) GoTo(n, 0, false);
    return;
  }
  KxSuperList* list = GetSource()->GetList();
  if (!list) {
    foundation::DevReport("View Error : A text edit drives a view whose source has no list");
    return;
  }
  std::int32_t found = 0;
  if (list->Find(edit->GetTextAs(foundation::Language::Persian), found)) GoTo(found, 0, true);
}

// Reloading and measuring.

void KxView::Reload() {
  SetScrollRange(0, std::max(0, ParagCount() - 1), false);
  // A full window already shows all it has room for, so text added at the end needs no more than
  // the longer scroll range set above.
  if (Engine().IsWindowFull()) return;
  // The marks stay: they belong to the text, which only grew.
  selStart_.Reset();
  selEnd_.Reset();
  selectionActive_ = false;
  // Must precede the clamp below, whose upper bound would be -1 for an empty text; std::clamp is
  // undefined when the upper bound is less than the lower.
  if (ParagCount() == 0) return;
  FillWindow(view::LayoutEngine::kForward, std::clamp(GetScrollPos(), 0, ParagCount() - 1), 0);
  PlaceCaret(kPlaceFirstVisible);
  Invalidate(false);
  Notify(view::kViewParagChanged);
}

// Lays out every paragraph at the given width and adds up the line heights; width is rewritten
// only when the whole text fits on one line. Three lines of 20 with margins of 5 and 5 and a
// border of 1 give 1 + 60 + 10 + 2 = 73. The layout records are replaced on the way, so the window
// must be filled again before it is used.
bool KxView::CalcTextExtent(int& width, int& height, int maxHeight) {
  const int border = GetBorderStyle() == 0 ? 0 : GetBorderStyle() == 1 ? 1 : 2;
  const int bar = ownScrollBar_ ? kOwnBarWidth : 0;
  State().SetSize(width - bar, 200);
  Data().ClearLines();
  // The old indices referred to the records just freed. With a negative first line, Refresh skips
  // its refill instead of reading a missing record.
  Engine().SetVisibleLines(-2, -2);
  for (std::int32_t p = 0; p < ParagCount(); ++p) Engine().MeasureParagraph(p);
  int sum = 0;
  for (int i = 0; i < Data().GetLineCount(); ++i) sum += Data().GetLineInfo(i).height;
  height = 1 + sum + State().GetTopMargin() + State().GetBottomMargin() + 2 * border;
  if (Data().GetLineCount() == 1) {
    const KxLineInfo& line = Data().GetLineInfo(0);
    // The entry after the last character holds the x where the line ends, so the width shrinks to
    // the text plus its margins and the bar.
    width = bar + State().GetLeftMargin() + line.Entry(line.count).x + State().GetRightMargin();
  }
  return height <= maxHeight;
}

// The core's host.

void KxView::Refresh(bool erase) {
  if (!IsAlive()) return;
  const int first = Engine().GetFirstVisLine();
  // The index can be negative or stale when the records were cleared; then there is no place to
  // refill from, and the window is only invalidated.
  if (first >= 0 && first < Data().GetLineCount()) {
    const KxLineInfo& line = Data().GetLineInfo(first);
    FillWindow(view::LayoutEngine::kForward, line.parag, line.lineNo);
    EnsureCaretLine();
    PlaceCaret(kPlaceKeep);
  }
  Invalidate(erase);
}

void KxView::Repaint() {
  if (IsAlive()) Invalidate(false);
}

void KxView::SourceChanged(bool goToTop, bool reset) {
  if (reset) {
    selStart_.Reset();
    selEnd_.Reset();
    selectionActive_ = false;
  }
  const int count = ParagCount();
  SetScrollRange(0, std::max(0, count - 1), goToTop);
  if (goToTop) SetScrollPos(0, true, true);
  // The bar's range and position are set even without a window; filling, caret and event need one.
  if (!IsAlive()) return;
  if (count == 0) {
    Data().ClearLines();
    Engine().SetVisibleLines(-2, -2);
  } else {
    // The kept position may lie past the end of a shorter source: position 40 with 10 paragraphs
    // becomes 9.
    FillWindow(view::LayoutEngine::kForward, std::clamp(GetScrollPos(), 0, count - 1), 0);
  }
  PlaceCaret(kPlaceFirstVisible);
  Invalidate(false);
  Notify(view::kViewParagChanged);
}

// Messages.

LRESULT KxView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE:
      return OnCreate();
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_ERASEBKGND:
      return OnEraseBkgnd(reinterpret_cast<DC*>(wParam)) ? 1 : 0;
    case WM_GETDLGCODE:
      // Keeps the arrow keys for the view when it sits in a dialog, which would otherwise use them
      // to move between controls.
      return Window::WindowProc(msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus();
      return 0;
    case WM_SETCURSOR:
      return OnSetCursor() ? 1 : Window::WindowProc(msg, wParam, lParam);
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(at);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(at);
      return 0;
    case WM_LBUTTONDBLCLK:
      Notify(view::kViewDoubleClick);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(at);
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(at);
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_SCROLL_NOTIFY:
      OnScrollNotify(static_cast<int>(wParam), lParam);
      return 0;
    case WM_EDIT_NOTIFY:
      OnEditNotify(static_cast<int>(wParam), lParam);
      return 0;
    case WM_ITEM_ATTACH:
      return OnAttach(reinterpret_cast<KxTabView*>(lParam));
    case WM_ITEM_DETACH:
      return OnDetach(reinterpret_cast<KxTabView*>(lParam));
    case WM_DESTROY:
      KillTimer(kDragTimer);
      KillTimer(kSpareTimer);
      // The caret is shared between windows, so it is destroyed only if the text pane owns it now.
      if (GetCaretState().owner == &textWnd_) DestroyCaret();
      return Window::WindowProc(msg, wParam, lParam);
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

LRESULT KxView::OnCreate() {
  // Being disabled, the pane takes no mouse input or focus; presses over the text reach this
  // window instead. Returning -1 makes the creation of the view fail.
  if (!textWnd_.Create("", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, {0, 0, 10, 10}, this, kTextWindowId)) return -1;
  return 0;
}

LRESULT KxView::TextPane::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole text area
    case WM_PAINT: {
      PAINTSTRUCT ps;
      DC* dc = BeginPaint(ps);
      const RECT client = GetClientRect();
      KxParagraph* source = view_.GetSource();
      // A paint that arrives while an effect is running is drawn directly, so that it cannot start
      // a second effect inside the first.
      if (view_.transitionPaint_ && !view_.transitionRunning_ && source && source->GetParagCount() > 0) {
        // The new page is drawn off the screen and brought in by an effect.
        KxMemDc page(client.right, client.bottom);
        view_.PaintText(&page, client);
        KxTransition transition(client.right, client.bottom);
        transition.SetContexts(dc, &page);
        view_.transitionRunning_ = true;
        transition.RunRandom(1000, 100);
        view_.transitionRunning_ = false;
      } else {
        view_.PaintText(dc, client);
      }
      EndPaint(ps);
      return 0;
    }
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}
