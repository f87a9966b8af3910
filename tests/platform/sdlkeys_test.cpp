#include "platform/sdl/sdlkeys.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using namespace platform;

// Scancodes are USB usage ids: the physical key, whatever the desktop's layout.
TEST(SdlKeys, PhysicalKeysBecomeUsVirtualKeys) {
  struct Case {
    int scancode, vk;
  } cases[] = {
      {4, 'A'},         {29, 'Z'},
      {30, '1'},        {38, '9'},
      {39, '0'},        {40, VK_RETURN},
      {41, VK_ESCAPE},  {42, VK_BACK},
      {43, VK_TAB},     {44, VK_SPACE},
      {51, VK_OEM_1},   {52, VK_OEM_7},
      {53, VK_OEM_3},   {54, VK_OEM_COMMA},
      {56, VK_OEM_2},   {58, VK_F1},
      {67, VK_F10},     {69, VK_F12},
      {76, VK_DELETE},  {80, VK_LEFT},
      {82, VK_UP},      {89, VK_NUMPAD0 + 1},
      {97, VK_NUMPAD9}, {98, VK_NUMPAD0},
      {99, VK_DECIMAL}, {84, VK_DIVIDE},
      {88, VK_RETURN},  {224, VK_CONTROL},
      {229, VK_SHIFT},  {230, VK_MENU},
      {0, 0},           {3, 0},
      {500, 0},         {-1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.vk) << c.scancode;
  // The keypad digits stay apart from the main row.
  EXPECT_NE(VirtualKeyFromScancode(89), VirtualKeyFromScancode(30));
}

}  // namespace
