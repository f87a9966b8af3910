/*
 * Moves a window by means of a dotted outline: a press inside the handle records the window's
 * screen rectangle, mouse moves shift it by the distance travelled, and the release hands it to
 * the window. Drawing is inversion, so erasing means drawing the same rectangle again; outline_
 * must therefore match what is on the screen between events. Moves and releases outside a drag do
 * nothing.
 */
#include "shell/kxdragframe.h"

#include "platform/focus.h"
#include "platform/screen.h"

using namespace platform;

namespace {

bool Odd(int v) { return v % 2 != 0; }

// The mask keeps the 24 colour bits: 0x0000FF becomes 0xFFFF00, and the next inversion turns it
// back.
void Invert(DC& dc, int x, int y) { dc.SetPixel(x, y, ~dc.GetPixel(x, y) & 0xFFFFFF); }

void DrawOnScreen(const RECT& r) {
  if (auto dc = Screen::Get().GetDC()) KxDragFrame::DrawOutline(*dc, r);
}

}  // namespace

KxDragFrame::KxDragFrame(Dialog* owner, int left, int top, int right, int bottom)
    : handle_{left, top, right, bottom}, owner_(owner) {}

void KxDragFrame::SetRect(int left, int top, int right, int bottom) { handle_ = {left, top, right, bottom}; }

void KxDragFrame::RelayEvent(const MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEMOVE:
      OnMouseMove(msg.pt);
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(msg.pt);
      break;
    case WM_LBUTTONUP:
      OnLButtonUp();
      break;
    default:
      break;
  }
}

void KxDragFrame::DrawOutline(DC& dc, const RECT& r) {
  for (int x = r.left; x < r.right; ++x)
    if (Odd(x)) Invert(dc, x, r.top);
  for (int y = r.top; y < r.bottom; ++y)
    if (Odd(y)) Invert(dc, r.right - 1, y);
  // Starts one row down: the top edge has dealt with this corner, and a second inversion would
  // undo it.
  for (int y = r.top + 1; y < r.bottom; ++y)
    if (Odd(y)) Invert(dc, r.left, y);
  for (int x = r.left; x < r.right; ++x)
    if (Odd(x)) Invert(dc, x, r.bottom - 1);
}

void KxDragFrame::OnLButtonDown(POINT screen) {
  if (!owner_ || !owner_->IsAlive()) return;
  POINT client = screen;
  owner_->ScreenToClient(client);
  if (client.x < handle_.left || client.x >= handle_.right || client.y < handle_.top || client.y >= handle_.bottom)
    return;
  dragging_ = true;
  outline_ = owner_->GetWindowRect();
  last_ = screen;
  DrawOnScreen(outline_);
  owner_->SetCapture();
}

void KxDragFrame::OnMouseMove(POINT screen) {
  if (!dragging_) return;
  DrawOnScreen(outline_);
  outline_ = outline_.Offset(screen.x - last_.x, screen.y - last_.y);
  DrawOnScreen(outline_);
  last_ = screen;
}

void KxDragFrame::OnLButtonUp() {
  if (!dragging_) return;
  dragging_ = false;
  // Erased before the move: inverting again after the window has repainted there would leave dots
  // behind.
  DrawOnScreen(outline_);
  if (owner_ && owner_->IsAlive())
    owner_->MoveWindow(outline_.left, outline_.top, outline_.Width(), outline_.Height(), true);
  ReleaseCapture();
}
