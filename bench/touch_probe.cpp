// touch_probe: prints what a first touch of fresh memory costs now, one
// line (tools/bench-ab.sh runs it beside every run).
#include "touchprobe.h"

int main() {
  PrintTouchProbe();
  return 0;
}
