/*
 * Runs a modal colour picker with a grid of ready colours, a swatch and one slider each for red,
 * green and blue. colour_ holds the value being edited. A click or an arrow key goes through
 * Choose, which sets it from a cell and moves the sliders to match; a slider goes through Mix,
 * which sets it from all three positions. Both keep basic_ at the matching cell, or -1 for none,
 * and ask for a repaint, in which Paint draws everything but the sliders.
 */
#include "platform/colordialog.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "platform/brush.h"
#include "platform/dc.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "platform/standardctls.h"

namespace platform {

namespace {

constexpr COLORREF kFace = RGB(212, 208, 200), kShadow = RGB(128, 128, 128), kInk = RGB(0, 0, 0);
constexpr int kCellWidth = 24, kCellHeight = 18, kGap = 4, kLeft = 10, kTop = 10;

// The eight hues at full strength: red, orange, yellow, green, cyan, blue,
// violet, magenta.
constexpr int kHue[ColorDialog::kColumns][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 192, 0},
                                                {0, 224, 224}, {0, 64, 255},  {128, 0, 255}, {255, 0, 192}};

// Integer division rounds down: a channel of 128 gives 223, 191, 128, 85 and 42 for rows 0 to 4.
int Mixed(int channel, int row) {
  // Rows 0 and 1 lighten towards white, row 2 is the hue, rows 3 and 4
  // darken towards black.
  switch (row) {
    case 0:
      return channel + (255 - channel) * 3 / 4;
    case 1:
      return channel + (255 - channel) / 2;
    case 2:
      return channel;
    case 3:
      return channel * 2 / 3;
    default:
      return channel / 3;
  }
}

// The right and bottom edges lie outside, so rectangles that share an edge do not both claim a
// point on it.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void Frame(DC& dc, const RECT& r, COLORREF c) { dc.FrameRect(r, Brush::Solid(c)); }

}  // namespace

COLORREF ColorDialog::BasicColor(int index) {
  if (index < 0 || index >= kBasicCount) return RGB(0, 0, 0);
  const int row = index / kColumns, column = index % kColumns;
  if (row == 5) {
    // Greys run from black in the first column to white in the last: with eight columns, column 3
    // gives 3 * 255 / 7 = 109.
    const int grey = column * 255 / (kColumns - 1);
    return RGB(grey, grey, grey);
  }
  const int* hue = kHue[column];
  return RGB(Mixed(hue[0], row), Mixed(hue[1], row), Mixed(hue[2], row));
}

// With eight columns, index 10 is row 1, column 2, so its cell starts at 10 + 2 * 28 = 66 across
// and 10 + 22 = 32 down. Paint and OnClick both use it, which keeps the drawn cells and the
// clickable ones the same.
RECT ColorDialog::CellRect(int index) {
  const int row = index / kColumns, column = index % kColumns;
  const int left = kLeft + column * (kCellWidth + kGap), top = kTop + row * (kCellHeight + kGap);
  return {left, top, left + kCellWidth, top + kCellHeight};
}

RECT ColorDialog::SwatchRect() { return {240, kTop, 290, 138}; }
// A word needs more room than the letter the dialog writes by itself.
RECT ColorDialog::TrackRect(int channel, bool rightToLeft) {
  return {rightToLeft ? kLeft : 30, 148 + 24 * channel, rightToLeft ? 246 : 290, 168 + 24 * channel};
}
// The name stands where reading starts: left of the track normally, right of it in a right-to-left
// layout. Changes here have to keep clear of TrackRect, which leaves this room free.
RECT ColorDialog::NameRect(int channel, bool rightToLeft) {
  return {rightToLeft ? 250 : kLeft, 148 + 24 * channel, rightToLeft ? 290 : 30, 168 + 24 * channel};
}
// OK and Cancel swap sides with the reading direction, OK coming first in either.
RECT ColorDialog::OkRect(bool rightToLeft) { return rightToLeft ? RECT{220, 230, 290, 255} : RECT{130, 230, 200, 255}; }
RECT ColorDialog::CancelRect(bool rightToLeft) {
  return rightToLeft ? RECT{130, 230, 210, 255} : RECT{210, 230, 290, 255};
}

