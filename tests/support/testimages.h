#pragma once
// Images for tests that draw: a 24-bit bitmap made pixel by pixel.
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/kxbmp.h"
#include "platform/colorref.h"
#include "platform/dib.h"

namespace testing_support {

// `width` x `height`, pixel (x, y) of colour(x, y).
inline std::unique_ptr<KxBmp> ImageOf(int width, int height,
                                      const std::function<platform::COLORREF(int x, int y)>& colour) {
  platform::Dib dib = *platform::Dib::Create(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const platform::COLORREF c = colour(x, y);
      std::uint8_t* px = dib.RowFromTop(y) + x * 3;
      px[0] = static_cast<std::uint8_t>(platform::GetBValue(c));
      px[1] = static_cast<std::uint8_t>(platform::GetGValue(c));
      px[2] = static_cast<std::uint8_t>(platform::GetRValue(c));
    }
  auto bmp = std::make_unique<KxBmp>();
  bmp->LoadFromMemory(dib.ToBmpFile());
  return bmp;
}

}  // namespace testing_support
