/*
 * Places, fills and serves the parts of a drop-down popup. The two inner rectangles share the same
 * row rounding, so list and bar end at the same height, and ForwardPopupMouse uses such rectangles
 * to choose the window and shift the point. The functions keep no state between calls.
 */
#include "controls/popupparts.h"

#include "controls/kxlistbox.h"
#include "foundation/kxdraw.h"
#include "foundation/kxplacement.h"
#include "platform/sysmetrics.h"
#include "toolkit/kximgscrollbar.h"
#include "toolkit/kxscrollbar.h"

using namespace platform;

namespace controls {

namespace {

constexpr int kImageButtonSize = 11;
constexpr int kColumnWidth = 100;
constexpr int kLeftAligned = 1;

}  // namespace

namespace {

// A height of 100 with rows of 18 gives 90. A row height of 0 returns the height unchanged and
// avoids dividing by zero.
int WholeRows(int height, int rowHeight) { return rowHeight > 0 ? height - height % rowHeight : height; }

}  // namespace

RECT PopupListRect(int width, int border, int listHeight, int rowHeight, int barWidth) {
  return {border, border, width - barWidth - border, WholeRows(listHeight, rowHeight) + border};
}

RECT PopupBarRect(int width, int border, int listHeight, int rowHeight, int barWidth) {
  // Starts one past the list's right edge: with width 200, border 1 and bar 16, the list ends at
  // 183 and the bar runs from 184 to 199.
  return {width - barWidth - border + 1, border, width - border, WholeRows(listHeight, rowHeight) + border};
}

bool IsUnsetRect(const RECT& r) { return r == RECT{-1, -1, -1, -1}; }

RECT PopupScreenRect(const RECT& owner, const RECT& configured, bool absolute, int height) {
  RECT r{owner.left, owner.bottom, owner.right, owner.bottom + height};
  // With the owner's left at 50 and bottom at 120, a relative {0, 2, 100, 80} becomes {50, 122,
  // 150, 200}. A configured rectangle replaces `height` as well.
  if (!IsUnsetRect(configured)) r = absolute ? configured : configured.Offset(owner.left, owner.bottom);
  return KxKeepRectOnScreen(r);
}

std::unique_ptr<KxSuperScrollBar> MakePopupScrollBar(KxImage* track, KxImage* thumb) {
  if (track) return std::make_unique<KxImgScrollBar>(kImageButtonSize, track, thumb, false, 0, 100, 10);
  return std::make_unique<KxScrollBar>(0, 100, 10);
}

void AddPopupNumberColumn(KxListBox& list, int fontNumber, foundation::Language fontLanguage, KxColor background,
                          KxColor text) {
  const KxListBox::ColumnColours colors =
      KxListBox::PlainColumnColours(background, text, KxColor(15, 95, 15), foundation::kWhite, foundation::kWhite);
  list.AddColumn(kLeftAligned, kColumnWidth, fontNumber, fontLanguage, colors.colours, -1);
}

bool ForwardPopupMouse(UINT msg, WPARAM wParam, POINT p, const RECT& listRect, Window* list, const RECT& barRect,
                       Window* bar) {
  Window* target = nullptr;
  RECT area{};
  if (listRect.Contains(p)) {
    target = list;
    area = listRect;
  } else if (barRect.Contains(p)) {
    target = bar;
    area = barRect;
  }
  // A part that is missing or no longer alive also gives false, so the caller can treat the
  // message as not handled.
  if (!target || !target->IsAlive()) return false;
  // A point at (30, 40) over a part whose corner is (10, 5) arrives as (20, 35).
  target->SendMessage(msg, wParam, MAKELPARAM(p.x - area.left, p.y - area.top));
  return true;
}

void DrawPopupFrame(DC* dc, const RECT& client, int frameStyle, KxImage* image) {
  if (image) {
    image->Draw(dc, 0, 0);
    return;
  }
  RECT r = client;
  r.right -= 1;
  r.bottom -= 1;
  if (frameStyle == 1) KxDrawFrame(dc, r, foundation::kBlack, foundation::kBlack);
  if (frameStyle == 2) KxDrawSunkenEdge(dc, r);
}

}  // namespace controls