// Only the low 24 bits are kept, so that the comparison with BasicColor can match. Words without a
// draw function count as none, which lets Paint test words_ alone. The pointer is kept, so the
// words must outlive the dialog.
ColorDialog::ColorDialog(COLORREF initial, const ColorDialogWords* words)
    : colour_(initial & 0xFFFFFF), words_(words && words->draw ? words : nullptr) {
  for (int i = 0; i < kBasicCount; ++i)
    if (BasicColor(i) == colour_) basic_ = i;
}

ColorDialog::~ColorDialog() {
  // Done here because virtual calls no longer reach this class once the base destructor runs.
  if (IsAlive()) DestroyWindow();
}

int ColorDialog::Run(Window* owner) {
  const SIZE screen = Screen::Get().Size();
  // The two sums differ by twice the size, so halving keeps it whole even on an odd screen: 801
  // and a width of 300 give 250 and 550.
  const RECT place{(screen.cx - kWidth) / 2, (screen.cy - kHeight) / 2, (screen.cx + kWidth) / 2,
                   (screen.cy + kHeight) / 2};
  return DoModal(owner, place, WS_POPUP);
}

bool ColorDialog::OnInitDialog() {
  const int values[3] = {GetRValue(colour_), GetGValue(colour_), GetBValue(colour_)};
  for (int c = 0; c < 3; ++c) {
    auto& track = tracks_[static_cast<std::size_t>(c)];
    track = std::make_unique<TrackBarCtl>();
    track->CreateControl(WS_TABSTOP, TrackRect(c, RightToLeft()), this, kRedId + c);
    track->SetRange(0, 255);
    track->SetPos(values[c]);
  }
  // The grid has no window of its own, so focus on the dialog itself is what PreTranslateMessage
  // takes for being in the grid. Returning false follows the Windows rule for a dialog that has
  // set the focus itself.
  SetFocus();
  return false;
}

void ColorDialog::Choose(int basic) {
  basic_ = std::clamp(basic, 0, kBasicCount - 1);
  colour_ = BasicColor(basic_);
  const int values[3] = {GetRValue(colour_), GetGValue(colour_), GetBValue(colour_)};
  // The tests allow for tracks that OnInitDialog has not made yet.
  for (int c = 0; c < 3; ++c)
    if (tracks_[static_cast<std::size_t>(c)]) tracks_[static_cast<std::size_t>(c)]->SetPos(values[c]);
  Invalidate(false);
}

void ColorDialog::Mix() {
  int values[3] = {};
  for (int c = 0; c < 3; ++c)
    values[c] = tracks_[static_cast<std::size_t>(c)] ? tracks_[static_cast<std::size_t>(c)]->GetPos() : 0;
  colour_ = RGB(values[0], values[1], values[2]);
  // Cleared first, so that a mixed colour found in no cell leaves none marked; mixing a cell's
  // exact colour marks it again.
  basic_ = -1;
  for (int i = 0; i < kBasicCount; ++i)
    if (BasicColor(i) == colour_) basic_ = i;
  Invalidate(false);
}

