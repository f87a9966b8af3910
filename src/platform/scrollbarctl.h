#pragma once
// The desktop's standard scroll-bar control: two arrow buttons, a track and
// a thumb. It does not move its own thumb: every request goes out as a
// scroll code with the thumb position (to the parent as WM_HSCROLL or
// WM_VSCROLL unless a derived class takes it), and the owner sets the
// position it decides on. Held arrows and track presses repeat.
#include "platform/brush.h"
#include "platform/window.h"

namespace platform {

// Styles of the control.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

// Scroll request codes.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

class ScrollBarCtl : public Window {
 public:
  static constexpr const char* kClassName = "SCROLLBAR";

  bool CreateControl(DWORD style, const RECT& rect, Window* parent, int id);

  void SetScrollRange(int min, int max, bool redraw);
  void GetScrollRange(int* min, int* max) const;
  // Returns the previous position.
  int SetScrollPos(int pos, bool redraw);
  int GetScrollPos() const { return thumbPos_; }
  bool IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Where a request goes; the default sends it to the parent.
  virtual void Scrolled(int code, int thumbPos);
  // The track's colour.
  virtual Brush TrackBrush();

 private:
  enum class Part { None, First, Second, PageBefore, PageAfter, Thumb };
  struct Layout {
    RECT first, second, track, thumb;
  };
  Layout Measure() const;
  int Along(POINT p) const { return IsVertical() ? p.y : p.x; }
  int PosAt(int along, int grabOffset) const;
  Part PartAt(POINT p) const;
  void Repeat();
  void Paint(DC* dc);

  int rangeMin_ = 0;
  int rangeMax_ = 100;
  int thumbPos_ = 0;
  Part pressed_ = Part::None;
  POINT mouse_{};
  int grab_ = 0;      // the pointer's distance from the thumb's start while dragging
  int trackPos_ = 0;  // the position the drag shows
  bool firstRepeat_ = false;
};

}  // namespace platform
