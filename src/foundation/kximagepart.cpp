/*
 * Draws a rectangle of another image by translating coordinates and passing the call to that
 * source. Cut first limits the size, and the source then does the bitmap work.
 */
#include "foundation/kximagepart.h"

#include <algorithm>

KxImagePart::KxImagePart(KxImage* source, const platform::RECT& rect, int x, int y) : source_(source), rect_(rect) {
  SetOrigin(x, y);
  // The part holds one use of its source's bitmap data.
  if (source_) data_ = source_->Data();
  loaded_ = !source_ || source_->IsLoaded();
}

void KxImagePart::Cut(int sx, int sy, int& w, int& h) const {
  if (w == 0) w = GetWidth();
  if (h == 0) h = GetHeight();
  // With rect_ from 10 to 19 the part is 10 wide; sx 4 and w 0 give 10, cut here to 6.
  w = std::min(w, GetWidth() - sx);
  h = std::min(h, GetHeight() - sy);
  if (source_) {
    w = std::min(w, source_->GetWidth() - (rect_.left + sx));
    h = std::min(h, source_->GetHeight() - (rect_.top + sy));
  }
}

void KxImagePart::Draw(platform::DC* dc, int x, int y, int w, int h, int sx, int sy, platform::DWORD_ROP rop,
                       bool recreate) {
  if (!source_ || sx < 0 || sy < 0 || rect_.left < 0 || rect_.top < 0) return;
  Cut(sx, sy, w, h);
  // A size cut to 0 must stop here, since the source would take 0 as its full size.
  if (w <= 0 || h <= 0) return;
  // KxImage::Draw adds the source's origin again, so it is subtracted here.
  source_->Draw(dc, OriginX() + x - source_->OriginX(), OriginY() + y - source_->OriginY(), w, h, rect_.left + sx,
                rect_.top + sy, rop, recreate);
}

void KxImagePart::StretchDraw(platform::DC* dc, int x, int y, int dw, int dh, int sx, int sy, int sw, int sh,
                              platform::DWORD_ROP rop, bool recreate) {
  if (!source_ || sx < 0 || sy < 0 || rect_.left < 0 || rect_.top < 0) return;
  Cut(sx, sy, sw, sh);
  if (sw <= 0 || sh <= 0) return;
  if (dw == 0) dw = sw;
  if (dh == 0) dh = sh;
  source_->StretchDraw(dc, OriginX() + x, OriginY() + y, dw, dh, rect_.left + sx, rect_.top + sy, sw, sh, rop,
                       recreate);
}
