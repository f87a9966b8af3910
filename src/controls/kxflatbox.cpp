/*
 * Shows the first entries of a string list in a grid and lets the mouse or the keys move a current
 * entry through it. Layout computes cell sizes and the entry count when the window is created or
 * resized, and painting, hit testing and selection all work from those numbers. Mouse and key
 * input ends in SetCurSel, which redraws the two cells concerned and tells the listeners. The
 * count is read from the list in Layout alone, so a list that changes later needs another Layout.
 */
#include "controls/kxflatbox.h"

#include <algorithm>

#include "controls/kxcontrolmessages.h"
#include "foundation/kxdraw.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kxplacement.h"
#include "foundation/kxsuperlist.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "toolkit/kxscrollbar.h"
#include "toolkit/textout.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

// Both grid dimensions are raised to at least 1, because Layout divides by them and the entry
// arithmetic takes remainders by cellsPerColumn_.
KxFlatBox::KxFlatBox(KxSuperList* source, int fontNumber, int cellsPerColumn, int columns, bool rightToLeft,
                     KxSuperScrollBar* scrollBar, KxImage* background, foundation::Language fontLanguage)
    : rightToLeft_(rightToLeft),
      backImage_(background),
      language_(fontLanguage),
      source_(source),
      scrollBar_(scrollBar),
      columns_(std::max(1, columns)),
      cellsPerColumn_(std::max(1, cellsPerColumn)) {
  // Arabic shares the Persian font here; language_ itself keeps the real language for drawing.
  if (KxFontManager* fonts = toolkit::Services::Get().fonts)
    fonts->GetFont(
        fontNumber, font_, foundation::FontLock::Yes,
        language_ == foundation::Language::English ? foundation::Language::English : foundation::Language::Persian);
  if (!scrollBar_) {
    scrollBar_ = new KxScrollBar(0, 100, 10);
    ownsScrollBar_ = true;
  }
  scrollBar_->AddPartner(this);
}

// Only a bar made by the constructor is destroyed; one passed in stays with its owner. The cast is
// needed to reach DestroyWindow through the window side of the bar, and it must run before the
// delete.
KxFlatBox::~KxFlatBox() {
  if (ownsScrollBar_) {
    if (auto* bar = dynamic_cast<Window*>(scrollBar_)) bar->DestroyWindow();
    delete scrollBar_;
  }
}

