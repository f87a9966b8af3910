// The list box's rows: which rows the platform list holds, moves, the
// scroll position, range dragging's timer and filtering in slices.
#include <algorithm>

#include "controls/kxlistbox.h"
#include "platform/clock.h"
#include "platform/messageloop.h"
#include "toolkit/kxprogress.h"
#include "toolkit/kxsuperscrollbar.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabscrollbar.h"

using namespace platform;

int KxListBox::LoadRows(int first) {
  if (first < 0 || first >= recordCount_) {
    ResetContent();
    return 0;
  }
  const int end = std::min(first + visibleRows_, recordCount_);  // one past the last row wanted
  const int held = Count();
  const int heldEnd = topRow_ == INT_MAX ? 0 : topRow_ + held;
  if (topRow_ == INT_MAX || held == 0 || heldEnd <= first || topRow_ >= end) {
    ResetContent();
    for (int row = first; row < end; ++row) AddItem(row);
  } else {
    // Keep the rows both pages share; take away and put in the others.
    for (int row = heldEnd - 1; row >= end; --row) DeleteItem(row - topRow_);
    for (int row = topRow_; row < first; ++row) DeleteItem(0);
    for (int row = std::max(first, heldEnd); row < end; ++row) AddItem(row);
    for (int row = topRow_ - 1; row >= first; --row) InsertItem(0, row);
  }
  topRow_ = first;
  return 1;
}

int KxListBox::Move(int kind, int row) {
  const WindowRef self(this);
  const int v = visibleRows_, n = recordCount_;
  // Without loaded rows every move starts from the scroll position.
  if (kind != kGoTo && (topRow_ == INT_MAX || GetCurSel() < 0)) {
    kind = kGoTo;
    row = GetCurRow();
  }
  const int t = topRow_, c = Entry();
  switch (kind) {
    case kNextRow:
      if (c < std::min(n - t, v) - 1) {
        SetCurSel(c + 1);
      } else if (t + c < n - 1) {
        LoadRows(t + 1);
        SetCurSel(v - 1);
      }
      break;
    case kPreviousRow:
      if (c > 0) {
        SetCurSel(c - 1);
      } else if (t > 0) {
        LoadRows(t - 1);
        SetCurSel(0);
      }
      break;
    case kPageDown: {
      const int current = std::min(t + c + v, n - 1);
      if (LoadRows(std::min(t + v, n - 1))) SetCurSel(current - topRow_);
      break;
    }
    case kPageUp: {
      const int current = std::max(t + c - v, 0);
      if (LoadRows(std::max(t - v, 0))) SetCurSel(current - topRow_);
      break;
    }
    case kGoTo: {
      const int b = centred_ ? std::max(0, std::min(v / 2 - 1, row)) : 0;
      if (LoadRows(row - b)) SetCurSel(b);
      break;
    }
    default:
      break;
  }
  if (self.Get()) Inform(kMoved);
  return 1;
}

void KxListBox::SetScrollPos(int row) {
  positionLock_ = true;
  const WindowRef self(this);
  if (KxTabListBox* item = Item()) {
    if (KxTabScrollBar* bar = item->ScrollBar()) bar->SetPos(row, true);
  } else if (scrollBar_) {
    scrollBar_->SetPos(row, true, true);
  }
  if (self.Get()) positionLock_ = false;
}

void KxListBox::StartAutoScroll() {
  if (autoScrolling_) return;
  SetTimer(kAutoScrollTimer, 1);
  autoScrolling_ = true;
}

void KxListBox::StopAutoScroll() {
  if (!autoScrolling_) return;
  KillTimer(kAutoScrollTimer);
  autoScrolling_ = false;
}

// A slice ends when its time on the window system's clock is up.
foundation::TimeUp KxListBox::SliceTest() const {
  const std::uint32_t start = GetTickCount();
  const auto slice = static_cast<std::uint32_t>(std::max(0, sliceMs_));
  return [start, slice] { return GetTickCount() - start >= slice; };
}

void KxListBox::SetMask(std::string_view pattern) {
  if (!source_) return;
  const WindowRef self(this);
  source_->SetMask(pattern);
  filtering_ = true;
  filterSlices_ = 0;
  Inform(kFilterStarted);
  if (!self.Get()) return;
  if (KxProgress* progress = Progress()) {
    progress->SetRange(0, 100);
    progress->SetPos(0);
  }
  source_->FilterStep(SliceTest());
  ++filterSlices_;
  // The next slice comes as soon as the input and paints before it are
  // done, not at a timer's tick, which the platform gives no sooner than
  // 10 ms (the search page waits for the filter with its controls shut).
  PostFilterSlice(true);
  topRow_ = INT_MAX;
  recordCount_ = source_->GetCount();
  ResetRange();
  SetCurRow(0);
}

// A slice shows the rows it found where the page has room for them.
void KxListBox::FillMissingRows() {
  if (topRow_ == INT_MAX) return;
  const int held = Count();
  if (held >= visibleRows_ || topRow_ + held >= recordCount_) return;
  for (int row = topRow_ + held; row < std::min(topRow_ + visibleRows_, recordCount_); ++row) AddItem(row);
  if (GetCurSel() < 0 && Count() > 0) SetCurSel(std::clamp(GetCurRow() - topRow_, 0, Count() - 1));
}

void KxListBox::PostFilterSlice(bool newChain) {
  if (newChain) ++filterChain_;
  // A tick that only ends a filter whose work is done comes ahead of the
  // paints: they then show the list and its page as the filter left them,
  // once, rather than still filtering (the search page with its controls
  // shut) and then again done.
  if (source_ && source_->IsReady())
    PostMessage(WM_TIMER, kFilterTimer, filterChain_);
  else
    PostAfterPaints(this, WM_TIMER, kFilterTimer, filterChain_);
}

void KxListBox::OnFilterTick(LPARAM chain) {
  // A slice posted before the filter ended or was stopped, or by a chain
  // a later mask took the place of.
  if (!filtering_ || chain != filterChain_) return;
  if (!source_) {
    filtering_ = false;
    return;
  }
  const WindowRef self(this);
  // A tick that finds the work done (the slice setting the mask finished
  // it) takes no slice.
  if (!source_->IsReady()) ++filterSlices_;
  const bool more = source_->FilterStep(SliceTest()) != 0;
  if (more) PostFilterSlice(false);
  if (!more) {
    filtering_ = false;
    Inform(kFilterDone);
    if (!self.Get()) return;
  }
  recordCount_ = source_->GetCount();
  KxTabListBox* item = Item();
  if (KxTabScrollBar* bar = item ? item->ScrollBar() : nullptr)
    bar->SetRange(0, std::max(recordCount_ - 1, 0), false);
  else if (!item && scrollBar_)
    scrollBar_->SetRange(0, std::max(recordCount_ - 1, 0), false);
  FillMissingRows();
  if (more)
    if (KxProgress* progress = Progress()) progress->SetPos(source_->GetProgress());
  Inform(kFilterSlice);
}
