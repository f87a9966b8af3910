#pragma once
// The desktop's colour dialog, drawn by the platform: 48 basic colours in
// six rows of eight and a custom colour mixed from red, green and blue on
// three trackbars (0..255), shown in a swatch beside the grid. A click on
// a basic colour, or the arrow keys in the grid, choose it and move the
// trackbars to it; moving a trackbar mixes the custom colour. Enter or OK
// answers the colour shown in the swatch; Esc or Cancel answers nothing.
#include <array>
#include <functional>
#include <memory>

#include "platform/colorref.h"
#include "platform/dialog.h"

namespace platform {

class DC;
class TrackBarCtl;

// The dialog's words as a program writes them in its own language and
// faces. Without them the dialog writes R, G, B, OK and Cancel in the
// desktop's control font, from the left.
struct ColorDialogWords {
  enum Word : int { kRed, kGreen, kBlue, kOk, kCancel };
  // Read from the right: the channels' names right of their bars, OK
  // right of Cancel.
  bool rightToLeft = false;
  // Draws a word centred in `place`.
  std::function<void(DC& dc, const RECT& place, int word)> draw;
};

class ColorDialog : public Dialog {
 public:
  static constexpr int kBasicCount = 48;
  static constexpr int kColumns = 8;
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 266;
  // Trackbar ids (their WM_HSCROLL tells which).
  static constexpr int kRedId = 201, kGreenId = 202, kBlueId = 203;

  explicit ColorDialog(COLORREF initial = RGB(0, 0, 0), const ColorDialogWords* words = nullptr);
  ~ColorDialog() override;

  // Runs the dialog centred on the screen: IDOK or IDCANCEL.
  int Run(Window* owner);
  COLORREF GetColor() const { return colour_; }
  // The basic colour that is chosen, -1 for a mixed one.
  int GetBasic() const { return basic_; }

  static COLORREF BasicColor(int index);
  // Where things lie in the client area, from the left or (words read from
  // the right) mirrored where words stand.
  static RECT CellRect(int index);
  static RECT SwatchRect();
  static RECT OkRect(bool rightToLeft = false);
  static RECT CancelRect(bool rightToLeft = false);
  static RECT TrackRect(int channel, bool rightToLeft = false);  // 0 red, 1 green, 2 blue
  static RECT NameRect(int channel, bool rightToLeft = false);   // the channel's name

  bool OnInitDialog() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG& msg) override;

 private:
  void Choose(int basic);
  void Mix();
  void Paint(DC& dc);
  void OnClick(POINT p);
  bool RightToLeft() const { return words_ && words_->rightToLeft; }

  COLORREF colour_;
  const ColorDialogWords* words_;
  int basic_ = -1;
  std::array<std::unique_ptr<TrackBarCtl>, 3> tracks_;
};

// Runs the colour dialog over `owner`; true with `colour` set after OK,
// false with `colour` untouched after Cancel. The dialog opens on `colour`
// and writes `words` when given.
bool ChooseColor(Window* owner, COLORREF& colour, const ColorDialogWords* words = nullptr);

}  // namespace platform
