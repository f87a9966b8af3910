#pragma once
// A scroll-bar item: an image bar (type 6) when it has a track image, else
// a plain bar (type 12). It keeps the scroll record while hidden and its
// position across runs ("Pos"); views and lists that follow it register
// as its item listeners and get WM_SCROLL_NOTIFY with the item as lParam.
#include <cstdint>

#include "foundation/kximage.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"

class KxSuperScrollBar;

class KxTabScrollBar : public KxTabItem {
 public:
  KxTabScrollBar(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int buttonSize,
                 KxImage* track, KxImage* thumb, bool horizontal, int min, int max, int pageSize, int itemId,
                 const char* toolTip);
  ~KxTabScrollBar() override;

  int GetPos() const;
  // With a window the bar moves and reports code 4; without, the clamped
  // position is kept and reported once when the window arrives. Without
  // `notify` nothing is reported, then or later: a listener that placed
  // the bar itself is already where the position says.
  void SetPos(int pos, bool repaint, bool notify = true);
  void SetRange(int min, int max, bool reset);
  // Kept by the item, so that the next showing has them too.
  void SetLineSize(int n);
  void SetPageSize(int n);
  void PageUp();
  void PageDown();
  void HandleKey(int virtualKey, int repeat, int flags);
  int AddListener(platform::Window* window);
  int AddItemListener(KxTabItem* item);
  // The listener count.
  int NotifyListeners(int code);

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return track_ ? toolkit::kTypeImgScrollBar : toolkit::kTypeScrollBar; }

  // The bar window's view of the item.
  KxSuperScrollBar* Bar() const;
  bool IsHorizontal() const { return horizontal_; }
  bool IsPositionPending() const { return positionPending_; }
  KxImage* TrackImage() const { return track_; }
  KxImage* ThumbImage() const { return thumb_; }
  int LineSize() const { return lineSize_; }
  int Max() const { return max_; }
  int Min() const { return min_; }
  int PageSize() const { return pageSize_; }
  int Position() const { return position_; }
  int ButtonSize() const { return buttonSize_; }
  // What a bar writes back when it lets go of the item.
  void StorePosition(int pos) { position_ = pos; }
  void StoreRange(int min, int max) {
    min_ = min;
    max_ = max;
  }

 private:
  bool horizontal_;
  bool positionPending_ = false;
  toolkit::InformList listeners_;
  KxImage* track_;
  KxImage* thumb_;
  int lineSize_ = 1;
  int max_;
  int min_;
  int pageSize_;
  int position_;
  std::int16_t buttonSize_;
};
