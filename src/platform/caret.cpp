/*
 * Keeps the state of a single caret and works out from the clock whether it is lit. A null owner
 * stands for no caret. The blink phase is not stored: it follows from the time since g_blinkStart,
 * which is reset on creating, moving or revealing the caret so that it starts out lit.
 */
#include "platform/caret.h"

#include "platform/clock.h"
#include "platform/sysmetrics.h"
#include "platform/window.h"

namespace platform {

namespace {
CaretState g_caret;
std::uint32_t g_blinkStart = 0;
}  // namespace

bool CreateCaret(HWND owner, CaretShape shape, int width, int height) {
  if (!IsWindow(owner)) return false;
  // The last value is the hide count: a new caret stays hidden until one ShowCaret.
  g_caret = {owner, shape, width > 0 ? width : 1, height > 0 ? height : 1, {}, 1};
  g_blinkStart = Clock::Now();
  return true;
}

bool DestroyCaret() {
  g_caret = {};
  return true;
}

void DestroyCaretOf(HWND owner) {
  if (g_caret.owner == owner) DestroyCaret();
}

bool ShowCaret(HWND owner) {
  if (!g_caret.owner || (owner && owner != g_caret.owner)) return false;
  // Shows balance hides, but a count already at 0 stays there, so extra shows are not saved up
  // against later hides.
  if (g_caret.hideCount > 0 && --g_caret.hideCount == 0) g_blinkStart = Clock::Now();
  return true;
}

bool HideCaret(HWND owner) {
  if (!g_caret.owner || (owner && owner != g_caret.owner)) return false;
  ++g_caret.hideCount;
  return true;
}

bool SetCaretPos(int x, int y) {
  if (!g_caret.owner) return false;
  g_caret.pos = {x, y};
  g_blinkStart = Clock::Now();
  return true;
}

bool GetCaretPos(POINT* p) {
  if (!p) return false;
  *p = g_caret.pos;
  return true;
}

const CaretState& GetCaretState() { return g_caret; }

namespace {
bool CaretShown() { return IsWindow(g_caret.owner) && g_caret.hideCount == 0 && g_caret.owner->IsWindowVisible(); }
}  // namespace

bool CaretBlinkOn() {
  if (!CaretShown()) return false;
  std::uint32_t t = Clock::Now() - g_blinkStart;
  // With a period of 500, t = 1200 lies in half-blink 2, which is even, so the caret is lit.
  return (t / static_cast<std::uint32_t>(GetCaretBlinkTime())) % 2 == 0;
}

std::optional<std::uint32_t> NextCaretBlink() {
  if (!CaretShown()) return std::nullopt;
  const auto period = static_cast<std::uint32_t>(GetCaretBlinkTime());
  const std::uint32_t t = Clock::Now() - g_blinkStart;
  // With a period of 500 and t = 1200, 200 have gone by, so the next change is 300 ahead.
  return Clock::Now() + (period - t % period);
}

}  // namespace platform
