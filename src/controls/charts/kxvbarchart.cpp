/*
 * Lays out and draws a strip of vertical bars, of which a bitmap the size of the window holds the
 * part in view. Build has CalcLayout settle the axis steps and sizes, then Render fits the bitmap
 * and marks it stale through composedAt_. EnsureComposed redraws it whenever WindowLeft has moved
 * away from composedAt_. That drawing also writes every row's hit rectangle, which HitTest and
 * ScrollToFirstBar read, and stepHeight_, which DrawValueAxis reads, so a composition has to come
 * before any of them.
 */
#include "controls/charts/kxvbarchart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "controls/charts/barsteps.h"
#include "controls/charts/chartlabels.h"
#include "controls/charts/kxchart.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/textout.h"

using namespace platform;

KxVBarChart::KxVBarChart(KxChart* chart) : ScrollingDrawer(chart) {}

KxTabScrollBar* KxVBarChart::ScrollBar() const { return chart_->Settings().hScroll; }

bool KxVBarChart::ModeOne() const { return chart_->Settings().barMode != 0; }

// On a logarithmic axis the step counts exponents, so with a step of 1 the second label is 10 to
// the power 2, or 100. On a plain axis with a step of 5 it is 10.
std::string KxVBarChart::AxisLabel(int i) const {
  const int value = i * valueStep_;
  const std::string text =
      chart_->Settings().logarithmic ? controls::ChartNumber(std::pow(10.0, value)) : std::to_string(value);
  return controls::ChartDisplay(text, chart_->Language());
}

void KxVBarChart::CalcLayout() {
  toolkit::ChartSettings& s = chart_->Settings();
  const int m = s.borderWidth, g = s.groupLabels ? 1 : 0, t = s.valueLabels ? 1 : 0;
  lineHeight_ = std::max(1, chart_->LabelFont().height);
  const int l = lineHeight_;
  if (s.kind == toolkit::kChartVBarDepth) {
    // The depth is a percentage of half the height left after two text lines. With a height of
    // 220, lines of 10, a percentage of 20 and a ratio of 50, h is 100, d_ is 20, b_ is 10 and a_
    // is 5, so the bar's own depth b_ sits between two margins of a_.
    e_ = 2;
    const int h = (c_.Height() - 2 * l) / 2;
    d_ = static_cast<int>(std::ceil(s.depthPercent / 100.0 * h));
    b_ = static_cast<int>(std::ceil(s.depthRatio * d_ / 100.0));
    a_ = (d_ - b_) / 2;
  } else {
    e_ = 1;
    d_ = b_ = a_ = 0;
  }
  const int lines = (c_.Height() - 2 * m - l * (g + t) - d_) / l;
  const int maximum = static_cast<int>(std::ceil(source_->GetMaxValue(s.logarithmic)));
  const controls::BarSteps steps = controls::FindBarSteps(maximum, lines);
  valueStep_ = steps.step;
  stepCount_ = steps.count;
  // The top label stands for the largest value on the axis, so its width sets the label column.
  // AxisLabel reads valueStep_, which is why the steps are found first.
  labelWidth_ = toolkit::TextExtent(AxisLabel(stepCount_), chart_->LabelFont(), chart_->Language()).right;
  const int w = labelWidth_;
  if (!ModeOne())
    v_ = {c_.left + w + d_ + e_ + m, c_.top + m, c_.right - m, c_.bottom - m};
  else
    v_ = {m, c_.top + m, c_.right - (w + d_ + m), c_.bottom - m};
  // v_ is in the chart's client coordinates, while p_ is relative to the bitmap's top. It leaves
  // one text line above for value labels and one below for group labels when these are on.
  p_ = {0, t * l, v_.Width(), v_.Height() - g * l - 1};
  // A bar is at least as wide as the value labels over it, so that no two
  // labels of neighbouring bars run into each other.
  minThickness_ = w;
  if (s.valueLabels) {
    const double top = s.logarithmic ? std::pow(10.0, stepCount_ * valueStep_) : stepCount_ * valueStep_;
    std::string number = controls::ChartNumber(top);
    number.erase(0, number.find_first_not_of(' '));
    const std::string widest = controls::ChartDisplay(number, chart_->Language());
    minThickness_ = std::max(minThickness_, toolkit::TextExtent(widest, chart_->LabelFont(), chart_->Language()).right);
  }
  // The cap of half the plot wins over the minimum. In a very narrow chart the size therefore ends
  // below minThickness_, which Build takes as the sign that no layout fits.
  s.size = std::min(p_.Width() / 2, std::max(minThickness_, s.size));
  if (!s.fixedGap) s.barGap = s.size / 3;
}

