#pragma once
// The picture map window (type 9): one picture in a window that may be
// smaller than it, scrolled with two scroll bars or dragged with the right
// button, with rectangular hot spots that change the cursor, carry tips and
// report presses and releases. A wide picture first shows its right end in
// Persian and Arabic and its left end in English; one smaller than the
// window is centred on the background colour.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "foundation/language.h"
#include "platform/bitmap.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/hovercursor.h"

class KxTabItem;
class KxTabScrollBar;
class KxToolTip;

class KxTabMap;

class KxMap : public platform::Window {
 public:
  KxMap() = default;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  // The hot spot under a client point, or -1.
  int HitTest(int x, int y) const;
  void UpdateScrollBars();
  void UpdateToolRects();

  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  int MaxX() const { return maxX_; }
  int MaxY() const { return maxY_; }
  bool IsPanning() const { return panning_; }
  const platform::RECT& Content() const { return content_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  KxTabMap* Item() const;
  void OnAttach(KxTabMap* item);
  void OnDetach();
  void OnScroll(int code, platform::LPARAM sender);
  // Where the window's picture lies: the image's size, at least the client's.
  void PlaceContent();
  void Compose();
  void Paint(platform::DC* dc);
  void Notify(int event);
  void MoveBars();
  void Changed();

  bool captured_ = false;
  bool scrollHandling_ = true;
  bool panning_ = false;
  int rebuild_ = 2;
  int frameStyle_ = 0;
  KxColor background_ = foundation::kWhite;
  foundation::Language language_ = foundation::Language::Persian;
  KxImage* image_ = nullptr;
  std::shared_ptr<platform::Bitmap> picture_;
  platform::RECT content_{};
  KxTabScrollBar* hBar_ = nullptr;
  KxTabScrollBar* vBar_ = nullptr;
  KxToolTip* tip_ = nullptr;
  std::vector<platform::RECT> hotSpots_;
  platform::WeakRef<KxTabItem> item_;
  platform::POINT last_{};
  int scrollX_ = 0;
  int scrollY_ = 0;
  int maxX_ = 0;
  int maxY_ = 0;
  platform::HCURSOR hotSpotCursor_ = 0;
  platform::HCURSOR panCursor_ = 0;
  toolkit::HoverCursor cursor_;
};