void ColorDialog::Paint(DC& dc) {
  const RECT client = GetClientRect();
  // The whole area is filled because WM_ERASEBKGND leaves it alone; this also wipes the mark
  // around the cell chosen before.
  dc.FillSolidRect(client, kFace);
  Frame(dc, client, kShadow);
  for (int i = 0; i < kBasicCount; ++i) {
    const RECT r = CellRect(i);
    dc.FillSolidRect(r, BasicColor(i));
    Frame(dc, r, kShadow);
    // The mark lies 2 outside the cell, half of kGap, so it stays clear of the neighbouring cells.
    if (i == basic_) Frame(dc, {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}, kInk);
  }
  const RECT swatch = SwatchRect();
  dc.FillSolidRect(swatch, colour_);
  Frame(dc, swatch, kInk);
  dc.SelectFont(ControlFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kInk);
  const bool rtl = RightToLeft();
  using Words = ColorDialogWords;
  // Words::kRed + c needs the words for red, green and blue to follow one another in the order of
  // the tracks.
  for (int c = 0; c < 3; ++c) {
    if (words_)
      words_->draw(dc, NameRect(c, rtl), Words::kRed + c);
    else
      dc.TextOut(kLeft, TrackRect(c).top + 3, std::string(1, "RGB"[c]));
  }
  for (const auto& [r, word, text] :
       {std::tuple{OkRect(rtl), Words::kOk, "OK"}, std::tuple{CancelRect(rtl), Words::kCancel, "Cancel"}}) {
    dc.FillSolidRect(r, kFace);
    Frame(dc, r, kShadow);
    if (words_) {
      words_->draw(dc, r, word);
      continue;
    }
    const SIZE extent = dc.GetTextExtent(text);
    dc.TextOut(r.left + (r.Width() - extent.cx) / 2, r.top + (r.Height() - extent.cy) / 2, text);
  }
}

void ColorDialog::OnClick(POINT p) {
  for (int i = 0; i < kBasicCount; ++i)
    if (Inside(CellRect(i), p)) {
      Choose(i);
      return;
    }
  // These are the rectangles Paint draws, asked for with the same reading direction, so a click
  // lands on the button that is seen.
  if (Inside(OkRect(RightToLeft()), p)) EndDialog(IDOK);
  if (Inside(CancelRect(RightToLeft()), p)) EndDialog(IDCANCEL);
}

bool ColorDialog::PreTranslateMessage(MSG& msg) {
  if (msg.message != WM_KEYDOWN) return Dialog::PreTranslateMessage(msg);
  const bool inGrid = GetFocus() == this;
  switch (static_cast<int>(msg.wParam)) {
    case VK_RETURN:
      EndDialog(IDOK);
      return true;
    case VK_ESCAPE:
      EndDialog(IDCANCEL);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      // With the focus on a slider the arrows go on to the base class instead of moving through
      // the grid.
      if (!inGrid) break;
      const int step = msg.wParam == VK_LEFT    ? -1
                       : msg.wParam == VK_RIGHT ? 1
                       : msg.wParam == VK_UP    ? -kColumns
                                                : kColumns;
      // With no cell marked, the arrows count from cell 0: Right chooses cell 1, while Left and Up
      // change nothing.
      const int from = basic_ < 0 ? 0 : basic_;
      // A step off the grid is dropped, but the key still counts as handled. Left and Right run on
      // across row ends: with eight columns, Right from cell 7 goes to cell 8, the first of the
      // next row.
      if (from + step >= 0 && from + step < kBasicCount) Choose(from + step);
      return true;
    }
    default:
      break;
  }
  return Dialog::PreTranslateMessage(msg);
}

LRESULT ColorDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(*dc); });
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, which avoids a flash before Paint covers it.
      return 1;
    case WM_LBUTTONDOWN:
      // Takes the focus from a slider, so that the arrow keys work in the grid after a click.
      SetFocus();
      OnClick({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_HSCROLL:
      // Mix reads all three tracks, so it does not matter which one sent the message.
      Mix();
      return 0;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

// colour is both the starting value and the result; it changes only when the dialog ends with
// IDOK.
bool ChooseColor(Window* owner, COLORREF& colour, const ColorDialogWords* words) {
  ColorDialog dialog(colour, words);
  if (dialog.Run(owner) != IDOK) return false;
  colour = dialog.GetColor();
  return true;
}

}  // namespace platform