int KxVBarChart::Render() {
  const toolkit::ChartSettings& s = chart_->Settings();
  const long long groups = static_cast<long long>(chart_->Groups().size());
  // Summed in 64 bits, as the row count times the bar size can pass an int. Three groups with gap
  // 10, d_ 20 and a_ 5, holding 12 bars of 30, need 3 * 35 + 360 = 465 pixels.
  long long width = groups * (s.barGap + d_ + a_) + static_cast<long long>(source_->RowCount()) * s.size;
  // Never narrower than the plot, so MaxScroll does not go negative after a successful render.
  width = std::max<long long>(width, p_.Width());
  // Only the scroll position's range bounds the row.
  if (width > std::numeric_limits<int>::max() / 2) return 0;
  if (!FitPicture(picture_, v_.Width(), v_.Height())) return 0;
  pictureWidth_ = static_cast<int>(width);
  // FitPicture may have kept the old bitmap, whose bars are of another size. WindowLeft is never
  // negative, so -1 forces a fresh composition.
  composedAt_ = -1;
  return 1;
}

// In mode one, scroll position 0 shows the right end of the strip. With a MaxScroll of 500,
// position 120 puts the window's left edge at 380.
int KxVBarChart::WindowLeft() const {
  return std::max(0, ModeOne() ? MaxScroll() - chart_->ScrollPos() : chart_->ScrollPos());
}

// The window at `left` of the row: every bar's place and hit rectangle, and
// the frame and bars that fall in it drawn.
void KxVBarChart::Compose(int left) {
  DC memory;
  memory.SelectBitmap(picture_);
  // Shifts the origin so that strip column `left` lands on bitmap column 0, which lets the drawing
  // code below work in strip coordinates throughout.
  memory.SetViewportOrg(-left, 0);
  // Both bounds must be set before the two draw calls, which use them to leave out what lies
  // outside the window.
  low_ = left;
  high_ = left + picture_->Width();
  DrawFrame(&memory);
  DrawBars(&memory);
  composedAt_ = left;
}

void KxVBarChart::EnsureComposed() {
  if (picture_ && composedAt_ != WindowLeft()) Compose(WindowLeft());
}

void KxVBarChart::DrawFrame(DC* dc) {
  const toolkit::ChartSettings& s = chart_->Settings();
  const int x = pictureWidth_, pt = p_.top, pb = p_.bottom, d = d_;
  dc->FillSolidRect({low_, 0, high_, v_.Height()}, s.background);
  const Pen old = dc->SelectPen(Pen{PS_SOLID, 1, s.line});
  auto line = [&](int x1, int y1, int x2, int y2) {
    controls::WindowedLine(dc, {x1, y1}, {x2, y2}, low_, high_, true);
  };
  const bool depth = s.kind == toolkit::kChartVBarDepth;
  if (!ModeOne()) {
    line(0, pt, x, pt);
    if (depth) {
      line(0, pb - d - 1, x, pb - d - 1);
      line(x - d, pb, x, pb - d);
    }
    line(0, pb, x - d, pb);
    line(x, pt, x, pb - d);
  } else {
    line(d, pt, x, pt);
    if (depth) {
      line(d, pb - d - 1, x, pb - d - 1);
      line(0, pb, d, pb - d);
    }
    line(0, pb, x, pb);
    line(d, pt, d, pb - d);
  }
  // The height is cut down to whole pixels, so 180 pixels over 7 steps give 25 each. DrawValueAxis
  // places its ticks with the same number, which keeps them in line with the grid.
  stepHeight_ = static_cast<int>(static_cast<double>(p_.Height() - d) / stepCount_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.text);
  if (s.grid) {
    dc->SelectPen(Pen{PS_DOT, 1, s.line});
    for (int i = 1; i < stepCount_; ++i) {
      if (!ModeOne()) {
        const int y = pb - (i * stepHeight_ + b_ + a_);
        line(0, y, x, y);
      } else {
        const int y = pb - (i * stepHeight_ + d);
        line(d, y, x, y);
      }
    }
  }
  dc->SelectPen(old);
}

