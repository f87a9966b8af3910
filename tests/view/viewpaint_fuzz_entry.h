/*
 * Plays a whole user session on a real view window whose text comes from the input. The bytes
 * become paragraphs first, then the window system is reset and a parent and the view are created,
 * after which injected input is pumped through the message loop and the text functions are called
 * directly. The screen and the toolkit services are global state, set up before the windows exist
 * and reset after they are gone. The input's length also picks a constructor argument, the view's
 * width and the order of keys.
 */
#pragma once
// One fuzz input as the paragraphs of a text view window (the bytes split
// at line feeds into up to eight paragraph texts): laid out and painted on
// the headless screen with marks, mark images and a highlight, the caret
// walked through it by keys and the mouse, its text selected, extracted and
// copied. Nothing may read or write outside the texts and tables.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/kximage.h"
#include "foundation/kxstrparag.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "toolkit/toolkitservices.h"
#include "view/kxview.h"

namespace viewfuzz {

inline void FuzzViewPaint(const std::uint8_t* data, std::size_t size, KxFontManager& fonts) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  KxStrParag source;
  std::size_t start = 0;
  // The <= lets empty input give one empty paragraph, and "a\n" give "a" and an empty one.
  // Whatever follows the eighth line feed is dropped.
  for (int n = 0; n < 8 && start <= bytes.size(); ++n) {
    // find gives npos when no line feed is left; min turns that into the end of the input.
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    source.AddParag(bytes.substr(start, end - start));
    start = end + 1;
  }
  platform::ResetWindowSystem();
  platform::Screen::Get().SetSize(800, 600);
  toolkit::Services::Get().fonts = &fonts;
  {
    // Declared before the view, so at the end of the block the view is destroyed first and its
    // parent after it.
    platform::Window host;
    if (!host.Create("", "fuzz", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 500, 300}, nullptr)) return;
    KxImage image, figure;
    image.Data()->width = 12;
    image.Data()->height = 10;
    figure.Data()->width = 40;
    figure.Data()->height = 30;
    KxView view(&source, nullptr, &fonts, size % 3);
    view.AddBitmap(&figure);
    view.AddFontColor(0, 0, foundation::Language::Persian);
    view.SetMarkImage(&image);
    view.SetBookmarkImage(&image);
    view.SetAnnotMarkImage(&image);
    // The offsets are fixed at 0, 7, 14, 21 and 28 whatever the text is, so on short input marks
    // also lie past the end of a paragraph or in one that does not exist.
    for (int a = 0; a < 30; a += 7) {
      view.Data().InsertMark(KxVPos(a % 3, a), a + 1);
      view.Data().InsertBookmark(KxVPos(a % 2, a + 1), a + 1);
      view.Data().InsertAnnotMark(KxVPos(1, a + 2), a + 1);
    }
    view.Data().AddHilit(KxVPos(0, 2), KxVPos(2, 5), KxColor(255, 255, 0), 1);
    // The width runs from 150 to 449 with the input's length, so the same text can break into
    // lines differently.
    if (!view.Create({10, 10, 10 + 150 + static_cast<int>(size % 300), 290}, &host, 1)) return;
    view.SetFocus();
    platform::PumpUntilIdle();
    const int keys[] = {platform::VK_DOWN,  platform::VK_LEFT, platform::VK_RIGHT, platform::VK_NEXT,
                        platform::VK_RIGHT, platform::VK_END,  platform::VK_PRIOR, platform::VK_DOWN};
    for (std::size_t i = 0; i < 12; ++i) {
      // The length picks the starting key. Twelve steps over eight keys repeat the first four,
      // this time with other modifiers.
      const int key = keys[(i + size) % 8];
      // Shift goes with steps 1, 4, 7 and 10, control with 2, 6 and 10, so step 10 holds both.
      const bool shift = i % 3 == 1, control = i % 4 == 2;
      if (shift) platform::InjectKey(platform::VK_SHIFT, true);
      if (control) platform::InjectKey(platform::VK_CONTROL, true);
      platform::InjectKeyPress(key);
      // Released before the next step, or the modifier would still be down for keys meant to come
      // without it.
      if (control) platform::InjectKey(platform::VK_CONTROL, false);
      if (shift) platform::InjectKey(platform::VK_SHIFT, false);
      platform::PumpUntilIdle();
    }
    platform::InjectClick({60, 40});
    // Press, move and release make a drag, which leaves a selection for the calls after it to work
    // on.
    platform::InjectMouseButton(platform::WM_LBUTTONDOWN, {200, 120});
    platform::InjectMouseMove({150, 200});
    platform::InjectMouseButton(platform::WM_LBUTTONUP, {150, 200});
    platform::PumpUntilIdle();
    view.AddMark();
    view.AddAnnotMark();
    view.AddHilit(KxColor(0, 255, 0));
    view.RemoveMarkAtCaret();
    // Shift+End extends the selection from the caret, then Ctrl+Insert, the usual copy key, copies
    // it.
    platform::InjectKey(platform::VK_SHIFT, true);
    platform::InjectKeyPress(platform::VK_END);
    platform::InjectKey(platform::VK_SHIFT, false);
    platform::InjectKey(platform::VK_CONTROL, true);
    platform::InjectKeyPress(platform::VK_INSERT);
    platform::InjectKey(platform::VK_CONTROL, false);
    platform::PumpUntilIdle();
    // Kept small so that longer text has to come out in pieces: GetRangeText is called until it
    // returns zero, once for each value of byLines. The range ends in paragraph 2, so IsValidRange
    // is asked first, as input with fewer than two line feeds has no such paragraph.
    char buffer[64];
    for (bool byLines : {false, true})
      if (view.IsValidRange(KxVPos(0, 0), KxVPos(2, 3)))
        while (view.GetRangeText(buffer, sizeof buffer, KxVPos(0, 0), KxVPos(2, 3), true, byLines, true)) {}
    view.GetHilitText(1, buffer, sizeof buffer, true, true);
    int width = 120, height = 0;
    view.CalcTextExtent(width, height, 1000);
    view.DestroyWindow();
  }
  // The services hold a pointer to the caller's fonts, so they are emptied before returning, and
  // only after the block above has destroyed the view that uses them.
  toolkit::Services::Get() = {};
  platform::ResetWindowSystem();
}

}  // namespace viewfuzz
