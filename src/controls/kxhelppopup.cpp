/*
 * Shows one help topic in a modal popup that fits itself to its text and tells through the dialog
 * result which topic link, if one, ended it. The constructor moves the caller's source to the
 * topic, OnInitDialog copies the screen and builds the scroll bar and the view, and Layout
 * measures, places and fills the view. Events of the view then come back through WindowProc and
 * either run Layout again or end the dialog. The screen copy is taken before Layout moves the
 * popup, because both painting steps draw from it.
 */
#include "controls/kxhelppopup.h"

#include <algorithm>

#include "controls/kxhelp.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "platform/sysmetrics.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

KxHelpPopup::KxHelpPopup(std::int32_t topic, KxHprTxtParag* source, KxHelp* parent, int x, int y, int lineHeight)
    : source_(source), x_(x), y_(y), parent_(parent), lineHeight_(lineHeight) {
  if (source_) source_->GoToTopic(topic, true);
  screen_ = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

KxHelpPopup::~KxHelpPopup() = default;

// The rectangle is provisional: Layout gives the popup its real place and size during
// OnInitDialog.
int KxHelpPopup::Run() { return DoModal(parent_, {0, 0, 10, 10}, WS_POPUP); }

// The 8 extra pixels of width hold the 6 of the shadow and leave the view 2 more than the measured
// text. With x 100, y 200, lineHeight 20, w 300, h 150 on a wide screen, left is -50 and top 230,
// so the box moves to left 10, right 318. The right and bottom checks come last and win when a box
// fits neither way.
RECT KxHelpPopup::Place(int x, int y, int lineHeight, int w, int h, SIZE screen) {
  RECT r;
  r.left = x - w / 2;
  r.top = y + static_cast<int>(1.5 * lineHeight);
  r.right = r.left + w + 8;
  r.bottom = r.top + h + kShadow;
  if (r.left <= 0) {
    r.left = kScreenMargin;
    r.right = w + 8 + kScreenMargin;
  }
  if (r.right >= screen.cx) {
    r.right = screen.cx - kScreenMargin;
    r.left = r.right - w - 8;
  }
  if (r.top <= 0) {
    r.top = kScreenMargin;
    r.bottom = h + kShadow + kScreenMargin;
  }
  if (r.bottom >= screen.cy) {
    r.bottom = screen.cy - kScreenMargin;
    r.top = r.bottom - h - kShadow;
  }
  return r;
}

bool KxHelpPopup::OnInitDialog() {
  // What lies behind the popup, for its shadow.
  snapshot_ = DC::CreateCompatible();
  snapshot_->SelectBitmap(Bitmap::Create(std::max(1, screen_.cx), std::max(1, screen_.cy)));
  if (auto screenDc = Screen::Get().GetDC())
    snapshot_->BitBlt(0, 0, screen_.cx, screen_.cy, screenDc.get(), 0, 0, SRCCOPY);
  SetCursor(LoadCursor(IDC_ARROW));
  bar_ = std::make_unique<KxScrollBar>(0, 100, 10);
  // The view takes the bar's pointer when it is built, so the bar comes first. It starts disabled
  // and at negative coordinates, outside the popup's client area.
  bar_->Create(SBS_VERT | WS_DISABLED, {-50, -50, -100, -100}, this, kBarId);
  view_ = std::make_unique<KxHyperText>(source_, bar_.get());
  view_->AddInform(this, 0xFFFF);
  // Runs before Layout so that what it sets on the view is in place when the text is measured.
  if (parent_) parent_->SetPopupStyle(*view_);
  Layout();
  return false;
}

// The widening ends when the text is wide enough for its height, when the
// laid-out width stops growing (a single line keeps its own width whatever
// it is offered), or near the screen's width.
void KxHelpPopup::Layout() {
  view_->EnableSelection(false);
  view_->EnableCaret(false);
  view_->SetVertMargins(1, 1);
  tried_.clear();
  int w = kStartWidth, h = 0, laid = -1;
  for (;;) {
    tried_.push_back(w);
    int width = w;
    view_->CalcTextExtent(width, h, kMaxHeight);
    w = width;
    // Here w is the width the text really took, not the one offered. A text of 300 x 400 fails the
    // first test (3000 against 4400) and is tried at 350; at 400 x 300 it passes (4000 against
    // 3300). The start value -1 keeps the first pass from counting as no growth.
    if (w * 10 > h * 11 || w + 100 >= screen_.cx || w <= laid) break;
    laid = w;
    w += kWidthStep;
  }
  // A text taller than the screen scrolls inside a popup that fits.
  h = std::min(h, screen_.cy - 2 * kScreenMargin - kShadow);
  textWidth_ = w;
  textHeight_ = h;
  const RECT r = Place(x_, y_, lineHeight_, w, h, screen_);
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  const RECT client = GetClientRect();
  const RECT inside{0, 0, client.right - kShadow, client.bottom - kShadow};
  // After a popup link the view's window already exists and is only moved; it is created on the
  // first layout.
  if (view_->IsAlive())
    view_->MoveWindow(inside.left, inside.top, inside.Width(), inside.Height(), true);
  else
    view_->Create(inside, this, kViewId);
  // The pointer is the same after a popup link, but the source's current lines have changed, so it
  // is handed over again.
  view_->SetSource(source_, true, true);
  Invalidate(true);
  // With the capture the view also hears clicks outside the popup, which is how they can close it.
  view_->SetCapture();
}

void KxHelpPopup::OnHyperTextEvent(int event) {
  switch (event) {
    case KxHyperText::kTopicLink:
      linkFlag_ = true;
      EndDialog(view_->GetCurTopic());
      break;
    case KxHyperText::kPopupLink:
      // The popup shows the new topic in its own place and size; the view
      // stays, so the release of this click still reaches it.
      linkFlag_ = true;
      // These moves are not recorded in the history, unlike the constructor's. If the topic is
      // unknown the popup keeps what it shows.
      if (source_ && source_->GoToTopic(view_->GetPopupTopic(), false)) Layout();
      break;
    case KxHyperText::kRelease:
      // The flag marks this release as the tail of a link click, so it is used up here instead of
      // closing the popup.
      if (linkFlag_)
        linkFlag_ = false;
      else
        EndDialog(-1);
      break;
    case KxHyperText::kLinkEnter:
      ReleaseCapture();
      break;
    case KxHyperText::kLinkLeave:
      view_->SetCapture();
      break;
    default:
      break;
  }
  SetCursor(LoadCursor(IDC_ARROW));
}

// The client origin in screen coordinates picks the matching part of the copy. The pattern laid
// here is the input of PaintShadow, so erasing has to come first.
void KxHelpPopup::EraseBackground(DC* dc) {
  const RECT client = GetClientRect();
  POINT origin{0, 0};
  ClientToScreen(origin);
  if (snapshot_) dc->BitBlt(0, 0, client.Width(), client.Height(), snapshot_.get(), origin.x, origin.y, SRCCOPY);
  dc->FillRect({kShadow, kShadow, client.right, client.bottom}, Brush::Halftone());
}

void KxHelpPopup::PaintShadow() {
  PaintWith(*this, [this](DC* dc) {
    if (!snapshot_) return;
    const RECT client = GetClientRect();
    POINT origin{0, 0};
    ClientToScreen(origin);
    // SRCERASE keeps a screen pixel where the pattern is black and turns it black where the
    // pattern is white, which gives the dimmed look.
    dc->BitBlt(kShadow, kShadow, client.Width() - kShadow, client.Height() - kShadow, snapshot_.get(),
               origin.x + kShadow, origin.y + kShadow, SRCERASE);
  });
}

LRESULT KxHelpPopup::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_HYPERTEXT_NOTIFY:
      OnHyperTextEvent(static_cast<int>(wParam));
      return 1;
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<DC*>(wParam));
      return 1;
    case WM_PAINT:
      PaintShadow();
      return 0;
    case WM_DESTROY: {
      // The base class goes first, then windows still alive are destroyed. The view and bar
      // objects themselves stay until the destructor.
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      if (view_ && view_->IsAlive()) view_->DestroyWindow();
      if (bar_ && bar_->IsAlive()) bar_->DestroyWindow();
      return r;
    }
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}