// Takes the bar's slot in `r` and hands it back moved right and up by a_, which DrawBars then uses
// to place the value label. With a_ at 5, a slot from (0, 100) to (30, 200) comes back as (5, 95)
// to (35, 195).
void KxVBarChart::DrawBar(DC* dc, RECT& r, KxChartGroupRow& row) {
  const toolkit::ChartSettings& s = chart_->Settings();
  const int a = a_, b = b_;
  const POINT f[4] = {
      {r.left + a, r.top - a}, {r.right + a, r.top - a}, {r.right + a, r.bottom - a}, {r.left + a, r.bottom - a}};
  // A bar outside the window only takes its place.
  const bool shown = r.right + a + b >= low_ && r.left + a < high_;
  // The two depth faces reuse the front's corners and the same corners moved by b. With b at 10,
  // the front's top right corner (35, 95) is joined to (45, 85) in both faces.
  if (shown && s.kind == toolkit::kChartVBarDepth) {
    KxColor top = row.color, side = row.color;
    top.AdjustHLS(0, -20, 0);
    side.AdjustHLS(0, -40, 0);
    const POINT topFace[4] = {{f[0].x + b, f[0].y - b}, {f[1].x + b, f[1].y - b}, f[1], f[0]};
    controls::DrawBarFace(dc, topFace, top);
    const POINT sideFace[4] = {f[1], {f[1].x + b, f[1].y - b}, {f[2].x + b, f[2].y - b}, f[2]};
    controls::DrawBarFace(dc, sideFace, side);
  }
  if (shown) controls::DrawBarFace(dc, f, row.color);
  r = {r.left + a, r.top - a, r.right + a, r.bottom - a};
  const int t = s.valueLabels ? 1 : 0;
  // The hit area reaches up over the top face and, when value labels are on, over the label's
  // line, so pointing at the label finds the bar too.
  row.hit = {r.left, r.top - (t * lineHeight_ + b), r.right, r.bottom};
}

void KxVBarChart::DrawBars(DC* dc) {
  const toolkit::ChartSettings& s = chart_->Settings();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.text);
  const int g = s.groupLabels ? 1 : 0;
  const bool one = ModeOne();
  // Mode one starts at the strip's right end and subtracts where the other mode adds, so the first
  // group is the rightmost.
  int x = one ? pictureWidth_ : 0;
  float scale = static_cast<float>(p_.Height() - d_) / static_cast<float>(stepCount_ * valueStep_);
  if (scale <= 1.0f) scale = 1.0f;
  const int bottom = v_.Height() - g * lineHeight_ - 2;
  // The value labels go on after every bar, so that no bar drawn later
  // covers the label of the one before it.
  struct ValueLabel {
    int x, y;
    std::string text;
  };
  std::vector<ValueLabel> labels;
  for (KxChartGroup& group : chart_->Groups()) {
    int groupLeft = 0, groupRight = 0;
    if (!one) {
      x += s.barGap;
      groupLeft = x;
    } else {
      x -= s.barGap;
      groupRight = x;
    }
    // Rows outside the window are walked as well, because their hit rectangles and their share of
    // x are needed even when nothing of them is drawn.
    for (KxChartGroupRow& row : group.rows) {
      KxColor color;
      const float v = source_->GetRow(row.row, color, nullptr);
      const float scaled = chart_->ScaleValue(v);
      // A scaled value of zero or less still gets a bar two pixels high, so the row stays visible
      // and can be pointed at.
      const int h = std::max(2, static_cast<int>(std::ceil(scaled * scale)));
      RECT r = one ? RECT{x - s.size, bottom - h, x, bottom} : RECT{x, bottom - h, x + s.size, bottom};
      DrawBar(dc, r, row);
      x += one ? -s.size : s.size;
      // A value label is centred on its bar and at most a bar's width wider.
      if (s.valueLabels && r.right + s.size + a_ + b_ >= low_ && r.left - s.size < high_) {
        const std::string label = controls::ChartDisplay(controls::ChartNumber(v), chart_->Language());
        const int w = toolkit::TextExtent(label, chart_->LabelFont(), chart_->Language()).right;
        // The offset turns negative when the text is wider than the bar: a text of 40 over a bar
        // of 30 starts 5 pixels to the left of it.
        const int left = r.left + (s.size - w) / 2;
        labels.push_back({left + a_ + b_, r.top - lineHeight_ - a_ - b_, label});
      }
    }
    // Room for the last bar's side face. Without it the next group would start over that face when
    // the gap is small.
    x += one ? -d_ : d_;
    if (!one)
      groupRight = x;
    else
      groupLeft = x;
    if (s.groupLabels && groupRight >= low_ && groupLeft < high_) {
      // FitLabel works on a copy, so the group's own text stays whole for the next composition,
      // when the width may differ.
      std::string label = group.text;
      const int offset = chart_->FitLabel(label, groupRight - groupLeft);
      toolkit::TextOut(dc, groupLeft + offset, p_.bottom + 1, label, chart_->LabelFont(), chart_->Language());
    }
  }
  for (const ValueLabel& label : labels)
    toolkit::TextOut(dc, label.x, label.y, label.text, chart_->LabelFont(), chart_->Language());
}

