#include "controls/charts/kxpiechart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/charts/chartlabels.h"
#include "controls/charts/kxchart.h"
#include "foundation/kxcolor.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/textout.h"

using namespace platform;

KxPieChart::KxPieChart(KxChart* chart) : ScrollingDrawer(chart) {}

KxTabScrollBar* KxPieChart::ScrollBar() const { return chart_->Settings().hScroll; }

int& KxPieChart::RadiusRef() { return chart_->Settings().size; }
int KxPieChart::Radius() const { return chart_->Settings().size; }

POINT KxPieChart::Rotate(int x, int y, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {static_cast<int>(static_cast<float>(x) * c - static_cast<float>(y) * s),
          static_cast<int>(static_cast<float>(x) * s + static_cast<float>(y) * c)};
}

void KxPieChart::ComputeVerticalRadius() {
  const int radius = Radius();
  if (chart_->Settings().kind == toolkit::kChartPie) {
    vRadius_ = radius;
  } else {
    const int room = (std::abs(plot_.Height()) - 3 * fontHeight_ - 2 * half_) / 2;
    vRadius_ = std::min(static_cast<int>(0.85 * radius), room);
  }
}

void KxPieChart::Layout() {
  const toolkit::ChartSettings& s = chart_->Settings();
  fontHeight_ = chart_->LabelFont().height;
  half_ = fontHeight_ / 2;
  const int m = s.borderWidth;
  plot_ = {client_.left + m, client_.top + m, client_.right - m, client_.bottom - m};
  labelWidth_ = toolkit::TextExtent(controls::ChartDisplay(controls::ChartNumber(888.8), s.language),
                                    chart_->LabelFont(), chart_->Language())
                    .right;
  depth_ = 0;
  if (s.kind == toolkit::kChartPieDepth) {
    const int e = (client_.Height() - 2 * fontHeight_) / 2;
    depth_ = static_cast<int>(s.depthRatio * (s.depthPercent / 100.0 * e) / 100);
  }
  if (RadiusRef() > RadiusBound()) RadiusRef() = RadiusBound();
  ComputeVerticalRadius();
}

// Lays the pies out for the current radius: the width they need side by
// side and a picture of the plot's size; the pies are drawn when shown.
int KxPieChart::Render() {
  const int groups = static_cast<int>(chart_->Groups().size());
  pictureWidth_ = std::max(groups * Cell(), plot_.Width());
  tiles_.clear();
  composedAt_ = -1;
  return FitPicture(picture_, plot_.Width(), std::abs(plot_.Height())) ? 1 : 0;
}

// One pie with its slice labels and its group label, in a tile of the
// pie's cell; its hit rectangles are kept in the coordinates of the whole
// row of pies.
const Bitmap* KxPieChart::TileOf(int group) {
  if (const auto found = tiles_.find(group); found != tiles_.end()) return found->second.get();
  const toolkit::ChartSettings& s = chart_->Settings();
  const int cell = Cell(), height = picture_->Height();
  std::shared_ptr<Bitmap> tile = Bitmap::Create(cell, height);
  if (!tile) return nullptr;
  DC dc;
  dc.SelectBitmap(tile);
  dc.FillSolidRect({0, 0, cell, height}, s.background);
  const Pen oldPen = dc.SelectPen(Pen{PS_SOLID, 0, s.line});
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(s.text);
  const int radius = Radius(), l = LabelColumn();
  const int bottom = height - 2 * fontHeight_ - half_;
  const RECT box{l, bottom - 2 * vRadius_, l + 2 * radius, bottom};
  DrawPie(&dc, box, group, group * cell);
  std::string label = chart_->Groups()[static_cast<std::size_t>(group)].text;
  const int offset = chart_->FitLabel(label, 2 * radius);
  toolkit::TextOut(&dc, box.left + offset, height - fontHeight_, label, chart_->LabelFont(), chart_->Language());
  dc.SelectPen(oldPen);
  return tiles_.emplace(group, std::move(tile)).first->second.get();
}

