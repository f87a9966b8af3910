#pragma once
// The chart's hint: a framed box with one line, beside the pointer and
// inside an area of the chart. It is never hidden between hints: the next
// one moves it, and the chart's next redraw paints over it.
#include <string>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/language.h"
#include "platform/cursor.h"
#include "platform/window.h"

class KxHintWnd : public platform::Window {
 public:
  KxHintWnd(int fontNumber, KxColor text, KxColor background, foundation::Language language, platform::HCURSOR cursor);

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  // (x, y) is the pointer in the chart's client coordinates; the box stays
  // within `area` less `margin`.
  void ShowHint(int x, int y, const std::string& text, const platform::RECT& area, int margin);
  // Where ShowHint put the box (the chart's client coordinates).
  const platform::RECT& Box() const { return box_; }
  const std::string& Shown() const { return shown_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  foundation::Language language_;
  KxFontRecord font_;
  KxColor text_;
  KxColor background_;
  platform::HCURSOR cursor_;
  platform::RECT box_{};
  std::string shown_;
};
