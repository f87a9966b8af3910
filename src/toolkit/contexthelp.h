#pragma once
// Where the toolkit's context help goes: the program's help window
// implements this and registers itself (toolkit::Services::help). Without
// one a help click only ends help mode.
#include "platform/geometry.h"

namespace toolkit {

class ContextHelp {
 public:
  virtual ~ContextHelp() = default;
  // Opens help topic `topic` in the help window.
  virtual void ShowTopic(int topic) = 0;
  // Opens the popup help of `id` at a screen point; (-1, -1) means at the
  // mouse cursor.
  virtual void ShowPopup(int id, platform::POINT at) = 0;
};

}  // namespace toolkit
