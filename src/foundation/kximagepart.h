#pragma once
// A rectangle of another image (right and bottom inclusive), drawn from
// that image's bitmap. The source must outlive the part.
#include "foundation/kximage.h"
#include "platform/geometry.h"

class KxImagePart : public KxImage {
 public:
  KxImagePart(KxImage* source, const platform::RECT& rect, int x = 0, int y = 0);

  int GetHeight() const override { return rect_.bottom - rect_.top + 1; }
  int GetWidth() const override { return rect_.right - rect_.left + 1; }
  bool LoadFile(const char*, bool) override { return true; }
  // The pixels are the source's, read when it reads them (a skin's sheet
  // is read when a piece of it is first drawn).
  void Load() override {
    if (source_) source_->Load();
    loaded_ = true;
  }
  void Draw(platform::DC* dc, int x, int y, int w = 0, int h = 0, int sx = 0, int sy = 0,
            platform::DWORD_ROP rop = platform::SRCCOPY, bool recreate = false) override;
  void StretchDraw(platform::DC* dc, int x, int y, int dw, int dh, int sx = 0, int sy = 0, int sw = 0, int sh = 0,
                   platform::DWORD_ROP rop = platform::SRCCOPY, bool recreate = false) override;

  const platform::RECT& Rect() const { return rect_; }
  KxImage* Source() const { return source_; }

 private:
  // Cuts a drawing size to the part and to the source's own bitmap, so
  // that a part lying partly outside its bitmap draws only what exists.
  void Cut(int sx, int sy, int& w, int& h) const;

  KxImage* source_;
  platform::RECT rect_;  // inclusive
};
