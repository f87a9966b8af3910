/*
 * Turns scroll bar codes into clamped moves of the chart's position. OnScroll picks an amount and
 * passes it to ScrollBy, which stores the new position before the drawer shows it, since
 * ShowVisible works from the chart's position, and then sets the thumb.
 */
#include "controls/charts/scrollingdrawer.h"

#include <algorithm>
#include <memory>

#include "controls/charts/kxchart.h"
#include "toolkit/kxtabscrollbar.h"

namespace controls {

int ScrollingDrawer::OnScroll(int code, platform::LPARAM sender) {
  KxTabScrollBar* bar = ScrollBar();
  if (!bar || sender != reinterpret_cast<platform::LPARAM>(bar)) return -1;
  const int position = bar->GetPos();
  switch (code) {
    case 0:
      ScrollBy(-1);
      break;
    case 1:
      ScrollBy(1);
      break;
    case 2:
      ScrollBy(-PageSize());
      break;
    case 3:
      ScrollBy(PageSize());
      break;
    case 5:
      // A thumb move counts from where the thumb was last left: from 40 to 55 scrolls by 15.
      ScrollBy(position - lastThumb_);
      break;
    case 6:
      ScrollBy(-chart_->ScrollPos());
      break;
    case 7:
      ScrollBy(MaxScroll() - chart_->ScrollPos());
      break;
    default:
      break;
  }
  lastThumb_ = bar->GetPos();
  return 0;
}

void ScrollingDrawer::ScrollBy(int amount) {
  const int position = std::clamp(chart_->ScrollPos() + amount, 0, std::max(0, MaxScroll()));
  chart_->SetScrollPos(position);
  std::unique_ptr<platform::DC> dc = chart_->GetDC();
  ShowVisible(dc.get());
  if (KxTabScrollBar* bar = ScrollBar()) bar->SetPos(position, true, false);
  // An amount of 0 just redraws, so it sends no notification.
  if (amount != 0) chart_->Notify(toolkit::kChartScrolled);
}

void ScrollingDrawer::SetUpScrollBar() {
  KxTabScrollBar* bar = ScrollBar();
  if (!bar) return;
  bar->SetRange(0, std::max(0, MaxScroll()), true);
  bar->SetPageSize(0);
  bar->SetLineSize(0);
  bar->SetPos(chart_->ScrollPos(), true, false);
}

bool ScrollingDrawer::FitPicture(std::shared_ptr<platform::Bitmap>& picture, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (picture && picture->Width() == width && picture->Height() == height) return true;
  // The old bitmap is replaced once the new one exists, so a failure leaves it usable.
  std::shared_ptr<platform::Bitmap> made = platform::Bitmap::Create(width, height);
  if (!made) return false;
  picture = std::move(made);
  return true;
}

}  // namespace controls
