#pragma once
// Cursors are small ids: built-in shapes and cursors the program makes.
// The screen shows no pointer; the current cursor is state that tests and
// the display backend read.
#include <cstdint>

namespace platform {

using HCURSOR = std::uint32_t;

constexpr HCURSOR IDC_ARROW = 32512;
constexpr HCURSOR IDC_IBEAM = 32513;
constexpr HCURSOR IDC_WAIT = 32514;
constexpr HCURSOR IDC_CROSS = 32515;
constexpr HCURSOR IDC_SIZEWE = 32644;
constexpr HCURSOR IDC_SIZENS = 32645;
constexpr HCURSOR IDC_NO = 32648;
constexpr HCURSOR IDC_HAND = 32649;

HCURSOR LoadCursor(HCURSOR id);
// A program cursor from its own picture; the id is new for every call.
HCURSOR CreateCursor(int hotX, int hotY, int width, int height);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// While at least one wait is open the wait cursor is shown.
void BeginWaitCursor();
void EndWaitCursor();

}  // namespace platform
