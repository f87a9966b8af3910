/*
 * Lays out, composes and paints horizontal bars. Build measures with CalcLayout and lowers the bar
 * size until Render gets a picture; Compose draws one window of the tall row of bars into it, and
 * Paint puts background, axis band and picture on the chart in that order. Bar places and hit
 * rectangles use the coordinates of the whole row, so scrolling moves WindowTop but not them.
 * Render drops the old composition, and the next Blit or HitTest makes a new one.
 */
#include "controls/charts/kxhbarchart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/charts/barsteps.h"
#include "controls/charts/chartlabels.h"
#include "controls/charts/kxchart.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/textout.h"

using namespace platform;

KxHBarChart::KxHBarChart(KxChart* chart) : ScrollingDrawer(chart) {}

KxTabScrollBar* KxHBarChart::ScrollBar() const { return chart_->Settings().vScroll; }

bool KxHBarChart::ModeOne() const { return chart_->Settings().barMode == 1; }

std::string KxHBarChart::Label(const std::string& text) const {
  return controls::ChartDisplay(text, chart_->Language());
}

int KxHBarChart::GetGroupLabelWidth() const {
  int widest = 0;
  for (const KxChartGroup& group : chart_->Groups())
    widest = std::max(widest, toolkit::TextExtent(group.text, chart_->LabelFont(), chart_->Language()).right);
  return widest;
}

// Needs source_ and c_ from Build. The clamped bar size is written back into the settings, which
// is how Build sees that shrinking has stopped.
void KxHBarChart::CalcLayout() {
  toolkit::ChartSettings& s = chart_->Settings();
  const int m = s.borderWidth;
  lineHeight_ = std::max(1, chart_->LabelFont().height);
  const int l = lineHeight_;
  if (s.kind == toolkit::kChartHBarDepth) {
    // With a client height of 300, 14 pixel lines, depthPercent 10 and depthRatio 55, half the
    // free height is 136, so d_ is 13.6 rounded up to 14, b_ is 7.7 rounded up to 8, and a_ is 3.
    d_ = static_cast<int>(std::ceil(s.depthPercent / 100.0 * ((std::abs(c_.Height()) - 2 * l) / 2)));
    b_ = static_cast<int>(std::ceil(s.depthRatio * d_ / 100.0));
    a_ = (d_ - b_) / 2;
  } else {
    d_ = b_ = a_ = 0;
  }
  groupLabelWidth_ = s.groupLabels ? GetGroupLabelWidth() : 0;
  const float maximum = source_->GetMaxValue(s.logarithmic);
  const int ew =
      toolkit::TextExtent(Label(controls::ChartNumber(maximum)), chart_->LabelFont(), chart_->Language()).right;
  valueLabelWidth_ = s.valueLabels ? ew : 0;
  // An axis step gets room for twice the maximum's label: 500 free pixels and a 30 pixel label
  // allow 500 / 60 = 8 steps. The lower bound of 1 keeps an empty label from dividing by zero.
  const int count = (c_.Width() - 2 * m - groupLabelWidth_ - d_ - valueLabelWidth_) / std::max(1, 2 * ew);
  const controls::BarSteps steps = controls::FindBarSteps(static_cast<int>(std::ceil(maximum)), count);
  valueStep_ = steps.step;
  stepCount_ = steps.count;
  // One text line stays free for the axis labels, above the window in mode 1 and below it in mode
  // 0.
  if (ModeOne())
    v_ = {c_.left + m, c_.top + m + l, c_.right - m, c_.bottom - m};
  else
    v_ = {c_.left + m, c_.top + m, c_.right - m, c_.bottom - m - l};
  p_ = {v_.left + groupLabelWidth_, v_.top, v_.right, v_.bottom};
  // A bar is at least one text line thick, but half the plot height wins in a low plot: 14 pixel
  // lines in a plot of 20 give 10. A plot without height gives 0, which ends Build's loop.
  s.size = std::min(std::abs(p_.Height()) / 2, std::max(l, s.size));
  if (!s.fixedGap) s.barGap = s.size / 3;
}

int KxHBarChart::Render() {
  const toolkit::ChartSettings& s = chart_->Settings();
  // A group takes two gaps and the depth, a row one bar: 3 groups and 10 rows with gap 4, size 12
  // and no depth make 24 + 120 = 144. DrawBars advances by the same amounts, so change both
  // together. The sum is 64 bits wide because many rows could overflow an int.
  long long height = static_cast<long long>(chart_->Groups().size()) * (d_ + 2 * s.barGap) +
                     static_cast<long long>(source_->RowCount()) * s.size;
  height = std::max<long long>(height, p_.Height());
  // Only the scroll position's range bounds the row.
  if (height > std::numeric_limits<int>::max() / 2 || v_.Width() <= 0) return 0;
  if (!FitPicture(picture_, v_.Width(), std::abs(v_.Height()))) return 0;
  pictureHeight_ = static_cast<int>(height);
  // WindowTop is never negative, so -1 forces a new composition even at an unchanged scroll
  // position.
  composedAt_ = -1;
  return 1;
}

