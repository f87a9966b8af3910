#pragma once
// The pool of control windows as items see it.
#include "platform/window.h"

class KxSuperItemBank {
 public:
  virtual ~KxSuperItemBank() = default;
  // A free window of `type` made a visible child of `parent`; null when
  // none can be had.
  virtual platform::Window* Acquire(int type, platform::Window* parent) = 0;
  // 1 when the window belonged to the pool (it is now hidden and free).
  virtual int Release(platform::Window* window) = 0;
};
