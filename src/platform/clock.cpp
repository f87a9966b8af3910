/*
 * Gives the time from the installed source or, without one, from a 32-bit counter, which keeps its
 * value under a source and shows again when the source is emptied.
 */
#include "platform/clock.h"

namespace platform {

namespace {
std::uint32_t g_virtualNow = 0;
Clock::Source& SourceSlot() {
  static Clock::Source source;
  return source;
}
}  // namespace

std::uint32_t Clock::Now() { return SourceSlot() ? SourceSlot()() : g_virtualNow; }
void Clock::SetSource(Source source) { SourceSlot() = std::move(source); }
bool Clock::IsVirtual() { return !SourceSlot(); }
void Clock::Advance(std::uint32_t ms) { g_virtualNow += ms; }
void Clock::SetVirtual(std::uint32_t now) { g_virtualNow = now; }

std::uint32_t GetTickCount() { return Clock::Now(); }

}  // namespace platform
