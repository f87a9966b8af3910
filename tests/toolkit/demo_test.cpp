// A small demonstration of the window system: a skinned, shaped window
// with two child buttons drawn from a two-state masked skin, driven by
// injected clicks and written to a PNG that a person can look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/kxbmp.h"
#include "foundation/kxdraw.h"
#include "foundation/kximagepart.h"
#include "platform/dib.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/sysmetrics.h"
#include "platform/window.h"
#include "toolkit/kxrgn.h"

using namespace platform;

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

void Put(Dib& d, int x, int y, COLORREF c) {
  std::uint8_t* q = d.RowFromTop(y) + x * 3;
  q[0] = static_cast<std::uint8_t>(GetBValue(c));
  q[1] = static_cast<std::uint8_t>(GetGValue(c));
  q[2] = static_cast<std::uint8_t>(GetRValue(c));
}

// Background skin: a vertical gradient with a frame; the corners are the
// key colour and fall outside the window's shape.
KxBmp MakeBackgroundSkin(int w, int h) {
  Dib d = *Dib::Create(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
      bool corner = dx < 12 && dy < 12 && (12 - dx) * (12 - dx) + (12 - dy) * (12 - dy) > 144;
      Put(d, x, y, corner ? kKey : RGB(40, 60 + y * 120 / h, 140 + y * 100 / h));
    }
  KxBmp bmp;
  bmp.LoadFromMemory(d.ToBmpFile());
  return bmp;
}

// Button skin: two states side by side (normal, pressed), each picture
// then mask: a round button, black outside in the picture and white
// outside in the mask.
KxBmp MakeButtonSkin(int size) {
  Dib d = *Dib::Create(size * 4, size, 24);
  for (int state = 0; state < 2; ++state)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        int cx = x - size / 2, cy = y - size / 2;
        bool inside = cx * cx + cy * cy < (size / 2 - 1) * (size / 2 - 1);
        int shade = 255 - (cx + cy + size) * 60 / size;
        COLORREF face = state == 0 ? RGB(shade, shade / 2 + 60, 40) : RGB(60, shade, shade / 2 + 40);
        COLORREF pic = inside ? face : RGB(0, 0, 0);
        COLORREF mask = inside ? RGB(0, 0, 0) : RGB(255, 255, 255);
        Put(d, state * 2 * size + x, y, pic);
        Put(d, (state * 2 + 1) * size + x, y, mask);
      }
  KxBmp bmp;
  bmp.LoadFromMemory(d.ToBmpFile());
  return bmp;
}

class SkinnedMain : public Window {
 public:
  KxImage* background = nullptr;
  int presses = 0;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_COMMAND) {
      ++presses;
      Invalidate(false);
      return 0;
    }
    if (m != WM_PAINT) return Window::WindowProc(m, w, l);
    PAINTSTRUCT ps;
    DC* dc = BeginPaint(ps);
    background->Draw(dc, 0, 0);
    // A bar per press, so the picture shows what the clicks did.
    for (int i = 0; i < presses; ++i) KxFillSolidBox(dc, 20 + i * 14, 150, 30 + i * 14, 170, foundation::kYellow);
    EndPaint(ps);
    return 0;
  }
};

class SkinButton : public Window {
 public:
  KxBmp* skin = nullptr;
  int size = 0;
  bool toggles = false;
  bool pressed = false;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    switch (m) {
      case WM_LBUTTONDOWN:
        SetCapture();
        return 0;
      case WM_LBUTTONUP:
        ReleaseCapture();
        if (toggles) pressed = !pressed;
        Invalidate(false);
        GetParent()->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
        return 0;
      case WM_ERASEBKGND:
        return 1;  // the parent's skin shows through the mask
      case WM_PAINT: {
        PAINTSTRUCT ps;
        DC* dc = BeginPaint(ps);
        int state = pressed ? 1 : 0;
        KxImagePart picture(skin, {state * 2 * size, 0, state * 2 * size + size - 1, size - 1});
        KxImagePart mask(skin, {(state * 2 + 1) * size, 0, (state * 2 + 1) * size + size - 1, size - 1});
        mask.Draw(dc, 0, 0, 0, 0, 0, 0, SRCAND);
        picture.Draw(dc, 0, 0, 0, 0, 0, 0, SRCPAINT);
        EndPaint(ps);
        return 0;
      }
      default:
        return Window::WindowProc(m, w, l);
    }
  }
};

}  // namespace

TEST(Demo, SkinnedWindowWithTwoChildrenDrivenByClicks) {
  ResetWindowSystem();
  ASSERT_TRUE(Screen::Get().SetSize(800, 600));
  KxBmp backgroundSkin = MakeBackgroundSkin(320, 200);
  KxBmp buttonSkin = MakeButtonSkin(48);
  SkinnedMain main;
  main.background = &backgroundSkin;
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {240, 200, 560, 400}, nullptr));
  KxRgn shape;
  ASSERT_TRUE(shape.CreateFromBitmap(backgroundSkin.DeviceBitmap().get(), foundation::kMagenta, foundation::kBlack));
  main.SetWindowRgn(shape, true);
  SkinButton toggle, plain;
  toggle.skin = plain.skin = &buttonSkin;
  toggle.size = plain.size = 48;
  toggle.toggles = true;
  ASSERT_TRUE(toggle.Create("", "", WS_CHILD | WS_VISIBLE, {60, 60, 108, 108}, &main, 1));
  ASSERT_TRUE(plain.Create("", "", WS_CHILD | WS_VISIBLE, {200, 60, 248, 108}, &main, 2));
  PumpUntilIdle();

  InjectClick({240 + 84, 200 + 84});   // toggle: pressed
  InjectClick({240 + 224, 200 + 84});  // plain button
  InjectClick({240 + 224, 200 + 84});
  PumpUntilIdle();

  EXPECT_TRUE(toggle.pressed);
  EXPECT_EQ(main.presses, 3);
  Screen& screen = Screen::Get();
  // Outside the shape: the desktop. Corner of the mask: the skin behind.
  EXPECT_EQ(screen.PixelAt(241, 201), GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(screen.PixelAt(300, 205), ToColorRef(backgroundSkin.DeviceBitmap()->At(60, 5)));
  EXPECT_EQ(screen.PixelAt(240 + 61, 200 + 61), ToColorRef(backgroundSkin.DeviceBitmap()->At(61, 61)));
  // Pressed face is greenish, the plain one orange; three press bars.
  COLORREF pressedFace = screen.PixelAt(240 + 84, 200 + 84);
  COLORREF plainFace = screen.PixelAt(240 + 224, 200 + 84);
  EXPECT_GT(GetGValue(pressedFace), GetRValue(pressedFace));
  EXPECT_GT(GetRValue(plainFace), GetGValue(plainFace));
  EXPECT_EQ(screen.PixelAt(240 + 25 + 28, 200 + 160), RGB(255, 255, 0));
  EXPECT_NE(screen.PixelAt(240 + 25 + 42, 200 + 160), RGB(255, 255, 0));

  std::filesystem::path out = std::filesystem::path(TAVELON_BUILD_DIR) / "demo";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(screen.WritePng((out / "skinned_window.png").string()));
  ResetWindowSystem();
}
