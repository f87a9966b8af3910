/*
 * Runs a grid of options, or a two-state switch, whose picture is a frame of two image strips.
 * Clicks and attaching both go through Select, which records the choice, copies it to the attached
 * item, updates the frame and then, if asked, tells the listeners. In switch mode Select only
 * starts a timer, and OnTimer moves through the frames until the end of the strip. OnAttach takes
 * over the item's settings, and detaching drops the item and its images.
 */
#include "platform/paint.h"
#include "toolkit/kxradiobtn.h"

#include <algorithm>

#include "foundation/kxplacement.h"
#include "toolkit/repaint.h"
#include "toolkit/tabradiobtn.h"
#include "toolkit/textout.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

bool KxRadioBtn::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return Window::Create("", "KxRadioBtn", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

toolkit::TabRadioBtn* KxRadioBtn::Item() const { return static_cast<toolkit::TabRadioBtn*>(item_.Get()); }

int KxRadioBtn::AddListener(Window* window) {
  listeners_.emplace_back(window);
  return 1;
}

void KxRadioBtn::AddCaption(const char* caption) { captions_.emplace_back(caption ? caption : ""); }

// Cell size is the client size divided by the grid, moved 3 right and 1 up. With 2 columns and 2
// rows in 200 x 60, option 1 gets {103, -1, 203, 29}, or {3, -1, 103, 29} when mirrored.
RECT KxRadioBtn::GetOptionRect(int index) const {
  const int columns = std::max<int>(1, columns_), rows = std::max<int>(1, rows_);
  const int c = mirrored_ ? columns - (index % columns) - 1 : index % columns;
  const int r = index / columns;
  const RECT client = GetClientRect();
  const int w = client.Width() / columns, h = client.Height() / rows;
  return {c * w + 3, r * h - 1, c * w + 3 + w, r * h - 1 + h};
}

int KxRadioBtn::OptionAt(POINT p) const {
  const RECT client = GetClientRect();
  const int columns = std::max<int>(1, columns_), rows = std::max<int>(1, rows_);
  if (client.Width() <= 0 || client.Height() <= 0) return -1;
  // Mirroring measures from the right edge: in 200 pixels with 3 columns, x = 10 gives 190 * 3 /
  // 200 = column 2. At x = 0 it gives 3, which the clamp brings back to 2.
  int column = (mirrored_ ? client.Width() - p.x : p.x) * columns / client.Width();
  int row = p.y * rows / client.Height();
  // The edge pixel belongs to the edge cell, not to a cell past it.
  column = std::clamp(column, 0, columns - 1);
  row = std::clamp(row, 0, rows - 1);
  // May name a cell beyond the last option in a partly filled grid; Select ignores such an index.
  return column + row * columns;
}

int KxRadioBtn::FrameCount() const {
  const KxImage* image = focusedImage_ ? focusedImage_ : unfocusedImage_;
  return image ? image->GetFrameCount() : 1;
}

void KxRadioBtn::SetFrames(int frame) {
  if (focusedImage_) focusedImage_->SetFrame(frame);
  if (unfocusedImage_) unfocusedImage_->SetFrame(frame);
}

void KxRadioBtn::RepaintNow() { toolkit::RepaintNow(this); }

// A listener may call Select again or destroy this window: the flag stops a nested round, and it
// is cleared only if `self` still finds the window.
void KxRadioBtn::Notify() {
  if (notifying_) return;
  notifying_ = true;
  const WindowRef self(this);
  if (toolkit::TabRadioBtn* item = Item()) {
    item->NotifyListeners();
  } else {
    const std::vector<WindowRef> snapshot = listeners_;
    for (const WindowRef& listener : snapshot)
      if (Window* w = listener.Get()) w->SendMessage(WM_RADIO_NOTIFY, 0, reinterpret_cast<LPARAM>(this));
  }
  if (self.Get()) notifying_ = false;
}

void KxRadioBtn::Select(int index, bool notify) {
  if (index == selected_ || index < 0 || index >= optionCount_) return;
  selected_ = static_cast<std::int16_t>(index);
  if (toolkit::TabRadioBtn* item = Item()) item->StoreSelected(index);
  if (switchMode_) {
    // Option 1 plays the strip forwards and option 0 backwards, from wherever currentFrame_
    // stands, so a change in mid-play turns round without a jump.
    step_ = static_cast<std::int16_t>(index == 1 ? 1 : -1);
    SetTimer(kAnimationTimer, kAnimationMs);
  } else {
    SetFrames(index);
    RepaintNow();
  }
  if (notify) Notify();
}

void KxRadioBtn::OnTimer() {
  // The frame is shown before it is advanced: with 5 frames, playing forwards from 0 shows 0 to 4
  // in five ticks, and the tick that shows 4 stops the timer.
  SetFrames(currentFrame_);
  RepaintNow();
  const int last = FrameCount() - 1;
  if ((step_ > 0 && currentFrame_ >= last) || (step_ < 0 && currentFrame_ <= 0) || step_ == 0) {
    KillTimer(kAnimationTimer);
    step_ = 0;
    return;
  }
  currentFrame_ = static_cast<std::int16_t>(currentFrame_ + step_);
}

void KxRadioBtn::Paint(DC* dc) {
  if (KxImage* image = focused_ ? focusedImage_ : unfocusedImage_) image->Draw(dc, 0, 0);
  const toolkit::TabRadioBtn* item = Item();
  const std::vector<std::string>& captions = item && !item->Captions().empty() ? item->Captions() : captions_;
  if (captions.empty() || !font_.font) return;
  dc->SetBkMode(TRANSPARENT);
  for (int i = 0; i < static_cast<int>(captions.size()) && i < optionCount_; ++i) {
    const RECT option = GetOptionRect(i);
    const std::string text = toolkit::FitDrawn(captions[static_cast<std::size_t>(i)], option.Width(), font_, language_);
    const int width = toolkit::TextWidth(text, font_, language_);
    const RECT at = KxCenterRectInRect(option, {0, 0, width, static_cast<int>(font_.height)});
    dc->SetTextColor(i == selected_ ? selectedColor_ : normalColor_);
    toolkit::TextOut(dc, at.left, at.top, text, font_, language_);
  }
}

void KxRadioBtn::OnAttach(toolkit::TabRadioBtn* item) {
  item_ = WeakRef<KxTabItem>(item);
  focusedImage_ = item->FocusedImage();
  unfocusedImage_ = item->UnfocusedImage();
  optionCount_ = static_cast<std::int16_t>(item->OptionCount());
  rows_ = static_cast<std::int16_t>(std::max(1, item->Rows()));
  columns_ = static_cast<std::int16_t>(std::max(1, item->Columns()));
  mirrored_ = item->IsMirrored();
  cycleOnClick_ = item->CyclesOnClick();
  switchMode_ = item->IsSwitch() && cycleOnClick_;
  selectedColor_ = item->SelectedColor();
  normalColor_ = item->NormalColor();
  language_ = toolkit::Services::Get().Language();
  toolkit::Services::Get().LoadFont(item->FontNumber(), language_, font_);
  currentFrame_ = 0;
  if (switchMode_) {
    optionCount_ = 2;
    if (item->GetSelected() != 0) currentFrame_ = static_cast<std::int16_t>(FrameCount() - 1);
    SetFrames(currentFrame_);
  }
  // No option is selected for a moment, so that Select does not take the item's choice for an
  // unchanged one and return early.
  selected_ = -1;
  Select(item->GetSelected(), item->NotifiesOnAttach());
  // In switch mode Select may just have started the animation; the end frame is already set above,
  // so it is stopped.
  KillTimer(kAnimationTimer);
  step_ = 0;
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
}

LRESULT KxRadioBtn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_LBUTTONDOWN: {
      DefWindowProc(msg, wParam, lParam);
      SetFocus();
      if (optionCount_ <= 0) return 0;
      // One click moves on by one and wraps, so the last option leads to the first, and -1 leads
      // to 0.
      if (cycleOnClick_)
        Select((selected_ + 1) % optionCount_, true);
      else
        Select(OptionAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
      return 0;
    }
    case WM_SETFOCUS:
      focused_ = true;
      RepaintNow();
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      RepaintNow();
      return 0;
    case WM_TIMER:
      if (wParam == kAnimationTimer) OnTimer();
      return 0;
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<toolkit::TabRadioBtn*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      KillTimer(kAnimationTimer);
      step_ = 0;
      item_ = {};
      focusedImage_ = unfocusedImage_ = nullptr;
      return 0;
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
