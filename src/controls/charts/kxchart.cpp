/*
 * The chart window, which leaves the picture to a drawer chosen by chart kind. WM_ITEM_ATTACH
 * copies the item's settings, takes over its stored groups and builds the drawer; from then on
 * painting, scrolling, dragging and hints go through that drawer. WM_ITEM_DETACH hands settings
 * and groups back to the item and frees the drawer. ready_ is true only after a successful attach
 * and until detach, and mouse moves and keys are ignored without it. Holding S or Z makes a drag
 * scroll or zoom.
 */
#include "controls/charts/kxchart.h"

#include <algorithm>
#include <cmath>

#include "controls/charts/chartlabels.h"
#include "controls/charts/kxcharttable.h"
#include "controls/charts/kxgroupformatter.h"
#include "controls/charts/kxhbarchart.h"
#include "controls/charts/kxhintwnd.h"
#include "controls/charts/kxpiechart.h"
#include "controls/charts/kxvbarchart.h"
#include "controls/kxlistbox.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "toolkit/chartseries.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxtabchart.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"

using namespace platform;
using toolkit::ChartKind;

KxChart::KxChart() = default;

KxChart::~KxChart() {
  // The drawer was given a pointer to this chart, so it goes while the other members still exist.
  drawer_.reset();
  hint_.reset();
}

bool KxChart::CreateWnd(DWORD style, const RECT& rect, Window* parent, int id) {
  return Window::Create("", "", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

// The item is held by a weak reference, so callers must be ready for null.
KxTabChart* KxChart::Item() const { return static_cast<KxTabChart*>(item_.Get()); }

KxChartTable* KxChart::Table() const {
  // The cast rests on Build making a KxChartTable for this kind. Null for other kinds and while no
  // drawer exists.
  return settings_.kind == toolkit::kChartTable ? static_cast<KxChartTable*>(drawer_.get()) : nullptr;
}

bool KxChart::IsPie() const {
  return settings_.kind == toolkit::kChartPie || settings_.kind == toolkit::kChartPieDepth;
}
bool KxChart::IsVBar() const {
  return settings_.kind == toolkit::kChartVBar || settings_.kind == toolkit::kChartVBarDepth;
}
bool KxChart::IsHBar() const {
  return settings_.kind == toolkit::kChartHBar || settings_.kind == toolkit::kChartHBarDepth;
}

KxColor KxChart::GetSeriesColor(int n) const {
  return toolkit::SeriesColor(settings_.series, settings_.seriesCount, n);
}

int KxChart::FitLabel(std::string& text, int width) const {
  return controls::ChartFitLabel(text, width, labelFont_, settings_.language);
}

// On a logarithmic chart 1000 becomes 3, and zero or a negative value, which has no logarithm,
// becomes 0.
float KxChart::ScaleValue(float value) const {
  if (!settings_.logarithmic) return value;
  return value > 0.0f ? std::log10(value) : 0.0f;
}

KxChartGroupList& KxChart::Groups() {
  // One empty list shared by all charts without a builder. It is handed out by plain reference, so
  // nothing may be added to it.
  static KxChartGroupList none;
  return builder_ ? builder_->Groups() : none;
}

void KxChart::Notify(int event) {
  if (KxTabChart* item = Item()) item->Inform(event);
}

const KxChartGroupList& KxChart::MakeGroups(const KxBitSet& keys, const KxBitSet& colors,
                                            std::string_view groupTemplate, std::string_view rowTemplate) {
  // The old builder is dropped along with its groups, so references into them end here.
  builder_ = std::make_unique<KxGroupFormatter>(this, settings_.source);
  return builder_->BuildGroups(keys, colors, groupTemplate, rowTemplate, settings_.seriesColors);
}

void KxChart::DrawBorder(DC* dc) const {
  const RECT c = GetClientRect();
  const int width = settings_.borderWidth;
  // Any width other than 1 or 2 draws no border.
  if (width != 1 && width != 2) return;
  auto line = [&](int x1, int y1, int x2, int y2, COLORREF color) {
    const Pen old = dc->SelectPen(Pen{PS_SOLID, 1, color});
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectPen(old);
  };
  line(c.left, c.top, c.left, c.bottom, RGB(127, 127, 127));
  line(c.left, c.top, c.right, c.top, RGB(127, 127, 127));
  // Drawn upwards because LineTo leaves out its end point: the top right corner keeps the dark
  // grey of the line before.
  line(c.right - 1, c.bottom - 1, c.right - 1, c.top, RGB(255, 255, 255));
  line(c.left, c.bottom - 1, c.right - 1, c.bottom - 1, RGB(255, 255, 255));
  if (width == 2) {
    line(c.left + 1, c.top + 1, c.left + 1, c.bottom - 2, RGB(0, 0, 0));
    line(c.left + 1, c.top + 1, c.right - 2, c.top + 1, RGB(0, 0, 0));
    line(c.right - 2, c.bottom - 2, c.right - 2, c.top + 1, RGB(223, 223, 223));
    line(c.left + 1, c.bottom - 2, c.right - 1, c.bottom - 2, RGB(223, 223, 223));
  }
}

// Paints part of `source` over the chart's background as if its background colour were glass.
// heightCut takes rows off the bottom of `from`. Without a background bitmap nothing is drawn.
void KxChart::DrawTransparent(DC* target, int x, int y, const DC* source, const RECT& from, int heightCut) const {
  const int w = from.Width(), h = from.Height() - heightCut;
  if (!background_ || w <= 0 || h <= 0) return;
  std::shared_ptr<Bitmap> work = Bitmap::Create(w, h);
  if (!work) return;
  // The background under (x, y), then the picture where it is not the
  // background colour.
  const Pixel key = ToPixel(settings_.background);
  const Bitmap& picture = *source->GetBitmap();
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const int bx = x + col, by = y + row;
      Pixel p = 0;
      // A point outside the background bitmap stays 0 unless the picture covers it.
      if (bx >= 0 && by >= 0 && bx < background_->Width() && by < background_->Height()) p = background_->At(bx, by);
      const int sx = from.left + col, sy = from.top + row;
      if (sx >= 0 && sy >= 0 && sx < picture.Width() && sy < picture.Height()) {
        const Pixel q = picture.At(sx, sy);
        // The top byte is left out, so only the colour decides. A picture pixel that happens to
        // have the background colour is see-through as well.
        if ((q & 0xFFFFFF) != (key & 0xFFFFFF)) p = q;
      }
      work->Set(col, row, p);
    }
  }
  DC memory;
  memory.SelectBitmap(work);
  target->BitBlt(x, y, w, h, &memory, 0, 0, SRCCOPY);
}

