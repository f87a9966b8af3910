/*
 * Draws frames, two-tone edges, a triangle and solid fills on a device context. An edge is two
 * nested frames, and a fill goes through the text call. The pen or background colour changed for
 * the drawing is put back afterwards.
 */
#include "foundation/kxdraw.h"

using platform::DC;
using platform::Pen;
using platform::RECT;

void KxDrawFrame(DC* dc, const RECT& r, KxColor first, KxColor second) {
  Pen old = dc->SelectPen({platform::PS_SOLID, 1, second});
  // Right edge down and bottom edge along in the second colour...
  dc->MoveTo(r.right, r.top);
  dc->LineTo(r.right, r.bottom);
  dc->LineTo(r.left, r.bottom);
  // ...then left edge up and top edge along in the first.
  dc->SelectPen({platform::PS_SOLID, 1, first});
  // Continues from the bottom left corner, where the previous line ended.
  dc->LineTo(r.left, r.top);
  dc->LineTo(r.right, r.top);
  dc->SelectPen(old);
}

void KxDrawFrameRect(DC* dc, RECT r, KxColor first, KxColor second) { KxDrawFrame(dc, r, first, second); }

namespace {
void DrawEdge(DC* dc, RECT& r, KxColor o1, KxColor o2, KxColor i1, KxColor i2) {
  // Frame lines lie on the right and bottom coordinates, so both step in to stay inside the
  // rectangle.
  r.right -= 1;
  r.bottom -= 1;
  KxDrawFrame(dc, r, o1, o2);
  KxDrawFrame(dc, r.Inflate(-1, -1), i1, i2);
}
}  // namespace

void KxDrawSunkenEdge(DC* dc, RECT& r) {
  DrawEdge(dc, r, foundation::kDarkGrey, foundation::kWhite, foundation::kBlack, foundation::kLightGrey);
}
void KxDrawRaisedEdge(DC* dc, RECT& r) {
  DrawEdge(dc, r, foundation::kLightGrey, foundation::kBlack, foundation::kWhite, foundation::kDarkGrey);
}

void KxDrawDownTriangle(DC* dc, int left, int top, int width, int height, KxColor color) {
  if (height <= 0) return;
  Pen old = dc->SelectPen({platform::PS_SOLID, 1, color});
  int x = left;
  double fraction = 0;
  // The inset per row: width 8 and height 4 give 1, so the rows are 8, 6, 4 and 2 wide and the
  // last, empty, is skipped.
  double step = width / 2.0 / height;
  for (int i = 0; i <= height; ++i) {
    int y = top + i;
    int x2 = x + width - 2 * (x - left);
    if (x2 > x) {
      dc->MoveTo(x, y);
      dc->LineTo(x2, y);
    }
    fraction += step;
    if (fraction >= 1) {
      fraction -= static_cast<int>(fraction);
      ++x;
    }
  }
  dc->SelectPen(old);
}

void KxFillSolidRect(DC* dc, const RECT& r, KxColor color) {
  platform::COLORREF old = dc->SetBkColor(color);
  // An empty string with the opaque flag paints just the rectangle, in the background colour.
  dc->ExtTextOut(r.left, r.top, platform::ETO_OPAQUE, &r, "");
  dc->SetBkColor(old);
}

void KxFillSolidBox(DC* dc, int left, int top, int right, int bottom, KxColor color) {
  KxFillSolidRect(dc, {left, top, right, bottom}, color);
}
