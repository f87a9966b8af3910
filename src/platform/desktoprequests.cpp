#include "platform/desktoprequests.h"

#include <atomic>
#include <csignal>

namespace platform {

namespace {

std::atomic<bool> g_minimize{false};
std::atomic<bool> g_raise{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnRaiseSignal(int) { RequestRaise(); }

}  // namespace

void RequestMinimize() { g_minimize = true; }
void RequestRaise() { g_raise.store(true, std::memory_order_relaxed); }
bool TakeMinimizeRequest() { return g_minimize.exchange(false); }
bool TakeRaiseRequest() { return g_raise.exchange(false); }

void InstallRaiseSignal() {
  struct sigaction action {};
  action.sa_handler = OnRaiseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace platform