int KxChart::Build(const RECT& rect) {
  const RECT client = GetClientRect();
  // Made anew on each build because the bitmap has the size of the client area.
  background_.reset();
  if (settings_.backImage && client.Width() > 0 && client.Height() > 0) {
    background_ = Bitmap::Create(client.Width(), client.Height());
    if (background_) {
      DC memory;
      memory.SelectBitmap(background_);
      settings_.backImage->Draw(&memory, 0, 0, client.Width(), client.Height(), 0, 0, SRCCOPY);
    }
  }
  toolkit::Services::Get().LoadFont(settings_.labelFont, Language(), labelFont_);
  // Without stored groups a default set is made, with no attribute as key and all of them as
  // colours. It has to exist before the drawer is built.
  if (!builder_) {
    const int n = settings_.source ? settings_.source->AttribCount() : 0;
    KxBitSet keys(static_cast<std::uint32_t>(n)), colors(static_cast<std::uint32_t>(n));
    colors.SetAll();
    MakeGroups(keys, colors, "", "");
  } else {
    // Stored groups come from an earlier attachment, so their builder has to be pointed at this
    // chart.
    builder_->SetChart(this);
  }
  if (hint_) hint_->Create(WS_CHILD, {0, 0, 0, 0}, this, kHintId);
  if (!drawer_) {
    if (IsPie())
      drawer_ = std::make_unique<KxPieChart>(this);
    else if (IsVBar())
      drawer_ = std::make_unique<KxVBarChart>(this);
    else if (IsHBar())
      drawer_ = std::make_unique<KxHBarChart>(this);
    else if (settings_.kind == toolkit::kChartTable)
      drawer_ = std::make_unique<KxChartTable>(this);
  }
  // A kind that none of the branches knows leaves no drawer and still counts as built, since 0
  // means success.
  return drawer_ ? drawer_->Build(rect) : 0;
}

int KxChart::OnAttach(KxTabChart* item) {
  lastPointer_ = {0, 0};
  buttonDown_ = zoomMode_ = scrollMode_ = false;
  item_ = WeakRef<KxTabItem>(item);
  // A copy: changes made while attached reach the item only when OnDetach writes them back.
  settings_ = item->Settings();
  // Takes back the groups that OnDetach left with the item, so Build need not make them again.
  if (std::unique_ptr<toolkit::ChartGroupBuilder> kept = item->TakeGroupBuilder())
    builder_.reset(dynamic_cast<KxGroupFormatter*>(kept.release()));
  // Groups made over another source name rows this one may not have.
  if (builder_ && builder_->Source() != settings_.source) builder_.reset();
  scrollPos_ = settings_.scrollPos;
  hint_ = std::make_unique<KxHintWnd>(settings_.hintFont, settings_.hintText, settings_.hintBackground,
                                      settings_.language, settings_.zoomCursor);
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  // item_ is already set here, so Notify can tell the item of the failure.
  if (Build(r) != 0) {
    ready_ = false;
    Notify(toolkit::kChartBuildFailed);
    return 0;
  }
  if (KxChartTable* table = Table()) {
    // A table's place is its current row; the other kinds restore a scroll position instead.
    if (table->GetListBox()) table->GetListBox()->SetCurRow(settings_.tableRow);
  } else if (drawer_) {
    drawer_->RestoreScroll(settings_.scrollPos);
  }
  // Comes after Build because WM_SETFOCUS passes the focus on to a table's list box, which must
  // exist by then.
  SetFocus();
  ready_ = true;
  return 1;
}