// The plot's picture at scroll `position`: the tiles of the pies in view,
// drawn where missing; tiles more than a screen away are let go.
void KxPieChart::Compose(int position) {
  const toolkit::ChartSettings& s = chart_->Settings();
  const int width = picture_->Width(), height = picture_->Height(), cell = std::max(1, Cell());
  const int groups = static_cast<int>(chart_->Groups().size());
  DC memory;
  memory.SelectBitmap(picture_);
  memory.FillSolidRect({0, 0, width, height}, s.background);
  const int first = position / cell, last = std::min(groups - 1, (position + width - 1) / cell);
  for (int g = first; g <= last; ++g) {
    const Bitmap* tile = TileOf(g);
    if (!tile) continue;
    DC source;
    source.SelectBitmap(tiles_[g]);
    memory.BitBlt(g * cell - position, 0, cell, height, &source, 0, 0, SRCCOPY);
  }
  const int reach = std::max(1, width / cell);
  for (auto it = tiles_.begin(); it != tiles_.end();)
    it = it->first < first - reach || it->first > last + reach ? tiles_.erase(it) : std::next(it);
  composedAt_ = position;
}

const Bitmap* KxPieChart::Picture() {
  if (!picture_) return nullptr;
  if (composedAt_ != chart_->ScrollPos()) Compose(chart_->ScrollPos());
  return picture_.get();
}

// A slice of the ellipse around `centre` from angle `from` to angle `to`
// (radians, counter-clockwise on the screen from three o'clock), as a
// polygon of the centre and points on the arc: its cost follows the slice's
// size, so a pie of many thin slices draws as fast as one of a few.
void KxPieChart::DrawSlice(DC* dc, POINT centre, double from, double to) const {
  constexpr double kTurn = 6.283185307179586;
  if (to <= from) return;
  const double rx = Radius(), ry = vRadius_;
  const bool whole = to - from >= kTurn - 1e-9;
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / (kTurn / 120))));
  std::vector<POINT> points;
  points.reserve(static_cast<std::size_t>(steps) + 2);
  if (!whole) points.push_back(centre);
  for (int k = 0; k <= steps; ++k) {
    const double a = from + (to - from) * k / steps;
    points.push_back({centre.x + static_cast<int>(std::lround(rx * std::cos(a))),
                      centre.y - static_cast<int>(std::lround(ry * std::sin(a)))});
  }
  dc->Polygon(points);
}

void KxPieChart::DrawPie(DC* dc, const RECT& box, int group, int originX) {
  const toolkit::ChartSettings& s = chart_->Settings();
  KxChartGroup& g = chart_->Groups()[static_cast<std::size_t>(group)];
  const int radius = Radius();
  const POINT centre{box.left + radius, box.bottom - vRadius_};
  std::vector<float> values;
  values.reserve(g.rows.size());
  double total = 0;
  KxColor unused;
  for (const KxChartGroupRow& row : g.rows) {
    values.push_back(source_->GetRow(row.row, unused, nullptr));
    total += values.back();
  }
  // A group that adds up to nothing draws an empty pie and shares of 0.
  if (total == 0 && !g.rows.empty()) {
    const Brush oldBrush = dc->SelectBrush(Brush::Solid(s.background));
    dc->Ellipse(box.left, box.top, box.right, box.bottom);
    dc->SelectBrush(oldBrush);
  }
  // Label points lie on a circle a half line outside the rim; on the
  // flattened pie their height follows the vertical radius, so that a label
  // stands as far off the rim as on a flat pie.
  const float rim =
      radius + half_ > 0 ? static_cast<float>(vRadius_ + half_) / static_cast<float>(radius + half_) : 1.0f;
  POINT start{radius, 0};
  POINT label{radius + half_, 0};
  double angle = 0;  // where the slice starts, counted as the slices add up
  for (std::size_t i = 0; i < g.rows.size(); ++i) {
    KxChartGroupRow& row = g.rows[i];
    const double f = total != 0 ? values[i] / total : 0.0;
    const float a = static_cast<float>(f * 6.283185307);
    POINT end = Rotate(start.x, start.y, -a);
    const POINT nextLabel = Rotate(label.x, label.y, -a);
    const double angleEnd = i + 1 == g.rows.size() ? 6.283185307179586 : angle + a;
    if (i + 1 == g.rows.size()) end = {radius, 0};
    const POINT mid = Rotate(label.x, label.y, -a / 2);
    if (total != 0) {
      // The wall under the part of the slice below the centre (past half a
      // turn), drawn one pixel lower for each pixel of depth.
      if (depth_ > 0 && angleEnd > 3.141592653589793) {
        KxColor shade = row.color;
        shade.AdjustHLS(0, -40, 0);
        const Brush oldBrush = dc->SelectBrush(Brush::Solid(shade));
        const Pen oldPen = dc->SelectPen(Pen{PS_SOLID, 0, shade});
        const double w0 = std::max(angle, 3.141592653589793);
        for (int d = 1; d <= depth_; ++d) DrawSlice(dc, {centre.x, centre.y + d}, w0, angleEnd);
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);
      }
      const Brush oldBrush = dc->SelectBrush(Brush::Solid(row.color));
      DrawSlice(dc, centre, angle, angleEnd);
      dc->SelectBrush(oldBrush);
    }
    const std::string text = controls::ChartDisplay(controls::ChartNumber(f * 100), s.language);
    // A label beside the lower half stands clear of the side wall under it.
    POINT anchor{centre.x + mid.x, centre.y + static_cast<int>(static_cast<float>(mid.y) * rim)};
    if (mid.y > 0) anchor.y += depth_;
    anchor.y -= fontHeight_ / 2;
    if (mid.x < 0) anchor.x -= labelWidth_ + half_ / 2;
    toolkit::TextOut(dc, anchor.x, anchor.y, text, chart_->LabelFont(), chart_->Language());
    const int width = toolkit::TextExtent(text, chart_->LabelFont(), chart_->Language()).right;
    row.hit = {originX + anchor.x, anchor.y, originX + anchor.x + width, anchor.y + fontHeight_};
    start = end;
    label = nextLabel;
    angle = angleEnd;
  }
}

