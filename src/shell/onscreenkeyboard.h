#pragma once
// What the two on-screen keyboards share: a captionless modal dialog of
// 311 x 111 pixels drawn from the skin "keyboard" (data file 64, the same in
// every language), the tab "TabKeyboard" with one page holding the key pad
// "Keyboard" of 55 keys, and the typing table that says which US character
// a key types. Every key is delivered to the caller's field as a simulated
// key press, which the field maps as it maps a physical key; characters
// typed on the physical keyboard meanwhile go to the same field.
//
// KxKeyboardDlg (one-line edits) and KxNotKeyBoard (the text editors)
// derive from it and decide what the keys beyond the characters do.
#include <functional>
#include <memory>

#include "foundation/language.h"
#include "platform/dialog.h"
#include "skins/skin.h"

class KxDragFrame;
class KxItemBank;
class KxSuperList;
class KxTab;
class KxTabKeyPad;

namespace shell {

class OnScreenKeyboard : public platform::Dialog {
 public:
  // The keys past the 47 character keys, in the pad's key order.
  enum Key : int {
    kSpace = 47,
    kBackspace = 48,
    kDelete = 49,
    kEnter = 50,
    kClose = 51,
    kCloseRight = 52,
    kLeftShift = 53,
    kRightShift = 54,
    kKeyCount = 55,
  };
  // The shift keys' toggle indexes on the pad.
  static constexpr int kLeftToggle = 0, kRightToggle = 1;
  // A key press without a character: the top bit over the virtual key.
  static constexpr int kNoChar = static_cast<int>(0x80000000u);
  // The key-pad events the keyboards answer.
  static constexpr int kKeyClicked = 2, kShiftDown = 5, kShiftUp = 6;

  ~OnScreenKeyboard() override;

  // Runs the keyboard centred on the screen over the caller's window:
  // IDOK or IDCANCEL as the keyboard was closed.
  int Run();

  // The US character key `key` (0..47) types, shifted or not; 0 for the
  // keys beyond.
  static int TypedChar(int key, bool shifted);

  KxTabKeyPad* Pad() const { return pad_; }
  KxTab* Tab() const { return tab_.get(); }
  const skins::Skin* Skin() const { return skin_.get(); }
  KxSuperList* Captions() const { return captions_.get(); }
  // Whether a shift key of the pad is down.
  bool ShiftDown() const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;
  bool OnInitDialog() override;

 protected:
  // `captions` (three pages of 55, unshifted, left shift, right shift) are
  // drawn in font `font` of `fontLanguage`. `draggable` gives the dialog a
  // drag handle along its top strip. `files` names the skin's data files
  // (empty: the program library's).
  OnScreenKeyboard(KxItemBank& bank, platform::Window* parent, std::unique_ptr<KxSuperList> captions, int font,
                   foundation::Language fontLanguage, bool draggable, const skins::Skin::DataFileName& files);

  // Delivers one key to the target: a character, or with kNoChar a key
  // press of the virtual key in the low bits.
  virtual void Send(int code) = 0;
  // A key-pad notification, as the pad gives it.
  virtual void OnKeyPad(int event) = 0;
  // A key the physical keyboard pressed, before the dialog's own handling
  // (after Enter, Esc and Alt+F4 were taken); true when taken.
  virtual bool OnPhysicalKey(unsigned /*vk*/) { return false; }

 private:
  void CreateControls(int font, foundation::Language fontLanguage);

  KxItemBank& bank_;
  platform::Window* parent_;
  std::unique_ptr<KxSuperList> captions_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  KxTabKeyPad* pad_ = nullptr;
};

}  // namespace shell
