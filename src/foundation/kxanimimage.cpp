/*
 * Shows one cell of a sheet image at a time. SetFrame turns a frame number into the cell's pixel
 * corner, Rewind and Advance go through it, and both draw calls pass that corner to the source
 * image, which does the drawing.
 */
#include "foundation/kxanimimage.h"

#include <algorithm>

// At least one frame per row is kept, because SetFrame divides by it.
KxAnimImage::KxAnimImage(KxImage* source, int frameWidth, int frameHeight, int frameCount, int framesPerRow, int x,
                         int y, int firstFrame, bool reverse)
    : reverse_(reverse),
      source_(source),
      frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      framesPerRow_(std::max(1, framesPerRow)),
      curFrame_(firstFrame),
      frameCount_(frameCount) {
  SetOrigin(x, y);
  if (source_) data_ = source_->Data();
  loaded_ = !source_ || source_->IsLoaded();
}

bool KxAnimImage::SetFrame(int n) {
  if (n < 0 || n >= frameCount_) return false;
  curFrame_ = n;
  // Frame 7 with 3 per row and 20x10 cells: column 1, row 2, so the corner is (20, 20).
  cellX_ = (n % framesPerRow_) * frameWidth_;
  cellY_ = (n / framesPerRow_) * frameHeight_;
  return true;
}

void KxAnimImage::Rewind() {
  finished_ = false;
  SetFrame(reverse_ ? frameCount_ - 1 : 0);
}

bool KxAnimImage::Advance(std::uint32_t) {
  int next = curFrame_ + 1;
  if (next >= frameCount_) next = 0;
  SetFrame(next);
  return true;
}

void KxAnimImage::Draw(platform::DC* dc, int x, int y, int, int, int, int, platform::DWORD_ROP rop, bool recreate) {
  if (!source_) return;
  // Taking off the source's origin leaves this image's own origin to decide the position.
  source_->Draw(dc, OriginX() + x - source_->OriginX(), OriginY() + y - source_->OriginY(), frameWidth_, frameHeight_,
                cellX_, cellY_, rop, recreate);
}

void KxAnimImage::StretchDraw(platform::DC* dc, int x, int y, int dw, int dh, int, int, int, int,
                              platform::DWORD_ROP rop, bool recreate) {
  if (!source_) return;
  source_->StretchDraw(dc, OriginX() + x - source_->OriginX(), OriginY() + y - source_->OriginY(), dw, dh, cellX_,
                       cellY_, frameWidth_, frameHeight_, rop, recreate);
}
