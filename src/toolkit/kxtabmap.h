#pragma once
// The item that configures a picture map window (type 9): the picture, its
// hot spots (image coordinates) with their tooltips, the two scroll-bar
// items, colours, cursors, the frame and the scroll position, which the
// window gives back when it lets go. Listeners get WM_MAP_NOTIFY (wParam
// the event: 1 and then 4 for a press on a hot spot, 2 for a release over
// one; lParam the item) when their mask shares a bit with the event.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "foundation/language.h"
#include "platform/cursor.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"

class KxTabScrollBar;
class KxToolTip;

namespace toolkit {

// WM_MAP_NOTIFY events.
enum MapEvent : int { kMapPressed = 1, kMapReleased = 2, kMapDown = 4 };

}  // namespace toolkit

class KxTabMap : public KxTabItem {
 public:
  KxTabMap(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* image, int itemId,
           const char* toolTip);

  // The bars the map follows; the item listens to them so that its window
  // gets their notifications.
  void SetScrollBars(KxTabScrollBar* horizontal, KxTabScrollBar* vertical);
  void SetImage(KxImage* image) { image_ = image; }
  void SetFrameStyle(int style) { frameStyle_ = style; }
  void SetBackground(KxColor color) { background_ = color; }
  void SetCursors(platform::HCURSOR hotSpot, platform::HCURSOR pan) {
    hotSpotCursor_ = hotSpot;
    panCursor_ = pan;
  }
  void SetFont(int number, foundation::Language language) {
    fontNumber_ = number;
    language_ = language;
  }
  // The map's own tooltip; null: hot spots show no tips.
  void SetToolTipWindow(KxToolTip* tip) { tip_ = tip; }
  void AddHotSpot(const platform::RECT& rect, const char* tip);
  int AddListener(platform::Window* window, std::uint16_t mask);
  int AddItemListener(KxTabItem* item, std::uint16_t mask);
  void NotifyListeners(int event);

  int CreateWindow(platform::Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return toolkit::kTypeMap; }

  KxTabScrollBar* HorizontalBar() const { return hBar_; }
  KxTabScrollBar* VerticalBar() const { return vBar_; }
  KxImage* Image() const { return image_; }
  int FrameStyle() const { return frameStyle_; }
  KxColor Background() const { return background_; }
  platform::HCURSOR HotSpotCursor() const { return hotSpotCursor_; }
  platform::HCURSOR PanCursor() const { return panCursor_; }
  int FontNumber() const { return fontNumber_; }
  foundation::Language Language() const { return language_; }
  KxToolTip* ToolTipWindow() const { return tip_; }
  const std::vector<platform::RECT>& HotSpots() const { return hotSpots_; }
  const std::vector<std::string>& HotSpotTips() const { return tips_; }
  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  // Where the window leaves the picture (scroll x counts from the right end).
  void StoreScroll(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
  }

 private:
  KxTabScrollBar* hBar_ = nullptr;
  KxTabScrollBar* vBar_ = nullptr;
  KxImage* image_;
  int frameStyle_ = 0;
  KxColor background_ = foundation::kWhite;
  platform::HCURSOR hotSpotCursor_ = 0;
  platform::HCURSOR panCursor_ = 0;
  int fontNumber_ = 0;
  foundation::Language language_ = foundation::Language::Persian;
  KxToolTip* tip_ = nullptr;
  std::vector<platform::RECT> hotSpots_;
  std::vector<std::string> tips_;
  int scrollX_ = 0;
  int scrollY_ = 0;
  toolkit::InformList listeners_;
};
