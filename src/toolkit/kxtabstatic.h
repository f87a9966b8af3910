#pragma once
// A static text item (window type 13). With the tooltip-from-text flag its
// tooltip is its text reversed byte by byte: right-to-left text keeps its
// Latin runs reversed, and the tooltip draws left to right.
#include <optional>
#include <string>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "toolkit/kxtabitem.h"
#include "foundation/language.h"

class KxTabStatic : public KxTabItem {
 public:
  KxTabStatic(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* text, int fontNumber,
              foundation::Language fontLanguage, KxColor background, KxColor textColor, int alignment,
              KxImage* backgroundImage, int firstMargin, int secondMargin, int itemId, bool toolTipFromText);

  void SetColors(KxColor background, KxColor text);
  void SetFont(int fontNumber, foundation::Language fontLanguage);
  // The window's answer, or 0 without a window.
  int SetText(const char* text);
  // A file name as the file system has it, shown as the file dialogs show
  // names; the window's answer, or 0 without a window.
  int SetFileName(const char* bytes);

  int CreateWindow(platform::Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return toolkit::kTypeStatic; }

  KxColor Background() const { return background_; }
  KxColor TextColor() const { return textColor_; }
  KxImage* BackgroundImage() const { return backgroundImage_; }
  foundation::Language FontLanguage() const { return fontLanguage_; }
  int FirstMargin() const { return firstMargin_; }
  int SecondMargin() const { return secondMargin_; }
  int Alignment() const { return alignment_; }
  int FontNumber() const { return fontNumber_; }
  const char* Text() const { return text_.c_str(); }
  // The text is a file name's bytes.
  bool IsFileName() const { return fileName_; }

 private:
  void UpdateToolTip();

  bool toolTipFromText_;
  bool fileName_ = false;
  KxColor background_;
  KxColor textColor_;
  KxImage* backgroundImage_;
  foundation::Language fontLanguage_;
  int firstMargin_;
  int secondMargin_;
  int alignment_;
  int fontNumber_;
  std::string reversed_;
  std::string text_;
};
