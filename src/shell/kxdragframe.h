#pragma once
// The drag handle of a captionless dialog: pressing the left button inside
// the handle rectangle starts a drag, a dotted outline of the dialog
// follows the mouse on the screen, and the release moves the dialog there.
// The owner creates one and feeds it every message it pre-translates.
#include "platform/dc.h"
#include "platform/dialog.h"

class KxDragFrame {
 public:
  KxDragFrame(platform::Dialog* owner, int left, int top, int right, int bottom);

  void SetRect(int left, int top, int right, int bottom);
  // Looks at mouse moves, left presses and releases; consumes nothing.
  void RelayEvent(const platform::MSG& msg);

  bool IsDragging() const { return dragging_; }
  const platform::RECT& Outline() const { return outline_; }
  const platform::RECT& Handle() const { return handle_; }

  // Inverts the dotted border of a rectangle (odd pixels along each edge)
  // on `dc`; drawing it twice leaves the picture as it was. The drag draws
  // on the screen.
  static void DrawOutline(platform::DC& dc, const platform::RECT& r);

 private:
  void OnLButtonDown(platform::POINT screen);
  void OnMouseMove(platform::POINT screen);
  void OnLButtonUp();

  bool dragging_ = false;
  platform::POINT last_{};
  platform::RECT handle_;
  platform::RECT outline_{};
  platform::Dialog* owner_;
};
