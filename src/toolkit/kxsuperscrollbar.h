#pragma once
// What views, lists and trees know of their scroll bar: the scroll record
// (range, line and page size, position), its partner windows and the
// operations both bar windows implement. Every change of position is
// reported with a scroll code: to the attached scroll-bar item's listeners
// while one is attached, else to the partners (WM_SCROLL_NOTIFY, lParam
// the bar's KxSuperScrollBar).
#include <cstdint>
#include <vector>

#include "foundation/kximage.h"
#include "platform/lifetoken.h"
#include "platform/window.h"

class KxTabItem;
class KxTabScrollBar;

class KxSuperScrollBar {
 public:
  KxSuperScrollBar(int min, int max, int pageSize);
  virtual ~KxSuperScrollBar();

  virtual void Scroll(int code, int value) = 0;
  virtual bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id) = 0;
  virtual void Enable(bool on) = 0;
  virtual platform::Window* GetHwnd() = 0;
  virtual int GetPos() const { return pos_; }
  virtual void GetRange(int& min, int& max) const;
  virtual platform::Window* GetWnd() = 0;
  virtual void HandleKey(int virtualKey, int repeat, int flags) = 0;
  virtual bool IsAtMax(int pos) const { return pos == max_; }
  virtual void Move(int x, int y, int width, int height, bool repaint) = 0;
  virtual void MoveToRect(const platform::RECT& rect, bool repaint) = 0;
  virtual void Redraw(bool erase) = 0;
  virtual void SetImages(KxImage*, KxImage*) {}
  virtual void SetLineSize(int n) { lineSize_ = n; }
  virtual void SetPageSize(int n) { pageSize_ = n; }
  virtual void SetPos(int pos, bool redraw, bool notify) = 0;
  virtual void SetRange(int min, int max, bool reset) = 0;
  virtual void Show(int showCommand) = 0;

  int AddPartner(platform::Window* window);
  // Sends WM_SCROLL_NOTIFY to every live partner in order; the partner count.
  int NotifyPartners(int code);
  void PageUp() { Scroll(2, 0); }
  void PageDown() { Scroll(3, 0); }

  int LineSize() const { return lineSize_; }
  int PageSize() const { return pageSize_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  bool IsCreated() const { return created_; }
  // The scroll-bar item attached now, if any.
  KxTabScrollBar* AttachedItem() const;

 protected:
  // Tells whoever follows the bar: the attached item's listeners, or the partners.
  void Report(int code);
  void SetAttachedItem(KxTabScrollBar* item);

  bool created_ = false;
  std::vector<platform::WindowRef> partners_;
  int lineSize_ = 1;
  int max_;
  int min_;
  int pageSize_;
  int pos_;

 private:
  platform::WeakRef<KxTabItem> item_;
};