int KxPieChart::Build(const RECT&) {
  source_ = chart_->GetSource();
  client_ = chart_->GetClientRect();
  if (!source_) return 1;
  while (true) {
    Layout();
    if (Radius() < 1) return 1;
    if (Render()) break;
    --RadiusRef();
  }
  SetUpScrollBar();
  // The pies in view, and with them their hit rectangles.
  Compose(chart_->ScrollPos());
  return 0;
}

void KxPieChart::DrawVisible(DC* dc) {
  if (!Picture()) return;
  DC memory;
  memory.SelectBitmap(picture_);
  const RECT from{0, 0, picture_->Width(), picture_->Height()};
  if (chart_->HasBackground())
    chart_->DrawTransparent(dc, plot_.left, plot_.top, &memory, from, 0);
  else
    dc->BitBlt(plot_.left, plot_.top, from.Width(), from.Height(), &memory, 0, 0, SRCCOPY);
}

void KxPieChart::Paint() {
  std::unique_ptr<DC> dc = chart_->GetDC();
  const toolkit::ChartSettings& s = chart_->Settings();
  if (s.backImage)
    s.backImage->Draw(dc.get(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  else
    dc->FillSolidRect(client_, s.background);
  chart_->DrawBorder(dc.get());
  DrawVisible(dc.get());
}

int KxPieChart::HitTest(int x, int y, std::string& text) {
  x -= plot_.left;
  if (x < 0 || !Picture()) return 0;
  x += chart_->ScrollPos();
  y -= plot_.top;
  // Only the pies in view are drawn at the current radius, and a pie's
  // labels stay inside its cell.
  const int g = x / std::max(1, Cell());
  if (!tiles_.count(g)) return 0;
  for (const KxChartGroupRow& row : chart_->Groups()[static_cast<std::size_t>(g)].rows)
    if (row.hit.Contains({x, y})) {
      text = row.text;
      return 1;
    }
  return 0;
}

void KxPieChart::Zoom(int amount) {
  const int oldRadius = Radius(), oldWidth = pictureWidth_;
  // The radius stays within 1 and the bound.
  RadiusRef() = std::max(1, std::min(oldRadius + amount, RadiusBound()));
  ComputeVerticalRadius();
  if (!Render()) {
    RadiusRef() = oldRadius;
    ComputeVerticalRadius();
    pictureWidth_ = oldWidth;
    return;
  }
  const int d = std::max(1, oldWidth - plot_.Width());
  const int position = static_cast<int>(static_cast<long long>(std::max(0, MaxScroll())) * chart_->ScrollPos() / d);
  chart_->SetScrollPos(position);
  lastThumb_ = position;
  if (KxTabScrollBar* bar = chart_->Settings().hScroll) bar->SetRange(0, std::max(0, MaxScroll()), false);
  ScrollBy(0);
}