void KxChart::OnDetach() {
  KillTimer(kHintTimer);
  KxTabChart* item = Item();
  if (item) {
    toolkit::ChartSettings& kept = item->Settings();
    // The live position and row go into settings_ before it is copied below. The row is read from
    // the drawer, so the drawer must not be freed earlier.
    settings_.scrollPos = scrollPos_;
    if (KxChartTable* table = Table()) settings_.tableRow = table->CurrentRow();
    // What the chart does not give back stays as the item had it.
    toolkit::ChartSettings back = settings_;
    back.groupLabels = kept.groupLabels;
    back.valueLabels = kept.valueLabels;
    back.fixedGap = kept.fixedGap;
    back.language = kept.language;
    back.labelFont = kept.labelFont;
    back.hScroll = kept.hScroll;
    back.vScroll = kept.vScroll;
    kept = back;
    // Moves the groups to the item for the next attach. If the item is gone, the reset below frees
    // them.
    item->StoreGroupBuilder(std::move(builder_));
  }
  drawer_.reset();
  builder_.reset();
  ready_ = false;
  item_ = {};
}

void KxChart::DragScroll(int x, int y) {
  if (!ready_ || !drawer_) return;
  if (IsPie() || IsVBar())
    drawer_->ScrollBy(lastDrag_.x - x);
  else if (IsHBar())
    drawer_->ScrollBy(y - lastDrag_.y);
}

void KxChart::DragZoom(int x, int y) {
  if (!ready_ || !drawer_) return;
  int amount = 0;
  if (IsPie() || IsVBar())
    amount = x - lastDrag_.x;
  else if (IsHBar())
    amount = lastDrag_.y - y;
  else
    return;
  drawer_->Zoom(amount);
  if (amount != 0) Notify(toolkit::kChartZoomed);
}

int KxChart::HitTest(int x, int y) {
  std::string text;
  const int hit = drawer_ ? drawer_->HitTest(x, y, text) : 0;
  // Changed only on a hit, so the text of the last row found stays for OnTimer to show.
  if (hit) hintText_ = text;
  return hit;
}

void KxChart::OnMouseMove(int x, int y) {
  if (!ready_) return;
  if (buttonDown_) {
    if (zoomMode_) {
      if (settings_.zoomDrag) DragZoom(x, y);
    } else if (scrollMode_) {
      if (settings_.scrollDrag) DragScroll(x, y);
      dragStart_ = scrollPos_;
    }
    lastDrag_ = {x, y};
    return;
  }
  // While S or Z is held no hint is prepared, and a repeated move at the same point does not
  // restart the timer.
  if (scrollMode_ || zoomMode_ || (x == lastPointer_.x && y == lastPointer_.y)) return;
  if (settings_.kind != toolkit::kChartTable) {
    // Measured against lastDrag_ itself, so the drawer is asked to scroll by 0.
    DragScroll(lastDrag_.x, lastDrag_.y);
    if (HitTest(x, y))
      SetTimer(kHintTimer, kHintMs);
    else
      KillTimer(kHintTimer);
  }
  lastPointer_ = {x, y};
}

// Enters or leaves the mode of a held key. `blocking` is the other mode: while it is on, this key
// does nothing. The result is always true, so the key counts as handled even when its mode is not
// allowed.
bool KxChart::ModeKey(bool down, bool& mode, bool blocking, bool allowed, bool cursorOn, HCURSOR cursor) {
  if (blocking || !allowed) return true;
  if (down) {
    // A held key repeats. Leaving here keeps savedCursor_ from being overwritten with the mode's
    // own cursor.
    if (mode) return true;
    mode = true;
    if (cursorOn && cursor) savedCursor_ = platform::SetCursor(cursor);
    // With the mouse captured, a drag that leaves the window still reports its moves.
    SetCapture();
  } else {
    mode = false;
    if (cursorOn && savedCursor_) platform::SetCursor(savedCursor_);
    ReleaseCapture();
  }
  return true;
}