bool KxFlatBox::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return Window::Create("", "KxFlatBox", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

// Stores the colours without repainting, so they show at the next paint.
void KxFlatBox::SetColors(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst,
                          KxColor frameSecond) {
  background_ = background;
  text_ = text;
  highlight_ = highlight;
  frameFirst_ = frameFirst;
  frameSecond_ = frameSecond;
}

int KxFlatBox::AddInform(Window* window, std::uint16_t mask) {
  listeners_.AddWindow(window, mask);
  return 1;
}

// Passes the box's own address along, so that a listener with several boxes can tell which one
// spoke.
void KxFlatBox::Inform(int event) {
  listeners_.Notify(WM_FLATBOX_NOTIFY, event, reinterpret_cast<LPARAM>(this), toolkit::InformList::Select::MaskMatches);
}

void KxFlatBox::Layout() {
  const RECT client = GetClientRect();
  // Whole-number division: a client 200 wide with 3 columns gives cells of 66 and leaves 2 pixels
  // uncovered.
  cellWidth_ = client.Width() / columns_;
  cellHeight_ = client.Height() / cellsPerColumn_;
  // Entries beyond the grid's capacity are left out, as there is no scrolling to reach them.
  count_ = std::min(source_ ? source_->GetCount() : 0, columns_ * cellsPerColumn_);
  scrollBar_->SetRange(0, 0, true);
  scrollBar_->Show(SW_HIDE);
  // The current entry returns to 0 without a kChanged event, so a resize loses the selection
  // silently.
  current_ = column_ = place_ = first_ = 0;
  scrollBar_->SetPos(0, false, false);
}

// Works for any cell of the grid, filled or not. With 4 columns of 4 cells, each 50 x 20, entry 6
// is column 1, place 2: its rectangle is {50, 40, 99, 59} from the left, and starts at 150 - 50 =
// 100 in right-to-left mode.
RECT KxFlatBox::GetItemRect(int entry) const {
  if (entry < 0 || entry >= columns_ * cellsPerColumn_) return {};
  const int column = entry / cellsPerColumn_, place = entry % cellsPerColumn_;
  const int left = rightToLeft_ ? (columns_ - 1) * cellWidth_ - column * cellWidth_ : column * cellWidth_;
  const int top = place * cellHeight_;
  return {left, top, left + cellWidth_ - 1, top + cellHeight_ - 1};
}

// Looks at filled cells only, so empty cells and the uncovered edge give -1.
int KxFlatBox::HitTest(POINT p) const {
  for (int entry = 0; entry < count_; ++entry) {
    const RECT r = GetItemRect(entry);
    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return entry;
  }
  return -1;
}

void KxFlatBox::DrawEntry(DC* dc, int entry, bool current) {
  const RECT cell = GetItemRect(entry);
  // The cell includes its right and bottom pixels, so one is added to each for the fill.
  dc->FillSolidRect({cell.left, cell.top, cell.right + 1, cell.bottom + 1}, background_);
  std::string text(source_ ? source_->GetItemText(entry) : std::string_view());
  // Persian and Arabic entries are kept in reading order and drawn from the left.
  if (language_ != foundation::Language::English) std::reverse(text.begin(), text.end());
  text = toolkit::FitDrawn(text, cell.Width(), font_, language_);
  const RECT at = KxCenterRectInRect(cell, toolkit::TextExtent(text, font_, language_));
  const int x = at.left, y = at.top;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(current ? highlight_ : text_);
  toolkit::TextOut(dc, x, y, text, font_, language_);
  KxDrawFrame(dc, cell, frameFirst_, frameSecond_);
}

// Refuses -1, which lets the mouse handlers pass HitTest's result straight in: off the entries,
// the current one stays. current_, column_ and place_ must change together, since GetCurSel
// computes its answer from the last two. Without a live window only the state changes and the
// listeners are told.
int KxFlatBox::SetCurSel(int entry) {
  if (entry == current_) return entry;
  if (entry < 0 || entry >= count_) return -1;
  const int previous = current_;
  current_ = entry;
  column_ = entry / cellsPerColumn_;
  place_ = entry % cellsPerColumn_;
  if (IsAlive()) {
    auto dc = GetDC();
    if (previous >= 0 && previous < count_) DrawEntry(dc.get(), previous, false);
    DrawEntry(dc.get(), entry, true);
  }
  // Comes last, when the state is complete, because a listener may read the selection or even
  // destroy the box.
  Inform(kChanged);
  return previous;
}

void KxFlatBox::SetCurCell(int column, int place) {
  column = std::clamp(column, 0, columns_ - 1);
  place = std::clamp(place, 0, cellsPerColumn_ - 1);
  // A cell past the last entry falls back to that entry: with 10 entries, 4 to a column, cell (2,
  // 3) would be 11 and becomes 9.
  SetCurSel(std::min(column * cellsPerColumn_ + place, count_ - 1));
}

void KxFlatBox::OnKey(int key) {
  // Cells run from the right in this mode, so the two keys are swapped to keep each moving in its
  // own direction on the screen.
  if (rightToLeft_ && key == VK_LEFT)
    key = VK_RIGHT;
  else if (rightToLeft_ && key == VK_RIGHT)
    key = VK_LEFT;
  switch (key) {
    case VK_END:
      SetCurSel(count_ - 1);
      break;
    case VK_HOME:
      SetCurSel(0);
      break;
    case VK_LEFT:
      // Wraps within the same row; SetCurCell then corrects a target cell that holds no entry.
      SetCurCell(column_ == 0 ? columns_ - 1 : column_ - 1, place_);
      break;
    case VK_RIGHT:
      SetCurCell(column_ == columns_ - 1 ? 0 : column_ + 1, place_);
      break;
    case VK_UP:
      SetCurCell(column_, place_ == 0 ? cellsPerColumn_ - 1 : place_ - 1);
      break;
    case VK_DOWN:
      SetCurCell(column_, place_ == cellsPerColumn_ - 1 ? 0 : place_ + 1);
      break;
    default:
      break;
  }
}

LRESULT KxFlatBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE:
      // The own bar becomes a child of the parent, placed outside its visible area, and must exist
      // before Layout hides it.
      if (ownsScrollBar_) scrollBar_->Create(0, {-20, -20, 10, 10}, GetParent(), 6000);
      Layout();
      return 0;
    case WM_ERASEBKGND: {
      DC* dc = reinterpret_cast<DC*>(wParam);
      if (backImage_)
        backImage_->Draw(dc, 0, 0);
      else
        dc->FillSolidRect(GetClientRect(), background_);
      return 1;
    }
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) {
        for (int entry = 0; entry < count_; ++entry) DrawEntry(dc, entry, entry == current_);
      });
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog to hand over the arrow keys instead of moving the focus with them.
      return DefWindowProc(msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      OnKey(static_cast<int>(wParam));
      return 0;
    case WM_LBUTTONDOWN: {
      // SetCurSel may tell a listener that destroys this box, so the second event goes out only if
      // the box still exists.
      const WindowRef self(this);
      SetCurSel(HitTest(p));
      if (self.Get()) Inform(kPressed);
      return 0;
    }
    case WM_LBUTTONUP: {
      const WindowRef self(this);
      SetCurSel(HitTest(p));
      if (self.Get()) Inform(kChosen);
      return 0;
    }
    case WM_MOUSEMOVE:
      // Moves within one cell cost little, as SetCurSel returns at once for the current entry.
      SetCurSel(HitTest(p));
      return 0;
    case WM_SIZE:
      Layout();
      Invalidate(true);
      return 0;
    case WM_SCROLL_NOTIFY:
      return 0;
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
