#pragma once
// What a first touch of fresh memory costs on this machine now: on a busy
// one a page fault has cost 40 to 50 us, on a quiet one under 2 us, and
// every benchmark that makes or copies megabytes depends on it.

// Microseconds a 4 KB page costs the first time it is written after being
// mapped, and written again (100 MB mapped and written twice).
void TouchProbe(double& first, double& again);
// The same as a line of a benchmark's output.
void PrintTouchProbe();
