/*
 * Draws a progress bar and its percentage caption from a position kept per mille. SetPos scales
 * the caller's value by the stored range and either draws the bar at once or leaves it to the next
 * WM_PAINT; both ways end in DrawBar, which calls DrawCaption. The rectangles these two use come
 * from Layout, which has to run again after a change of size, margin, thickness or caption place.
 * WM_ITEM_ATTACH loads settings and position from a tab item, and WM_ITEM_DETACH hands the
 * position back to it.
 */
#include "platform/paint.h"
#include "toolkit/kxprogress.h"

#include <algorithm>
#include <string>

#include "foundation/kxdraw.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/repaint.h"
#include "toolkit/kxtabprogress.h"
#include "toolkit/textout.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// The percent sign of the Persian and Arabic interface fonts.
constexpr char kPercentGlyph = '\x01';

}  // namespace

KxProgress::KxProgress(int captionPosition, int thickness, int fontNumber, KxColor captionColor, KxColor background,
                       KxColor barColor, KxImage* backgroundImage, int, bool solid, bool fromFarEnd, bool horizontal)
    : horizontal_(horizontal),
      solid_(solid),
      fromFarEnd_(fromFarEnd),
      background_(background),
      barColor_(barColor),
      captionColor_(captionColor),
      backgroundImage_(backgroundImage),
      captionPosition_(captionPosition),
      thickness_(thickness) {
  toolkit::Services::Get().LoadFont(fontNumber, CaptionLanguage(), font_);
}

foundation::Language KxProgress::CaptionLanguage() {
  return toolkit::Services::Get().Language() == foundation::Language::English ? foundation::Language::English
                                                                              : foundation::Language::Persian;
}

bool KxProgress::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  const bool ok = Window::Create("", "KxProgress", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
  if (ok) Layout();
  return ok;
}

// The range is measured in doubles, so max - min cannot overflow. For position 30 in 0..200 the
// scale is 1000 / 200 = 5 and the result 150; in an empty range the scale is 1000, so min gives 0
// and min + 1 already gives 1000.
int KxProgress::PerMille(int position, int min, int max) {
  const double span = static_cast<double>(max) - min;
  const double scale = span > 0 ? kScale / span : kScale;
  const double scaled = (static_cast<double>(position) - min) * scale;
  return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(kScale)));
}

void KxProgress::SetTextSpace(int space, int margin) {
  captionWidth_ = captionHeight_ = space;
  margin_ = margin;
  Layout();
}

void KxProgress::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  // A per-mille value of the old range means nothing in the new one, so both start at zero.
  // Nothing is redrawn here.
  position_ = previous_ = 0;
}

int KxProgress::SetPos(int position) {
  previous_ = position_;
  position_ = PerMille(position, min_, max_);
  // At once, so that work between two steps shows without the loop; but
  // not under a window that is about to paint over the bar.
  if (IsAlive() && !toolkit::WaitsForPaint(this)) {
    auto dc = GetDC();
    DrawBar(dc.get());
  } else if (IsAlive()) {
    Invalidate(false);
  }
  return previous_;
}

void KxProgress::Layout() {
  const RECT client = GetClientRect();
  const int w = client.Width(), h = client.Height();
  if (horizontal_) {
    // Half the spare room on each side centres the bar: a height of 20 and a thickness of 10 give
    // offset 5 and a bar from 5 to 15. An odd remainder makes the bar one pixel thicker, as a
    // height of 21 gives 5 to 16.
    const int offset = (h - thickness_) / 2;
    if (captionPosition_ == 0) {
      bar_ = {captionWidth_, offset, w - margin_, h - offset};
      caption_ = {0, 0, captionWidth_, h};
    } else if (captionPosition_ == 1) {
      bar_ = {margin_, offset, w - captionWidth_, h - offset};
      caption_ = {w - captionWidth_, 0, w, h};
    } else {
      bar_ = {margin_, offset, w - margin_, h - offset};
    }
  } else {
    const int offset = (w - thickness_) / 2;
    if (captionPosition_ == 2) {
      bar_ = {offset, captionHeight_, w - offset, h - margin_};
      caption_ = {0, 0, w, captionHeight_};
    } else if (captionPosition_ == 3) {
      bar_ = {offset, margin_, w - offset, h - captionHeight_};
      caption_ = {0, h - captionHeight_, w, h};
    } else {
      bar_ = {offset, margin_, w - offset, h - margin_};
    }
  }
}

