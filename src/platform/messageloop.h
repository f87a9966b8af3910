#pragma once
// Getting, translating and dispatching messages; nested loops; running a
// headless session to idle or through virtual time.
#include <cstdint>
#include <functional>

#include "platform/messages.h"

namespace platform {

// Takes the next message: posted and input messages first, then a window
// to paint, then a message posted to come after paints, then a due timer.
// False when there is nothing.
bool PeekMessage(MSG& msg);
// Posts a message that is taken once no posted message, input or paint
// waits, ahead of any timer: the next slice of long work that runs on a
// timer comes as soon as what the user did and what it shows are done,
// without waiting for the timer's next tick (no sooner than 10 ms).
bool PostAfterPaints(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Key down to WM_CHAR (and system keys to WM_SYSCHAR), put first in line.
bool TranslateMessage(const MSG& msg);
LRESULT DispatchMessage(const MSG& msg);
void PostQuitMessage(int code);
// Takes a quit that is still waiting once the loops it ended are gone (the
// outermost loop passes it on to loops below it, and there are none); true
// when there was one.
bool TakeQuitMessage();

// The window the desktop's close and end requests go to (desktoprequests.h):
// a close request arrives as WM_CLOSE, an end request as WM_ENDSESSION
// (wParam TRUE), each once, after the messages already queued. Without a
// session window either request ends every loop, as WM_QUIT does.
void SetSessionWindow(Window* window);
Window* SessionWindow();

// The application's hook runs before the windows' own pre-translation.
using PreTranslateHook = std::function<bool(MSG&)>;
void SetPreTranslateHook(PreTranslateHook hook);
// Pre-translates (hook, then from the target up through its parents),
// translates and dispatches one message. False when there was none.
bool PumpMessage();

// Called when a loop has nothing to do; returns false when nothing more
// will ever arrive. Without a handler the virtual clock jumps to the next
// timer, and with no timer the loop gives up.
using IdleHandler = std::function<bool()>;
void SetIdleHandler(IdleHandler handler);

// How long a loop with nothing to do may sleep: milliseconds until the next
// timer is due or the caret blinks; -1 when nothing is due at all, so that
// an idle program waits for input alone.
int IdleWaitMs();

enum class LoopEnd { Done, Quit, Starved };
// Runs until `done` says so, WM_QUIT arrives, or input runs dry.
LoopEnd RunLoop(const std::function<bool()>& done, int* quitCode = nullptr);

// Test helpers: process everything pending without moving the clock, and
// move the virtual clock, firing timers at their times on the way.
void PumpUntilIdle();
void AdvanceClock(std::uint32_t ms);

// Ends every window and forgets all queued state (tests start from here).
void ResetWindowSystem();

}  // namespace platform
