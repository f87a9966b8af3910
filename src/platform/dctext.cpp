/*
 * Draws single-byte text and measures it with the font selected in the DC's state. ExtTextOut
 * fills backgrounds first, then walks a pen along the baseline glyph by glyph, and finally adds
 * underline and strike-out bars. Each glyph takes one of two routes: coverage rows blended
 * directly into the surface, or a callback that plots pixel by pixel. Without a font nothing is
 * drawn and the measuring methods return zeros or false.
 */
#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/dc.h"

namespace platform {

bool DC::ExtTextOut(int x, int y, int options, const RECT* rect, std::string_view text, const int* dx) {
  if (rect && (options & ETO_OPAQUE)) FillRect(*rect, Brush::Solid(st_.bk));
  // Tested after the ETO_OPAQUE fill, so an empty string still paints its rectangle.
  if (!st_.font || text.empty()) return true;
  TEXTMETRIC tm = st_.font->Metrics();
  // A caller's dx must hold one advance for each byte of text; their sum replaces the font's own
  // widths for alignment, background and bars.
  const int total = dx ? std::accumulate(dx, dx + text.size(), 0) : GetTextExtent(text).cx;
  // The reference point: left, right or centre of the text; its top,
  // baseline or bottom.
  if ((st_.align & TA_CENTER) == TA_CENTER)
    x -= total / 2;
  else if (st_.align & TA_RIGHT)
    x -= total;
  // With TA_BOTTOM, y = 100, height 16 and ascent 13 give baseline 97, so the cell covers rows 84
  // to 99.
  int baseline = y + tm.tmAscent;
  if ((st_.align & TA_BASELINE) == TA_BASELINE)
    baseline = y;
  else if (st_.align & TA_BOTTOM)
    baseline = y - tm.tmHeight + tm.tmAscent;
  Pixel color = BrushPixelForSurface(ToPixel(st_.text));
  std::optional<RECT> clipTo;
  if (rect && (options & ETO_CLIPPED)) clipTo = *rect;
  if (st_.bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
    RECT bg = RectXYWH(x, baseline - tm.tmAscent, total, tm.tmHeight);
    if (clipTo) bg = bg.Intersect(*clipTo);
    FillRect(bg, Brush::Solid(st_.bk));
  }
  // Where the clip is one rectangle, a glyph's coverage rows are blended
  // straight into the surface's rows, the same pixels a plot of each would
  // give.
  std::optional<RECT> box = surface_->IsMono() ? std::nullopt : SimpleClipBox();
  const int ox = st_.viewport.x + origin_.x, oy = st_.viewport.y + origin_.y;
  // The clip box is in surface coordinates and clipTo in logical ones, hence the shift before they
  // are intersected.
  if (box && clipTo) *box = box->Intersect(clipTo->Offset(ox, oy));
  int penX = x;
  for (size_t i = 0; i < text.size(); ++i) {
    auto code = static_cast<std::uint8_t>(text[i]);
    // A glyph without coverage rows falls through to DrawGlyph, even when the clip is a single
    // box.
    if (const std::optional<GlyphCoverage> glyph = box ? st_.font->Coverage(code) : std::nullopt) {
      const int left = penX + glyph->left + ox, top = baseline - glyph->top + oy;
      const RECT drawn = RectXYWH(left, top, glyph->width, glyph->rows).Intersect(*box);
      // A glyph wholly outside the box must still advance the pen, or the rest of the text would
      // shift left.
      if (drawn.IsEmpty()) {
        penX += dx ? dx[i] : st_.font->CharWidth(code);
        continue;
      }
      Pixel* const pixels = surface_->RectToWrite(drawn);
      const std::size_t stride = static_cast<std::size_t>(surface_->Width());
      for (int sy = drawn.top; sy < drawn.bottom; ++sy) {
        // Rows count from the glyph's unclipped top: with top = -2 and drawn.top = 0, reading
        // starts at coverage row 2.
        const std::uint8_t* cover = glyph->coverage + static_cast<std::size_t>(sy - top) * glyph->width;
        Pixel* row = pixels + static_cast<std::size_t>(sy) * stride;
        for (int sx = drawn.left; sx < drawn.right; ++sx)
          if (const std::uint8_t a = cover[sx - left]; a != 0)
            row[sx] = a == 255 ? color : BlendPixel(color, row[sx], a);
      }
      penX += dx ? dx[i] : st_.font->CharWidth(code);
      continue;
    }
    st_.font->DrawGlyph(code, [&](int gx, int gy, std::uint8_t coverage) {
      int lx = penX + gx, ly = baseline + gy;
      // This test is in logical coordinates, before the conversion; Visible then checks the
      // surface position.
      if (clipTo && !clipTo->Contains({lx, ly})) return;
      POINT d = LPtoDP({lx, ly});
      int sx = d.x + origin_.x, sy = d.y + origin_.y;
      if (coverage == 0 || !Visible(sx, sy)) return;
      surface_->Set(sx, sy, BlendPixel(color, surface_->At(sx, sy), coverage));
    });
    penX += dx ? dx[i] : st_.font->CharWidth(code);
  }
  // Underline and strike-out run under the whole text in the text colour.
  const int thickness = std::max(1, tm.tmHeight / 20);
  auto line = [&](int top) {
    RECT r = RectXYWH(x, top, total, thickness);
    if (clipTo) r = r.Intersect(*clipTo);
    FillRect(r, Brush::Solid(st_.text));
  };
  if (tm.tmUnderlined) line(baseline + std::max(1, tm.tmDescent / 2));
  if (tm.tmStruckOut) line(baseline - tm.tmAscent / 3);
  return true;
}

SIZE DC::GetTextExtent(std::string_view text) const {
  if (!st_.font) return {0, 0};
  int w = 0;
  for (char c : text) w += st_.font->CharWidth(static_cast<std::uint8_t>(c));
  return {w, st_.font->Metrics().tmHeight};
}

// Both ends are included, so widths needs last - first + 1 entries. A refused range leaves it
// untouched.
bool DC::GetCharWidth(int first, int last, int* widths) const {
  if (!st_.font || first < 0 || last > 255 || first > last) return false;
  for (int c = first; c <= last; ++c) widths[c - first] = st_.font->CharWidth(static_cast<std::uint8_t>(c));
  return true;
}

TEXTMETRIC DC::GetTextMetrics() const { return st_.font ? st_.font->Metrics() : TEXTMETRIC{}; }

}  // namespace platform
