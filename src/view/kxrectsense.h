#pragma once
// A clickable rectangle of the last painting, in text-window coordinates.
#include <cstdint>

#include "platform/geometry.h"

struct KxRectSense {
  enum Kind : std::int32_t { kLink = 0, kIcon = 1, kAnnotMark = 2, kBookmark = 3, kNone = 4 };

  std::int32_t kind = kNone;
  platform::RECT rect;
  std::int32_t id = 0;
};
