#pragma once
// The state the window system keeps for the one user-interface thread:
// live windows, the top-level z-order, focus, capture, the active window,
// the message queue, timers and key state. Used by the platform's own
// files; programs go through the window and loop functions.
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

#include "platform/messages.h"
#include "platform/window.h"

namespace platform {

struct QueuedMessage {
  MSG msg;
  bool rawInput = false;  // target decided when the message is taken
};

struct Timer {
  HWND hwnd = nullptr;
  std::uintptr_t id = 0;
  std::uint32_t period = 0;
  std::uint32_t due = 0;
  TIMERPROC proc;
};

struct ClickMemory {
  HWND hwnd = nullptr;
  UINT message = 0;
  std::uint32_t time = 0;
  POINT pt{};
  bool valid = false;
};

struct Desktop {
  std::unordered_set<const Window*> live;
  std::vector<Window*> topLevels;  // front is the top
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
  std::deque<QueuedMessage> queue;
  std::deque<MSG> afterPaints;  // taken when nothing but timers waits
  std::vector<Timer> timers;
  std::uintptr_t nextThreadTimer = 0x7000;
  std::uint8_t keys[256] = {};  // bit 7 down, bit 0 toggled
  POINT cursor{};
  ClickMemory lastClick;
  int modalDepth = 0;

  static Desktop& Get();
};

}  // namespace platform