bool KxChart::OnKeyDown(int key, LPARAM lParam) {
  if (!ready_) return false;
  if (key == VK_TAB) {
    // A wParam of 1 asks for the previous control, 0 for the next one.
    if (Window* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
    return true;
  }
  // Left unhandled so that it can go on to the surrounding dialog.
  if (key == VK_ESCAPE) return false;
  if (key == 'S' || key == 's')
    return ModeKey(true, scrollMode_, zoomMode_, settings_.scrollDrag, settings_.scrollCursorOn,
                   settings_.scrollCursor);
  if (key == 'Z' || key == 'z')
    return ModeKey(true, zoomMode_, scrollMode_, settings_.zoomDrag, settings_.zoomCursorOn, settings_.zoomCursor);
  KxTabScrollBar* bar = nullptr;
  if (IsPie() || IsVBar())
    bar = settings_.hScroll;
  else if (IsHBar())
    bar = settings_.vScroll;
  else
    return false;
  // WM_KEYDOWN packs the repeat count into the low word of lParam and the key's flags into the
  // high word. The key counts as handled even when there is no bar.
  if (bar) bar->HandleKey(key, static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
  return true;
}

bool KxChart::OnKeyUp(int key) {
  if (!ready_) return false;
  if (key == 'S' || key == 's')
    return ModeKey(false, scrollMode_, zoomMode_, settings_.scrollDrag, settings_.scrollCursorOn,
                   settings_.scrollCursor);
  if (key == 'Z' || key == 'z')
    return ModeKey(false, zoomMode_, scrollMode_, settings_.zoomDrag, settings_.zoomCursorOn, settings_.zoomCursor);
  return false;
}

void KxChart::OnTimer(std::uintptr_t id) {
  // Stopped first, so one rest of the pointer shows the hint once.
  KillTimer(kHintTimer);
  if (id != kHintTimer || scrollMode_ || zoomMode_ || !hint_ || !drawer_) return;
  RECT area = GetClientRect();
  // In this layout the hint is kept to the area the drawer names instead of the whole client area.
  if (settings_.barMode == 1 && (IsVBar() || IsHBar())) area = drawer_->HintArea();
  hint_->ShowHint(lastPointer_.x, lastPointer_.y, hintText_, area, settings_.borderWidth);
}

bool KxChart::PreTranslateMessage(MSG& msg) {
  if (msg.hwnd == this) {
    // Keys are taken before dispatch; a handled one returns true and goes no further.
    if (msg.message == WM_KEYDOWN) return OnKeyDown(static_cast<int>(msg.wParam), msg.lParam);
    if (msg.message == WM_KEYUP) return OnKeyUp(static_cast<int>(msg.wParam));
  }
  return Window::PreTranslateMessage(msg);
}

LRESULT KxChart::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ITEM_ATTACH:
      return OnAttach(reinterpret_cast<KxTabChart*>(lParam));
    case WM_ITEM_DETACH:
      OnDetach();
      return 0;
    case WM_LIST_NOTIFY:
      // The bar follows the list's row here; movements of the bar itself arrive as
      // WM_SCROLL_NOTIFY and go to the drawer.
      if (static_cast<int>(wParam) == KxListBox::kMoved && settings_.vScroll)
        if (KxChartTable* table = Table())
          if (table->GetListBox()) settings_.vScroll->SetPos(table->GetListBox()->GetCurRow(), true, false);
      return 0;
    case WM_SCROLL_NOTIFY:
      return drawer_ ? drawer_->OnScroll(static_cast<int>(wParam), lParam) : 0;
    case WM_MOUSEMOVE:
      OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      lastDrag_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      buttonDown_ = true;
      SetFocus();
      return 0;
    case WM_LBUTTONUP:
      buttonDown_ = false;
      return 0;
    case WM_ERASEBKGND:
      // Says the background is dealt with, so no default fill comes before the picture.
      return 1;
    case WM_PAINT:
      // The callback draws nothing; the picture comes from the drawer's own Paint afterwards, and
      // a table is left out of that.
      PaintWith(*this, [](DC*) {});
      if (ready_ && drawer_ && settings_.kind != toolkit::kChartTable) drawer_->Paint();
      return 0;
    case WM_SETFOCUS:
      if (KxChartTable* table = Table())
        if (table->GetListBox()) table->GetListBox()->SetFocus();
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(static_cast<int>(wParam), lParam)) return 0;
      return DefWindowProc(msg, wParam, lParam);
    case WM_KEYUP:
      if (OnKeyUp(static_cast<int>(wParam))) return 0;
      return DefWindowProc(msg, wParam, lParam);
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
