#pragma once
// The font answer that a control keeps while it draws.
#include <cstdint>
#include <memory>

#include "platform/ftfont.h"

namespace foundation {

using FontObject = std::shared_ptr<platform::FreeTypeFont>;

}  // namespace foundation

struct KxFontRecord {
  std::int32_t user = 0;                 // the caller's own; the manager never touches it
  const std::int32_t* widths = nullptr;  // advances of codes 0..255, in screen pixels
  std::int32_t ascent = 0;
  std::int32_t uncountedLow = -1;  // codes PadToWidth leaves out; the manager never sets them
  std::int32_t uncountedHigh = -1;
  std::int32_t number = 0;
  std::int32_t height = 0;
  std::int32_t firstCorrection = 0;
  std::int32_t secondCorrection = 0;
  foundation::FontObject font;
};