// Draws straight on the chart in client coordinates, outside the scrolling bitmap, so the axis
// stays in place while the bars move.
void KxVBarChart::DrawValueAxis(DC* dc) {
  const toolkit::ChartSettings& s = chart_->Settings();
  chart_->DrawBorder(dc);
  const int m = s.borderWidth, l = lineHeight_, g = s.groupLabels ? 1 : 0, t = s.valueLabels ? 1 : 0, d = d_;
  const Pen old = dc->SelectPen(Pen{PS_SOLID, 1, s.line});
  auto line = [&](int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  };
  const int w = labelWidth_;
  const bool one = ModeOne();
  if (!one)
    line(w + m, m + t * l + d, w + m, v_.bottom - g * l);
  else
    line(v_.right, t * l + d, v_.right, c_.bottom - g * l);
  // With depth, the axis gets a slanted wall that joins its front line to a back line d pixels to
  // the right and d pixels higher.
  if (s.kind == toolkit::kChartVBarDepth) {
    const int yb = c_.bottom - g * l - m - 1;
    if (!one) {
      const int x0 = w + m;
      line(x0 + d + 1, m + t * l, x0 + d + 1, p_.bottom - t * l - m - d);
      line(x0, m + t * l + d, x0 + d + 1, m + t * l);
      line(x0, yb, x0 + d + 1, yb - d);
      line(x0 + d + 1, yb, x0, yb);
    } else {
      const int x1 = v_.right;
      line(x1 + d, m + t * l, x1 + d, p_.bottom - m - d);
      line(x1, m + t * l + d, x1 + d + 1, m + t * l);
      line(x1, yb, x1 + d + 1, yb - d);
      line(x1 + d, m + t * l, x1 - 1, m + t * l);
    }
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.text);
  axisLabels_.clear();
  // The loop stops short of stepCount_, so the top label that set the column's width is measured
  // but not drawn.
  for (int i = 1; i < stepCount_; ++i) {
    int tx = 0, ty = 0;
    if (!one) {
      tx = v_.left - d;
      // With v_.bottom at 300, steps of 25, a group label line of 12 and a_ at 5, the second tick
      // lies at 300 - 50 - 12 + 5 = 243.
      ty = v_.bottom - i * stepHeight_ - g * l + a_;
      dc->SelectPen(Pen{PS_SOLID, 1, s.line});
      line(tx - 2, ty, tx, ty);
    } else {
      tx = v_.right;
      ty = v_.bottom - i * stepHeight_ - g * l + a_ - e_;
      dc->SelectPen(Pen{PS_SOLID, 1, s.line});
      line(tx + 2, ty, tx, ty);
    }
    if (d > 0) {
      dc->SelectPen(Pen{PS_DOT, 1, s.line});
      line(tx, ty, tx + d, ty - d);
    }
    const std::string label = AxisLabel(i);
    axisLabels_.push_back(label);
    const platform::RECT extent = toolkit::TextExtent(label, chart_->LabelFont(), chart_->Language());
    const int lw = extent.right, lh = extent.bottom;
    if (!one)
      toolkit::TextOut(dc, v_.left - lw - 4 - d, v_.bottom - i * stepHeight_ - lh / 2 - g * l, label,
                       chart_->LabelFont(), chart_->Language());
    else
      toolkit::TextOut(dc, v_.right + e_ + d, v_.bottom - i * stepHeight_ - lh / 2 - g * l - d, label,
                       chart_->LabelFont(), chart_->Language());
  }
  dc->SelectPen(old);
}

void KxVBarChart::Blit(DC* dc) {
  // Until a build has succeeded there is no bitmap to show.
  if (!picture_) return;
  EnsureComposed();
  DC memory;
  memory.SelectBitmap(picture_);
  const RECT from{0, 0, v_.Width(), v_.Height()};
  if (chart_->HasBackground())
    chart_->DrawTransparent(dc, v_.left, v_.top, &memory, from, 0);
  else
    dc->BitBlt(v_.left, v_.top, v_.Width(), v_.Height(), &memory, 0, 0, SRCCOPY);
}