// Mode 0 counts from the bottom, where its first group stands: with a MaxScroll of 200, position
// 50 gives the top 150.
int KxHBarChart::WindowTop() const {
  return std::max(0, ModeOne() ? chart_->ScrollPos() : MaxScroll() - chart_->ScrollPos());
}

// The window at `top` of the row: every bar's place and hit rectangle, and
// the frame and bars that fall in it drawn.
void KxHBarChart::Compose(int top) {
  DC memory;
  memory.SelectBitmap(picture_);
  // The shifted origin lets the drawing code work in row coordinates. low_ and high_ must be set
  // before it runs, since it clips by them.
  memory.SetViewportOrg(0, -top);
  low_ = top;
  high_ = top + picture_->Height();
  DrawFrame(&memory);
  DrawBars(&memory);
  composedAt_ = top;
}

void KxHBarChart::EnsureComposed() {
  if (picture_ && composedAt_ != WindowTop()) Compose(WindowTop());
}

void KxHBarChart::DrawFrame(DC* dc) {
  const toolkit::ChartSettings& s = chart_->Settings();
  const int wv = v_.Width(), h = pictureHeight_, gw = groupLabelWidth_, d = d_;
  dc->FillSolidRect({0, low_, wv, high_}, s.background);
  const Pen old = dc->SelectPen(Pen{PS_SOLID, 1, s.line});
  auto line = [&](int x1, int y1, int x2, int y2) {
    controls::WindowedLine(dc, {x1, y1}, {x2, y2}, low_, high_, false);
  };
  if (ModeOne()) {
    line(gw, 0, gw, h - d);
    line(gw + d, h, wv, h);
    line(gw + d, 0, gw + d, h);
    line(wv, 0, wv, h);
    line(gw + d, h, gw, h - d);
  } else {
    line(gw, d, gw, h);
    line(gw + d, 0, gw, d);
    line(gw + d, 0, gw + d, h);
    line(gw + d, 0, wv, 0);
    line(wv, 0, wv, h);
    line(gw + d, h, wv, h);
  }
  // DrawValueAxis reads this width too, so a composition has to come before the first Paint; Build
  // ends with one.
  stepWidth_ = static_cast<int>(static_cast<double>(p_.Width() - valueLabelWidth_ - d) / stepCount_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.text);
  if (s.grid) {
    dc->SelectPen(Pen{PS_DOT, 1, s.line});
    for (int i = 1; i < stepCount_; ++i) {
      const int x = i * stepWidth_ + gw + a_ + b_;
      line(x, 0, x, h);
    }
  }
  dc->SelectPen(old);
}

// Takes the bar's flat place and hands it back moved a_ to the right and up, as the front face;
// DrawBars sets the value label by the moved rectangle. Depth runs down to the right in mode 1 and
// up to the right in mode 0, so the long side face lies below or above the bar.
void KxHBarChart::DrawBar(DC* dc, RECT& r, KxChartGroupRow& row) {
  const int a = a_, b = b_;
  const POINT f[4] = {
      {r.left + a, r.top - a}, {r.right + a, r.top - a}, {r.right + a, r.bottom - a}, {r.left + a, r.bottom - a}};
  // A bar outside the window only takes its place.
  const bool shown = r.bottom + b >= low_ && r.top - a - b < high_;
  KxColor cap = row.color, end = row.color;
  cap.AdjustHLS(0, -20, 0);
  end.AdjustHLS(0, -40, 0);
  if (!shown) {
  } else if (ModeOne()) {
    const POINT capFace[4] = {{f[2].x + b, f[2].y + b}, {f[3].x + b, f[3].y + b}, f[3], f[2]};
    controls::DrawBarFace(dc, capFace, cap);
    const POINT endFace[4] = {f[1], {f[1].x + b, f[1].y + b}, {f[2].x + b, f[2].y + b}, f[2]};
    controls::DrawBarFace(dc, endFace, end);
  } else {
    const POINT capFace[4] = {{f[0].x + b, f[0].y - b}, {f[1].x + b, f[1].y - b}, f[1], f[0]};
    controls::DrawBarFace(dc, capFace, cap);
    const POINT endFace[4] = {f[1], {f[1].x + b, f[1].y - b}, {f[2].x + b, f[2].y - b}, f[2]};
    controls::DrawBarFace(dc, endFace, end);
  }
  if (shown) controls::DrawBarFace(dc, f, row.color);
  r = {r.left + a, r.top - a, r.right + a, r.bottom - a};
  // Set for bars outside the window as well, and widened so that pointing at the value label also
  // hits the row.
  row.hit = {r.left, r.top, r.right + valueLabelWidth_ + b, r.bottom};
}

