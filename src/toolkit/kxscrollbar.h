/*
 * Joins a window control to the scroll record: the record keeps positions in the caller's units,
 * the control keeps thumb steps. What the control reports comes in through Scrolled and goes on to
 * the same Scroll that callers use, so both take one path to the record and its reports.
 */
#pragma once
// The plain scroll bar: the desktop's standard control with a scale factor
// for ranges beyond what its 16-bit thumb holds, and a track colour of
// its own.
#include "foundation/kxcolor.h"
#include "platform/scrollbarctl.h"
#include "toolkit/kxsuperscrollbar.h"

class KxScrollBar : public platform::ScrollBarCtl, public KxSuperScrollBar {
 public:
  KxScrollBar(int min, int max, int pageSize);

  void Scroll(int code, int value) override;
  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id) override;
  void Enable(bool on) override { EnableWindow(on); }
  platform::Window* GetHwnd() override { return GetSafeHwnd(); }
  platform::Window* GetWnd() override { return this; }
  void HandleKey(int virtualKey, int repeat, int flags) override;
  bool IsAtMax(int pos) const override;
  void Move(int x, int y, int width, int height, bool repaint) override;
  void MoveToRect(const platform::RECT& rect, bool repaint) override;
  void Redraw(bool erase) override;
  void SetPos(int pos, bool redraw, bool notify) override;
  void SetRange(int min, int max, bool reset) override;
  void Show(int showCommand) override { ShowWindow(showCommand); }
  virtual void SetColor(KxColor color);

  int Scale() const { return scale_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 protected:
  // thumbPos is in thumb steps; for a thumb code Scroll multiplies it by the scale and adds min_.
  void Scrolled(int code, int thumbPos) override { Scroll(code, thumbPos); }
  platform::Brush TrackBrush() override { return brush_; }

 private:
  void ShowThumb(bool redraw);
  void OnAttach(KxTabScrollBar* item);

  platform::Brush brush_;
  // Position units per thumb step; SetRange never makes it less than 1, so it can be divided by.
  int scale_ = 1;
};
