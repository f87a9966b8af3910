#pragma once
// The chart control (window type 1): the rows of a chart source drawn as
// pies, vertical or horizontal bars (flat or with depth) or a table. The
// user scrolls by dragging with S held and zooms with Z held; a hint shows
// the label of the slice or bar under a resting pointer (timer 100, 500
// ms). It takes its settings from its KxTabChart on attach, gives the
// changed ones back on detach, and reports WM_CHART_NOTIFY through the
// item: 1 scrolled, 2 zoomed, 3 the chart could not be built.
#include <cstdint>
#include <memory>
#include <string>

#include "controls/charts/chartdrawer.h"
#include "controls/charts/kxchartgroup.h"
#include "foundation/kxbitset.h"
#include "foundation/kxfontrecord.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/chartcontrol.h"

class KxChartData;
class KxGroupFormatter;
class KxHintWnd;
class KxTabChart;
class KxChartTable;
class KxTabItem;

class KxChart : public platform::Window, public toolkit::ChartControl {
 public:
  static constexpr std::uintptr_t kHintTimer = 100;
  static constexpr std::uint32_t kHintMs = 500;
  static constexpr int kHintId = 4002;

  KxChart();
  ~KxChart() override;

  bool CreateWnd(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id) {
    return CreateWnd(style, rect, parent, id);
  }
  // 0 when built.
  int Build(const platform::RECT& rect);
  // Replaces the group builder and builds the group list.
  const KxChartGroupList& MakeGroups(const KxBitSet& keys, const KxBitSet& colors, std::string_view groupTemplate,
                                     std::string_view rowTemplate);

  KxChartData* GetSource() const { return settings_.source; }
  // Colour group n's series colour, cycling through the colours in use.
  KxColor GetSeriesColor(int n) const override;
  // Cuts the label to `width` pixels when wider; the offset that centres it.
  int FitLabel(std::string& text, int width) const;
  // The value, or its decimal logarithm on a logarithmic chart (0 for a
  // value of 0 or below, whose logarithm is not finite).
  float ScaleValue(float value) const;
  void DrawBorder(platform::DC* dc) const;
  // Lays the source rectangle of `source` over the background copy at
  // (x, y) of `target`: the background colour is transparent.
  void DrawTransparent(platform::DC* target, int x, int y, const platform::DC* source, const platform::RECT& from,
                       int heightCut) const;
  void Notify(int event);

  // Settings and state the drawers read and write.
  toolkit::ChartSettings& Settings() { return settings_; }
  const toolkit::ChartSettings& Settings() const { return settings_; }
  foundation::Language Language() const { return settings_.language; }
  const KxFontRecord& LabelFont() const { return labelFont_; }
  KxChartGroupList& Groups();
  KxGroupFormatter* GroupBuilder() const { return builder_.get(); }
  int ScrollPos() const { return scrollPos_; }
  void SetScrollPos(int pos) { scrollPos_ = pos; }
  void SetDragStart(int pos) { dragStart_ = pos; }
  int FirstBar() const { return firstBar_; }
  void SetFirstBar(int row) { firstBar_ = row; }
  int TableHelpId() const { return tableHelpId_; }
  bool HasBackground() const { return background_ != nullptr; }
  const std::string& HintText() const { return hintText_; }
  bool IsReady() const { return ready_; }
  bool InScrollMode() const { return scrollMode_; }
  bool InZoomMode() const { return zoomMode_; }
  controls::ChartDrawer* Drawer() const { return drawer_.get(); }
  KxChartTable* Table() const;
  KxHintWnd* Hint() const { return hint_.get(); }
  KxTabChart* Item() const;

  // The pointer and keys, as the messages bring them.
  void OnMouseMove(int x, int y);
  void DragScroll(int x, int y);
  void DragZoom(int x, int y);
  bool OnKeyDown(int key, platform::LPARAM lParam);
  bool OnKeyUp(int key);
  void OnTimer(std::uintptr_t id);
  int HitTest(int x, int y);

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  bool IsPie() const;
  bool IsVBar() const;
  bool IsHBar() const;
  int OnAttach(KxTabChart* item);
  void OnDetach();
  bool ModeKey(bool down, bool& mode, bool blocking, bool allowed, bool cursorOn, platform::HCURSOR cursor);

  toolkit::ChartSettings settings_;
  bool ready_ = false;
  bool buttonDown_ = false;
  bool scrollMode_ = false;
  bool zoomMode_ = false;
  std::shared_ptr<platform::Bitmap> background_;
  std::unique_ptr<controls::ChartDrawer> drawer_;
  std::unique_ptr<KxGroupFormatter> builder_;
  std::unique_ptr<KxHintWnd> hint_;
  platform::WeakRef<KxTabItem> item_;
  KxFontRecord labelFont_;
  std::string hintText_;
  platform::HCURSOR savedCursor_ = 0;
  int firstBar_ = 0;
  int tableHelpId_ = 0;
  int dragStart_ = 0;
  int scrollPos_ = 0;
  platform::POINT lastPointer_{};
  platform::POINT lastDrag_{};
};
