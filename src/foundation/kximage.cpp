/*
 * Turns a shared picture into a device bitmap and copies it to a drawing context. Draw and
 * StretchDraw both go through DeviceBitmap, which loads the image if needed and converts the
 * device-independent picture on first use. The results stay in the shared data, so an image and
 * the parts cut from it reuse one conversion.
 */
#include "foundation/kximage.h"

KxImage::KxImage() : data_(std::make_shared<KxImageData>()) {}

int KxImage::GetHeight() const { return data_->dib ? data_->dib->Height() : data_->height; }
int KxImage::GetWidth() const { return data_->dib ? data_->dib->Width() : data_->width; }
bool KxImage::LoadFile(const char*, bool) { return false; }
bool KxImage::Advance(std::uint32_t) { return false; }
bool KxImage::SaveFile(const char*) { return false; }

std::shared_ptr<platform::Bitmap> KxImage::DeviceBitmap(bool recreate) {
  if (!loaded_) Load();
  KxImageData& d = *data_;
  if (d.dib) {
    // The palette changes nothing on a true-colour surface, but it is
    // made as the image expects, one entry per table colour.
    if (!d.palette && !d.dib->Colors().empty()) d.palette = d.dib->Colors();
    // Once the device-independent picture has been dropped, recreate has no effect and the
    // existing bitmap is returned.
    if (!d.ddb || recreate) d.ddb = d.dib->ToBitmap();
    if (d.ddb && !d.keepDib) {
      // The size is saved before the reset because GetWidth and GetHeight fall back to these
      // fields afterwards.
      d.width = d.dib->Width();
      d.height = d.dib->Height();
      d.dib.reset();
    }
  }
  return d.ddb;
}

void KxImage::Draw(platform::DC* dc, int x, int y, int w, int h, int sx, int sy, platform::DWORD_ROP rop,
                   bool recreate) {
  auto bmp = DeviceBitmap(recreate);
  if (!bmp || !dc) return;
  platform::DC mem;
  mem.SelectBitmap(bmp);
  if (w == 0) w = GetWidth();
  if (h == 0) h = GetHeight();
  dc->BitBlt(originX_ + x, originY_ + y, w, h, &mem, sx, sy, rop);
}

void KxImage::StretchDraw(platform::DC* dc, int x, int y, int dw, int dh, int sx, int sy, int sw, int sh,
                          platform::DWORD_ROP rop, bool recreate) {
  auto bmp = DeviceBitmap(recreate);
  if (!bmp || !dc) return;
  platform::DC mem;
  mem.SelectBitmap(bmp);
  if (sw == 0) sw = GetWidth();
  if (sh == 0) sh = GetHeight();
  // Must follow the source defaults: with both widths 0, a 64-wide image gives sw 64 and then dw
  // 64.
  if (dw == 0) dw = sw;
  if (dh == 0) dh = sh;
  int oldMode = dc->SetStretchBltMode(data_->stretchMode);
  dc->StretchBlt(originX_ + x, originY_ + y, dw, dh, &mem, sx, sy, sw, sh, rop);
  dc->SetStretchBltMode(oldMode);
}
