/*
 * Writes one byte per page of a private anonymous mapping in two timed passes; the first also pays
 * for the page faults.
 */
#include "touchprobe.h"

#include <sys/mman.h>

#include <chrono>
#include <cstddef>
#include <cstdio>

void TouchProbe(double& first, double& again) {
  using Clock = std::chrono::steady_clock;
  constexpr std::size_t kBytes = std::size_t{100} << 20, kPage = 4096;
  void* map = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // Both results keep the caller's values, so PrintTouchProbe then prints zeros.
  if (map == MAP_FAILED) return;
  // Volatile, or the compiler could drop stores that nothing reads.
  auto* bytes = static_cast<volatile char*>(map);
  const auto t0 = Clock::now();
  for (std::size_t i = 0; i < kBytes; i += kPage) bytes[i] = 1;
  const auto t1 = Clock::now();
  for (std::size_t i = 0; i < kBytes; i += kPage) bytes[i] = 2;
  const auto t2 = Clock::now();
  ::munmap(map, kBytes);
  // 104857600 / 4096 = 25600 pages, so a 51.2 ms pass gives 2 us.
  constexpr double kPages = kBytes / kPage;
  first = std::chrono::duration<double, std::micro>(t1 - t0).count() / kPages;
  again = std::chrono::duration<double, std::micro>(t2 - t1).count() / kPages;
}

void PrintTouchProbe() {
  double first = 0, again = 0;
  TouchProbe(first, again);
  std::printf("a fresh 4 KB page costs %.2f us to touch first, %.3f us again (100 MB mapped and written twice)\n",
              first, again);
}
