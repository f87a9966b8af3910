#pragma once
// The notepad's options dialog: one of six editor fonts, one of six text
// colours, one of six background colours and word wrap, each a key pad
// whose keys are pictures of the skin, with a sample line that shows the
// choice at once. The notepad sets the dialog to its settings, runs it and
// on OK reads the choices back; the dialog applies nothing itself. Its
// choices are kept in the profile ("NoteOptionDialog": "Font", "Text
// Color", "BG Color"), read when it is made and written when it goes.
#include <cstdint>

#include "foundation/kxcolor.h"
#include "pages/notepad/notedialog.h"

class KxTabKeyPad;
class KxTabStatic;

class KxNoteOptionDlg : public pages::NoteDialog {
 public:
  static constexpr int kFirstFont = 71, kFonts = 6, kDefaultFont = 72, kDefaultColor = 2;
  enum Command : int { kCancelCommand = 109, kHelpCommand = 111, kOkCommand = 113 };
  static const KxColor kTextColors[6];
  static const KxColor kBackColors[6];

  KxNoteOptionDlg(platform::Window* parent, KxItemBank& bank);
  ~KxNoteOptionDlg() override;

  // A colour in neither table leaves its pad as it was.
  void SetColors(KxColor text, KxColor background);
  // A number outside the six fonts leaves the font pad as it was.
  void SetFont(int font);
  void SetWordWrap(bool on);

  // After OK.
  int GetFont();
  void GetColors(int& textIndex, KxColor& text, int& backIndex, KxColor& background);
  bool IsWordWrap() const;

  KxTabKeyPad* FontPad() const { return fontKey_; }
  KxTabKeyPad* TextPad() const { return textColorKey_; }
  KxTabKeyPad* BackPad() const { return backColorKey_; }
  KxTabKeyPad* WrapPad() const { return wordWrapKey_; }
  KxTabStatic* Preview() const { return preview_; }
  int FontNumber() const { return fontNumber_; }
  int TextIndex() const { return textIndex_; }
  int BackIndex() const { return backIndex_; }

 protected:
  void OnButton(int event, int command) override;
  bool OnKey(unsigned key) override;
  platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  void FocusFirst() override;

 private:
  KxTabKeyPad* MakePad(const char* name, const char* piece, int keys, int itemId);
  void TakeColors();
  void ShowPreview();
  void Accept();

  KxTabKeyPad* backColorKey_ = nullptr;
  KxTabKeyPad* textColorKey_ = nullptr;
  KxTabKeyPad* fontKey_ = nullptr;
  KxTabKeyPad* wordWrapKey_ = nullptr;
  KxTabStatic* preview_ = nullptr;
  std::int16_t backIndex_ = kDefaultColor, textIndex_ = kDefaultColor;
  std::int16_t fontNumber_ = kDefaultFont;
};
