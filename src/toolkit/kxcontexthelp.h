#pragma once
// Where the toolkit's context help goes: the program's help window
// implements this and registers itself (KxToolkitServices::help). Without
// one a help click only ends help mode.
#include "platform/geometry.h"

class KxContextHelp {
 public:
  virtual ~KxContextHelp() = default;
  // Opens help topic `topic` in the help window.
  virtual void ShowTopic(int topic) = 0;
  // Opens the popup help of `id` at a screen point; (-1, -1) means at the
  // mouse cursor.
  virtual void ShowPopup(int id, platform::POINT at) = 0;
};