std::string KxProgress::CaptionText() const {
  // Integer division rounds down, so 999 per mille reads 99 and 100 appears only when the bar is
  // full.
  const int percent = position_ * 100 / kScale;
  // Persian and Arabic screens read their own display digits and the
  // interface fonts' percent glyph; an English one reads Latin digits and "%".
  if (CaptionLanguage() == foundation::Language::English) return std::to_string(percent) + "%";
  std::string digits = toolkit::InterfaceNumber(percent);
  digits.push_back(kPercentGlyph);
  return digits;
}

void KxProgress::DrawBar(DC* dc) {
  if (bar_.IsEmpty()) {
    if (captionPosition_ != 4) DrawCaption(dc);
    return;
  }
  const int length = horizontal_ ? bar_.Width() : bar_.Height();
  // The product is taken in 64 bits so that a long bar cannot overflow it; 150 pixels at 333 per
  // mille give 49.
  const int filled = static_cast<int>(static_cast<long long>(length) * position_ / kScale);
  // The part of the bar from `from` to `to` along it (from its start).
  auto part = [&](int from, int to) {
    return horizontal_ ? RECT{bar_.left + from, bar_.top, bar_.left + to, bar_.bottom}
                       : RECT{bar_.left, bar_.top + from, bar_.right, bar_.top + to};
  };
  const RECT empty = fromFarEnd_ ? part(0, length - filled) : part(filled, length);
  const RECT full = fromFarEnd_ ? part(length - filled, length) : part(0, filled);
  if (backgroundImage_)
    backgroundImage_->Draw(dc, 0, 0);
  else
    KxFillSolidRect(dc, empty, background_);
  if (solid_) {
    if (!full.IsEmpty()) {
      if (barImage_)
        barImage_->Draw(dc, full.left, full.top, full.Width(), full.Height(), full.left, full.top);
      else
        KxFillSolidRect(dc, full, barColor_);
    }
  } else {
    // A block is three fifths of the bar's thickness, with gaps of 2: a thickness of 20 gives
    // blocks of 12 every 14 pixels, so 30 filled pixels start blocks at 2, 16 and 30. The last one
    // may pass the filled length; the clip cuts it only at the bar's end.
    const int block = (horizontal_ ? bar_.Height() : bar_.Width()) * 3 / 5;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(bar_);
    for (int q = 0; block > 0 && q < filled; q += block + 2) {
      const RECT r = fromFarEnd_ ? part(length - block - q - 2, length - q - 2) : part(q + 2, q + block + 2);
      KxFillSolidRect(dc, r, barColor_);
    }
    // The clip has to go before the caption is drawn, since the caption lies outside the bar.
    dc->RestoreDC(saved);
  }
  if (captionPosition_ != 4) DrawCaption(dc);
}

void KxProgress::DrawCaption(DC* dc) {
  // The strip is cleared first because the text is drawn transparently and the old digits would
  // show through.
  if (backgroundImage_)
    backgroundImage_->Draw(dc, caption_.left, caption_.top, caption_.Width(), caption_.Height(), caption_.left,
                           caption_.top);
  else
    KxFillSolidRect(dc, caption_, background_);
  if (!font_.font) return;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(captionColor_);
  toolkit::TextOut(dc, caption_.left, caption_.top, CaptionText(), font_, CaptionLanguage());
}

void KxProgress::OnAttach(KxTabProgress* item) {
  item_ = WeakRef<KxTabItem>(item);
  toolkit::Services::Get().LoadFont(item->FontNumber(), CaptionLanguage(), font_);
  solid_ = item->IsSolid();
  fromFarEnd_ = item->FromFarEnd();
  backgroundImage_ = item->BackgroundImage();
  barImage_ = item->BarImage();
  thickness_ = item->Thickness();
  captionColor_ = item->CaptionColor();
  background_ = item->Background();
  barColor_ = item->BarColor();
  position_ = item->ShownPosition();
  horizontal_ = item->IsHorizontal();
  captionPosition_ = item->CaptionPosition();
  min_ = item->Min();
  max_ = item->Max();
  captionWidth_ = item->CaptionWidth();
  captionHeight_ = item->CaptionHeight();
  margin_ = item->Margin();
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  // Needed even when the window keeps its size, since the item may bring another thickness, margin
  // or caption place; it reads the client area, so it follows the move.
  Layout();
}

LRESULT KxProgress::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      Layout();
      return DefWindowProc(msg, wParam, lParam);
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) {
        // DrawBar covers only the bar and the caption, so the margins around them are filled here.
        if (backgroundImage_)
          backgroundImage_->Draw(dc, 0, 0);
        else
          KxFillSolidRect(dc, GetClientRect(), background_);
        DrawBar(dc);
      });
      return 0;
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabProgress*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      if (auto* item = static_cast<KxTabProgress*>(item_.Get())) item->StoreShownPosition(position_);
      item_ = {};
      return 0;
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
