#pragma once
// The desktop's colour dialog, drawn by the platform: 48 basic colours in
// six rows of eight and a custom colour mixed from red, green and blue on
// three trackbars (0..255), shown in a swatch beside the grid. A click on
// a basic colour, or the arrow keys in the grid, choose it and move the
// trackbars to it; moving a trackbar mixes the custom colour. Enter or OK
// answers the colour shown in the swatch; Esc or Cancel answers nothing.
#include <array>
#include <memory>

#include "platform/colorref.h"
#include "platform/dialog.h"

namespace platform {

class TrackBarCtl;

class ColorDialog : public Dialog {
 public:
  static constexpr int kBasicCount = 48;
  static constexpr int kColumns = 8;
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 266;
  // Trackbar ids (their WM_HSCROLL tells which).
  static constexpr int kRedId = 201, kGreenId = 202, kBlueId = 203;

  explicit ColorDialog(COLORREF initial = RGB(0, 0, 0));
  ~ColorDialog() override;

  // Runs the dialog centred on the screen: IDOK or IDCANCEL.
  int Run(Window* owner);
  COLORREF GetColor() const { return colour_; }
  // The basic colour that is chosen, -1 for a mixed one.
  int GetBasic() const { return basic_; }

  static COLORREF BasicColor(int index);
  // Where things lie in the client area.
  static RECT CellRect(int index);
  static RECT SwatchRect();
  static RECT OkRect();
  static RECT CancelRect();
  static RECT TrackRect(int channel);  // 0 red, 1 green, 2 blue

  bool OnInitDialog() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG& msg) override;

 private:
  void Choose(int basic);
  void Mix();
  void Paint(DC& dc);
  void OnClick(POINT p);

  COLORREF colour_;
  int basic_ = -1;
  std::array<std::unique_ptr<TrackBarCtl>, 3> tracks_;
};

// Runs the colour dialog over `owner`; true with `colour` set after OK,
// false with `colour` untouched after Cancel. The dialog opens on `colour`.
bool ChooseColor(Window* owner, COLORREF& colour);

}  // namespace platform
