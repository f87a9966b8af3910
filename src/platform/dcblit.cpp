/*
 * Copies, stretches and pattern-fills rectangles, all through Blit. It turns both corners into
 * surface coordinates, clips the target and takes one of two paths: whole rows for a plain
 * unstretched copy between two different colour surfaces, else a pixel loop that joins source,
 * brush and old pixel by the raster operation. PatBlt passes no source, so an operation that needs
 * one makes it return false.
 */
#include <algorithm>

#include "platform/dc.h"

namespace platform {

Pixel DC::SourcePixel(const DC& src, int x, int y) const {
  Pixel p = src.surface_->At(x, y);
  // Mono to colour uses the colours of the target DC, but colour to mono compares with the
  // background of the source DC: an equal pixel turns white, any other black.
  if (src.surface_->IsMono() && !surface_->IsMono()) return ToPixel(p ? st_.bk : st_.text);
  if (!src.surface_->IsMono() && surface_->IsMono()) return p == ToPixel(src.st_.bk) ? 0xFFFFFF : 0;
  return p;
}

bool DC::Blit(int x, int y, int w, int h, const DC* src, int sx, int sy, int sw, int sh, DWORD_ROP rop) {
  if (w <= 0 || h <= 0 || !surface_) return false;
  bool useSrc = RopUsesSource(rop);
  if (useSrc && (!src || !src->surface_ || sw <= 0 || sh <= 0)) return false;
  int index = RopIndex(rop);
  bool usePat = RopUsesPattern(rop);
  BrushColors colors = Colors();
  POINT d0 = LPtoDP({x, y});
  POINT s0 = useSrc ? src->LPtoDP({sx, sy}) : POINT{};
  if (useSrc) {
    s0.x += src->origin_.x;
    s0.y += src->origin_.y;
  }
  RECT target = RectXYWH(d0.x + origin_.x, d0.y + origin_.y, w, h);
  Region area = EffectiveClip().Combined(Region(target), RegionOp::And);
  if (index == RopIndex(SRCCOPY) && sw == w && sh == h && src->surface_ != surface_ && !src->surface_->IsMono() &&
      !surface_->IsMono()) {
    // Pictures are mostly copied as they are, from a memory DC: whole
    // rows at once, leaving alone what lies beyond the source's edges.
    const Bitmap& from = *src->surface_;
    const int dx = s0.x - target.left, dy = s0.y - target.top;  // source = target + (dx, dy)
    for (const RECT& r : area.Rects()) {
      // Columns without a source pixel are cut off here. Copying from source x -3 to target x 5
      // makes dx -8, so targets 5 to 7 are left alone and the row starts at 8.
      const int x1 = std::max(r.left, -dx), x2 = std::min(r.right, from.Width() - dx);
      for (int ty = std::max(r.top, -dy); ty < std::min(r.bottom, from.Height() - dy) && x1 < x2; ++ty) {
        Pixel* to = surface_->RowToWrite(ty, x1, x2) + x1;
        if (const std::uint8_t* packed = from.PackedRow(ty + dy)) {
          // A picture read from its file's rows: three bytes a pixel.
          const std::uint8_t* q = packed + 3 * (x1 + dx);
          for (int i = 0; i < x2 - x1; ++i, q += 3) to[i] = Pixel(q[0]) | Pixel(q[1]) << 8 | Pixel(q[2]) << 16;
          continue;
        }
        std::transform(from.Row(ty + dy) + x1 + dx, from.Row(ty + dy) + x2 + dx, to,
                       [](Pixel p) { return p & 0xFFFFFF; });
      }
    }
    return true;
  }
  for (const RECT& r : area.Rects()) {
    for (int ty = r.top; ty < r.bottom; ++ty) {
      int j = ty - target.top;
      // Rows count from the unclipped top, so a clipped repaint samples the same source rows as a
      // full one. Stretching 2 rows to 4 gives source rows 0, 0, 1, 1. The product is taken in 64
      // bits because it can outgrow an int.
      int srcY = s0.y + static_cast<int>(static_cast<long long>(j) * sh / h);
      for (int tx = r.left; tx < r.right; ++tx) {
        int i = tx - target.left;
        Pixel s = 0;
        if (useSrc) {
          int srcX = s0.x + static_cast<int>(static_cast<long long>(i) * sw / w);
          // A target pixel whose sample falls outside the source keeps its old colour.
          if (srcX < 0 || srcY < 0 || srcX >= src->surface_->Width() || srcY >= src->surface_->Height()) continue;
          s = SourcePixel(*src, srcX, srcY);
        }
        Pixel p = 0;
        if (usePat) {
          auto bp = BrushPixel(st_.brush, tx, ty, colors);
          if (!bp) continue;
          p = *bp;
        }
        surface_->Set(tx, ty, Rop3(index, p, s, surface_->At(tx, ty)));
      }
    }
  }
  return true;
}

bool DC::BitBlt(int x, int y, int w, int h, const DC* src, int sx, int sy, DWORD_ROP rop) {
  return Blit(x, y, w, h, src, sx, sy, w, h, rop);
}

bool DC::StretchBlt(int x, int y, int w, int h, const DC* src, int sx, int sy, int sw, int sh, DWORD_ROP rop) {
  // Nearest-pixel sampling: what COLORONCOLOR gives on a true-colour
  // surface, and what every stretched skin is drawn with.
  return Blit(x, y, w, h, src, sx, sy, sw, sh, rop);
}

bool DC::PatBlt(int x, int y, int w, int h, DWORD_ROP rop) { return Blit(x, y, w, h, nullptr, 0, 0, w, h, rop); }

}  // namespace platform
