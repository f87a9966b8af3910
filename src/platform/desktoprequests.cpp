/*
 * Keeps four independent request flags that one side sets and the other takes. Taking reads and
 * clears in one atomic step, so a request is handed out once, and several made before a take count
 * as one.
 */
#include "platform/desktoprequests.h"

#include <atomic>
#include <csignal>

namespace platform {

namespace {

std::atomic<bool> g_minimize{false};
std::atomic<bool> g_raise{false};
std::atomic<bool> g_close{false};
std::atomic<bool> g_end{false};
// A signal handler may only touch atomics that take no lock; otherwise it could deadlock with the
// code it interrupted.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnRaiseSignal(int) { RequestRaise(); }
extern "C" void OnEndSignal(int) { RequestEnd(); }

}  // namespace

void RequestMinimize() { g_minimize = true; }
// Relaxed order is enough because the flag publishes no other data.
void RequestRaise() { g_raise.store(true, std::memory_order_relaxed); }
bool TakeMinimizeRequest() { return g_minimize.exchange(false); }
bool TakeRaiseRequest() { return g_raise.exchange(false); }

void RequestClose() { g_close = true; }
bool TakeCloseRequest() { return g_close.exchange(false); }
void RequestEnd() { g_end.store(true, std::memory_order_relaxed); }
bool EndRequested() { return g_end.load(std::memory_order_relaxed); }
bool TakeEndRequest() { return g_end.exchange(false); }

void InstallEndSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  // The first signal asks; the handler is gone after it, so a second one
  // ends a program that could not act on the first.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

void InstallRaiseSignal() {
  struct sigaction action {};
  action.sa_handler = OnRaiseSignal;
  sigemptyset(&action.sa_mask);
  // Without SA_RESETHAND the handler stays installed for later raise signals.
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace platform
