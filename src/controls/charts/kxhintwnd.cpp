/*
 * Shows a one-line hint in a child window that draws at once instead of waiting for a paint
 * message. ShowHint converts and measures the text, places the box, moves the window there and
 * draws it, while WindowProc passes mouse moves on to the parent.
 */
#include "controls/charts/kxhintwnd.h"

#include "controls/charts/chartlabels.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

KxHintWnd::KxHintWnd(int fontNumber, KxColor text, KxColor background, foundation::Language language, HCURSOR cursor)
    : language_(language), text_(text), background_(background), cursor_(cursor) {
  toolkit::Services::Get().LoadFont(fontNumber, language, font_);
}

bool KxHintWnd::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  // A second call keeps the existing window and ignores the new arguments.
  if (IsAlive()) return true;
  return Window::Create("", "ChartHintWnd", (style & ~WS_TABSTOP) | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void KxHintWnd::ShowHint(int x, int y, const std::string& text, const RECT& area, int margin) {
  if (cursor_) platform::SetCursor(cursor_);
  shown_ = controls::ChartDisplayText(text, language_);
  const RECT extent = toolkit::TextExtent(shown_, font_, language_);
  // The two extra pixels are the frame; the text starts at (1, 1) inside it.
  const int w = extent.Width() + 2, h = extent.Height() + 2;
  RECT box{};
  // With the area's right edge at 300, margin 2, x 280 and width 60, 340 is past 298, so the box
  // spans 220 to 280.
  if (x + w < area.right - margin)
    box.left = x, box.right = x + w;
  else
    box.left = x - w, box.right = x;
  // A box with no room on either side of the pointer starts at the area's
  // left edge, so that the start of its text shows.
  if (box.left < area.left + margin) box = {area.left + margin, 0, area.left + margin + w, 0};
  if (y > area.bottom - margin)
    box.top = y - h, box.bottom = y;
  else if (y - h < area.top + margin)
    box.top = area.top + margin, box.bottom = area.top + margin + h;
  else
    box.top = y - h, box.bottom = y;
  // Stored before the window check, so Box() and Shown() answer without a window too.
  box_ = box;
  if (!IsAlive()) return;
  MoveWindow(box.left, box.top, box.Width(), box.Height(), false);
  std::unique_ptr<DC> dc = GetDC();
  const Pen oldPen = dc->SelectPen(Pen{PS_SOLID, 1, text_});
  const Brush oldBrush = dc->SelectBrush(Brush::Solid(background_));
  dc->Rectangle(0, 0, box.Width(), box.Height());
  dc->SelectBrush(oldBrush);
  dc->SelectPen(oldPen);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(text_);
  toolkit::TextOut(dc.get(), 1, 1, shown_, font_, language_);
}

LRESULT KxHintWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MOUSEMOVE) {
    if (Window* parent = GetParent()) {
      const RECT mine = GetWindowRect(), theirs = parent->GetWindowRect();
      // Goes through screen coordinates: a hint at (220, 100) over a parent at (200, 80) turns (5,
      // 6) into (25, 26).
      const int x = GET_X_LPARAM(lParam) + mine.left - theirs.left;
      const int y = GET_Y_LPARAM(lParam) + mine.top - theirs.top;
      parent->SendMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(x, y));
    }
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_PAINT) {
    // Beginning and ending the paint marks the window valid; otherwise Windows would keep sending
    // WM_PAINT.
    PAINTSTRUCT ps;
    BeginPaint(ps);
    EndPaint(ps);
    return 0;
  }
  return Window::WindowProc(msg, wParam, lParam);
}