void KxVBarChart::Paint() {
  std::unique_ptr<DC> dc = chart_->GetDC();
  const toolkit::ChartSettings& s = chart_->Settings();
  if (s.backImage)
    s.backImage->Draw(dc.get(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  else
    dc->FillSolidRect(c_, s.background);
  // The blit comes after the backdrop, which would cover the bars, and before the axis, whose
  // ticks need the stepHeight_ that a composition sets.
  Blit(dc.get());
  DrawValueAxis(dc.get());
}

// FirstBar() counts rows across the groups from 0: with groups of 3 and 4 rows, 5 is the third row
// of the second group. An index past the last row leaves the scroll position alone.
void KxVBarChart::ScrollToFirstBar() {
  int n = 0;
  for (const KxChartGroup& group : chart_->Groups())
    for (const KxChartGroupRow& row : group.rows) {
      if (n++ == chart_->FirstBar()) {
        chart_->SetScrollPos(row.hit.left);
        chart_->SetDragStart(row.hit.left);
        return;
      }
    }
}

// Returns 0 when a layout could be rendered, and -1 without a data source or when no bar size
// works.
int KxVBarChart::Build(const RECT&) {
  source_ = chart_->GetSource();
  c_ = chart_->GetClientRect();
  if (!source_) return -1;
  toolkit::ChartSettings& s = chart_->Settings();
  // Cancels the loop's first decrement, so the first attempt uses the size that was asked for.
  s.size += 1;
  bool made = false;
  int previous = s.size + 1;
  while (true) {
    s.size -= 1;
    CalcLayout();
    if (s.size < minThickness_ || s.size < 1) break;
    if (Render()) {
      made = true;
      break;
    }
    // CalcLayout lifts the size back to minThickness_, so at the minimum it stops shrinking. With
    // a minimum of 20, the try after a failed 20 is 20 again, and this test ends the loop.
    if (s.size >= previous) break;
    previous = s.size;
  }
  if (!made) return -1;
  // The bars' places (and the first bar's) come with a composition.
  EnsureComposed();
  if (chart_->FirstBar() != 0) ScrollToFirstBar();
  SetUpScrollBar();
  // ScrollToFirstBar may have moved the position since the first composition. If it did not, this
  // call does nothing.
  EnsureComposed();
  return 0;
}

void KxVBarChart::Zoom(int amount) {
  toolkit::ChartSettings& s = chart_->Settings();
  const int oldSize = s.size, oldWidth = pictureWidth_;
  s.size = std::min(p_.Width() / 2, std::max(minThickness_, s.size + amount));
  // A failed render leaves the old bitmap in place, so the old size and width are put back to
  // match it.
  if (!Render()) {
    s.size = oldSize;
    pictureWidth_ = oldWidth;
    return;
  }
  if (!s.fixedGap) s.barGap = s.size / 3;
  // Keeps the view at the same fraction of the strip: position 100 in an old range of 400 becomes
  // 200 in a new range of 800. The floor of 1 avoids dividing by zero when everything fitted
  // before.
  const int t = std::max(1, oldWidth - v_.Width());
  const int position = static_cast<int>(static_cast<long long>(MaxScroll()) * chart_->ScrollPos() / t);
  chart_->SetScrollPos(position);
  lastThumb_ = position;
  if (KxTabScrollBar* bar = s.hScroll) bar->SetRange(0, std::max(0, MaxScroll()), false);
  // A move of zero clamps the new position, shows the picture and sets the thumb without telling
  // the chart's owner of a scroll.
  ScrollBy(0);
}

int KxVBarChart::HitTest(int x, int y, std::string& text) {
  text.clear();
  EnsureComposed();
  y -= chart_->Settings().borderWidth;
  if (!ModeOne()) {
    x -= v_.left;
    if (x < 0) return 0;
    x += chart_->ScrollPos();
  } else {
    // The window's right edge stands for the strip's right end at position 0. With a strip of
    // 1000, v_.right at 400 and position 120, a point at x 350 maps to 950 - 120 = 830.
    x = pictureWidth_ - (v_.right - x);
    if (x < 0) return 0;
    x -= chart_->ScrollPos();
  }
  for (const KxChartGroup& group : chart_->Groups())
    for (const KxChartGroupRow& row : group.rows)
      if (row.hit.Contains({x, y})) {
        text = row.text;
        return 1;
      }
  return 0;
}
