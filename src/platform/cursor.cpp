/*
 * Cursor state is one stored id and a count of open waits: an id set during a wait is kept and
 * shows once the count is zero again.
 */
#include "platform/cursor.h"

namespace platform {

namespace {
HCURSOR g_cursor = IDC_ARROW;
HCURSOR g_nextProgramCursor = 0x10000;
int g_waits = 0;
}  // namespace

HCURSOR LoadCursor(HCURSOR id) { return id; }
HCURSOR CreateCursor(int, int, int, int) { return g_nextProgramCursor++; }
HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  return old;
}
HCURSOR GetCursor() { return g_waits > 0 ? IDC_WAIT : g_cursor; }
void BeginWaitCursor() { ++g_waits; }
void EndWaitCursor() {
  if (g_waits > 0) --g_waits;
}

}  // namespace platform
