#pragma once
// One listener entry: a window, or an item whose current window receives
// the message (mask bit 15 set); the other mask bits select events for the
// senders that test them. Both targets are held weakly: an entry whose
// window or item is gone is never sent to.
#include <cstdint>

#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/kxtoolkitmessages.h"

class KxTabItem;

struct KxInformData {
  platform::WindowRef window;
  platform::WeakRef<KxTabItem> item;
  std::uint16_t mask = 0;

  bool IsItem() const { return (mask & kItemListener) != 0; }
  // Where the message goes now: the live window, or the item's live
  // window; null when there is none.
  platform::Window* Receiver() const;
};