void KxHBarChart::DrawBars(DC* dc) {
  const toolkit::ChartSettings& s = chart_->Settings();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.text);
  const bool one = ModeOne();
  int y = one ? 0 : pictureHeight_;
  // Pixels per axis unit: 500 pixels over 5 steps of 20 give 5, so a scaled value of 50 makes a
  // bar 250 long.
  float scale = static_cast<float>(p_.Width() - valueLabelWidth_ - d_) / static_cast<float>(stepCount_ * valueStep_);
  if (scale <= 1.0f) scale = 1.0f;
  const int l = lineHeight_;
  for (KxChartGroup& group : chart_->Groups()) {
    int groupTop = 0, groupBottom = 0;
    if (one) {
      groupTop = y;
      y += s.barGap;
    } else {
      groupBottom = y;
      y -= s.barGap;
    }
    for (KxChartGroupRow& row : group.rows) {
      KxColor color;
      const float v = source_->GetRow(row.row, color, nullptr);
      const float scaled = chart_->ScaleValue(v);
      const int left = groupLabelWidth_ + 1;
      // The length follows the scaled value, while the label prints the value itself. The minimum
      // of two pixels keeps a zero visible.
      const int length = std::max(2, static_cast<int>(std::ceil(scaled * scale)));
      RECT r = one ? RECT{left, y, left + length, y + s.size} : RECT{left, y - s.size, left + length, y};
      DrawBar(dc, r, row);
      y += one ? s.size : -s.size;
      if (s.valueLabels && r.bottom + l >= low_ && r.top - l < high_) {
        const std::string label = Label(controls::ChartNumber(v));
        toolkit::TextOut(dc, r.right + b_, r.top + std::abs(l - std::abs(r.Height())) / 2, label, chart_->LabelFont(),
                         chart_->Language());
      }
    }
    y += one ? s.barGap + d_ : -(s.barGap + d_);
    if (one)
      groupBottom = y;
    else
      groupTop = y;
    // The label is centred on the group's whole span, gaps and depth included: a span of 60 with
    // 14 pixel lines puts it 23 below groupTop.
    if (s.groupLabels && std::max(groupTop, groupBottom) + l >= low_ && std::min(groupTop, groupBottom) - l < high_)
      toolkit::TextOut(dc, 0, groupTop + (std::abs(groupBottom - groupTop) - l) / 2, group.text, chart_->LabelFont(),
                       chart_->Language());
  }
}

void KxHBarChart::DrawValueAxis(DC* dc) {
  const toolkit::ChartSettings& s = chart_->Settings();
  chart_->DrawBorder(dc);
  const Pen old = dc->SelectPen(Pen{PS_SOLID, 1, s.line});
  auto line = [&](int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  };
  const int pl = p_.left, pt = p_.top, pr = p_.right, pb = p_.bottom, d = d_;
  const bool one = ModeOne();
  if (one) {
    line(pl, pt, pr - d, pt);
    line(pl + d, pt + d, pr, pt + d);
    line(pl, pt, pl + d, pt + d);
    line(pr - d, pt, pr, pt + d);
    line(pl, pt, pl, pt + d);
  } else {
    line(pl, pb, pr - d, pb);
    line(pl + d, pb - d, pr, pb - d);
    line(pl, pb, pl + d, pb - d);
    line(pr - d, pb, pr, pb - d);
    line(pl, pb - d, pl, pb);
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.text);
  axisLabels_.clear();
  for (int i = 1; i < stepCount_; ++i) {
    // The tick starts a_ left of the step and runs d_ to the right, to meet the grid line
    // DrawFrame puts at a_ + b_: with d_ 14, b_ 8 and a_ 3 both end 11 past the step.
    const int tx = i * stepWidth_ + pl - a_;
    const int ty = one ? pt : pb;
    if (d > 0) {
      dc->SelectPen(Pen{PS_DOT, 1, s.line});
      line(tx, ty, tx + d, one ? ty + d : ty - d);
    }
    // On a logarithmic axis the steps count powers of ten, so a value of 2 is labelled as 100.
    const int value = i * valueStep_;
    const std::string label =
        Label(s.logarithmic ? controls::ChartNumber(std::pow(10.0, value)) : std::to_string(value));
    axisLabels_.push_back(label);
    const int w = toolkit::TextExtent(label, chart_->LabelFont(), chart_->Language()).right;
    if (one)
      toolkit::TextOut(dc, i * stepWidth_ + pl - w / 2 + b_ + a_, pt - lineHeight_, label, chart_->LabelFont(),
                       chart_->Language());
    else
      toolkit::TextOut(dc, i * stepWidth_ + pl - w / 2, pb, label, chart_->LabelFont(), chart_->Language());
  }
  dc->SelectPen(old);
}

