#pragma once
// An off-screen device context with a bitmap of its own, for drawing a
// picture before it is shown. Every bitmap of this platform has the one
// colour format of the screen, so there is nothing to match against another
// context: the size is all it needs.
#include "platform/bitmap.h"
#include "platform/dc.h"

class KxMemDc : public platform::DC {
 public:
  KxMemDc(int width, int height) {
    SelectBitmap(platform::Bitmap::Create(width < 1 ? 1 : width, height < 1 ? 1 : height));
  }
};
