#pragma once
// A memory device context compatible with a given one, for off-screen
// drawing; it lives as long as the object.
#include "platform/dc.h"

class KxMemDc : public platform::DC {
 public:
  explicit KxMemDc(const platform::DC* compatibleWith = nullptr) { (void)compatibleWith; }
};