void KxHBarChart::Blit(DC* dc) {
  if (!picture_) return;
  EnsureComposed();
  DC memory;
  memory.SelectBitmap(picture_);
  const int h = std::abs(v_.Height());
  if (chart_->HasBackground()) {
    chart_->DrawTransparent(dc, v_.left, ModeOne() ? v_.top + d_ + 1 : v_.top, &memory, {0, 0, v_.Width(), h}, d_);
  } else {
    // Copying d_ lines less leaves the axis band that Paint has already drawn uncovered.
    dc->BitBlt(v_.left, ModeOne() ? v_.top + d_ + 1 : v_.top, v_.Width(), h - d_, &memory, 0, 0, SRCCOPY);
  }
}

void KxHBarChart::Paint() {
  std::unique_ptr<DC> dc = chart_->GetDC();
  const toolkit::ChartSettings& s = chart_->Settings();
  if (s.backImage)
    s.backImage->Draw(dc.get(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  else
    dc->FillSolidRect(c_, s.background);
  DrawValueAxis(dc.get());
  Blit(dc.get());
}

// Returns 0 when the chart is ready, 1 without a source or when no bar size gets a picture.
int KxHBarChart::Build(const RECT&) {
  source_ = chart_->GetSource();
  c_ = chart_->GetClientRect();
  if (!source_) return 1;
  toolkit::ChartSettings& s = chart_->Settings();
  s.size += 1;
  bool made = false;
  int previous = s.size + 1;
  while (true) {
    s.size -= 1;
    CalcLayout();
    if (s.size < 1) break;
    if (Render()) {
      made = true;
      break;
    }
    // CalcLayout lifts the size back to a line height, so a size that no longer falls means
    // nothing smaller is left to try. With 14 pixel lines and a start of 16, the loop tries 16, 15
    // and 14, then meets 14 again and stops.
    if (s.size >= previous) break;
    previous = s.size;
  }
  if (!made) return 1;
  SetUpScrollBar();
  // The bars' places come with a composition.
  EnsureComposed();
  return 0;
}

void KxHBarChart::Zoom(int amount) {
  toolkit::ChartSettings& s = chart_->Settings();
  const int oldSize = s.size, oldHeight = pictureHeight_;
  s.size = std::min(std::abs(p_.Height()) / 2, std::max(lineHeight_, s.size + amount));
  // On failure the old size and height return, so the chart stays as it was.
  if (!Render()) {
    s.size = oldSize;
    pictureHeight_ = oldHeight;
    return;
  }
  if (!s.fixedGap) s.barGap = s.size / 3;
  // The old scroll range, at least 1 as it divides. The position keeps its share of the range: 50
  // of 200 becomes 75 of 300.
  const int t = std::max(1, oldHeight - std::abs(v_.Height()) + d_);
  const int position = static_cast<int>(static_cast<long long>(std::max(0, MaxScroll())) * chart_->ScrollPos() / t);
  chart_->SetScrollPos(position);
  lastThumb_ = position;
  // The range reaches the largest position, as ScrollBy does.
  if (KxTabScrollBar* bar = s.vScroll) bar->SetRange(0, std::max(MaxScroll(), 0), false);
  ScrollBy(0);
}

int KxHBarChart::HitTest(int x, int y, std::string& text) {
  EnsureComposed();
  x -= v_.left;
  y -= v_.top;
  if (!ModeOne() && y > std::abs(p_.Height())) return 0;
  if (ModeOne() && y < 0) return 0;
  // Turns the window's y into the row's. In mode 0, a row 500 high in a plot of 300 without depth,
  // scrolled by 50, maps y 10 to 160.
  if (ModeOne())
    y = y + chart_->ScrollPos() - d_;
  else
    y = y + pictureHeight_ - std::abs(p_.Height()) - chart_->ScrollPos() + d_;
  for (const KxChartGroup& group : chart_->Groups())
    for (const KxChartGroupRow& row : group.rows)
      if (row.hit.Contains({x, y})) {
        text = row.text;
        return 1;
      }
  return 0;
}
