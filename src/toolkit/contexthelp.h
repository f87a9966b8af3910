#pragma once
// Where the toolkit's context help goes: the program's help window
// implements this and registers itself (toolkit::Services::help). Without
// one a help click only ends help mode.
#include "platform/geometry.h"

namespace toolkit {

// The help's first topic, where every subject begins.
inline constexpr int kHomeTopic = 1000;

class ContextHelp {
 public:
  virtual ~ContextHelp() = default;
  // Opens help topic `topic` in the help window.
  virtual void ShowTopic(int topic) = 0;
  // Opens the popup help of `id` at a screen point; (-1, -1) means at the
  // mouse cursor.
  virtual void ShowPopup(int id, platform::POINT at) = 0;
  // Whether the help holds topic `topic` (a popup shows a topic too).
  virtual bool HasTopic(int topic) const = 0;
};

// The help of an item with id `id` (0 or less: topic -id in the window;
// more: the popup of `id`) when the help holds it; else topic `pageTopic`,
// the item's page's, when there is one; else the first topic. An item's id
// names what the screen's design gave it, which the help may not explain
// on its own; the user who asks still gets the nearest help there is.
void ShowNearestHelp(ContextHelp& help, int id, int pageTopic);

}  // namespace toolkit
