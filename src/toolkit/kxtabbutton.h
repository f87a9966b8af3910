#pragma once
// A push-button item: three skin faces (normal, hover, pressed), an
// optional caption, and listeners told of presses, clicks and arrow keys
// with WM_TAB_COMMAND (wParam the event, lParam the command id).
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"
#include "foundation/language.h"

class KxTabButton : public KxTabItem {
 public:
  // No caption.
  KxTabButton(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* normal, KxImage* hover,
              KxImage* pressed, int commandId, int itemId, const char* toolTip, bool focusOnHover,
              foundation::Language language);
  // With a caption (copied).
  KxTabButton(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* normal, KxImage* hover,
              KxImage* pressed, int commandId, const char* caption, int fontNumber, KxColor normalCaptionColor,
              KxColor activeCaptionColor, int pressOffsetX, int pressOffsetY, int itemId, const char* toolTip,
              bool focusOnHover, foundation::Language language);

  // A window listener, or an item listener (its window receives).
  int AddListener(platform::Window* target, std::uint16_t mask);
  int AddListener(KxTabItem* target, std::uint16_t mask);
  void NotifyListeners(int event);
  void SetBkColors(KxColor normal, KxColor active);
  // The faces' pictures; with any of the three missing, the plain faces.
  void SetImages(KxImage* normal, KxImage* hover, KxImage* pressed);
  void SetText(const char* text);

  int CreateWindow(platform::Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return toolkit::kTypeButton; }

  // What the window copies on attach.
  bool PressEffect() const { return pressEffect_; }
  bool FocusOnHover() const { return focusOnHover_; }
  KxColor ActiveBkColor() const { return activeBk_; }
  KxColor ActiveCaptionColor() const { return activeCaption_; }
  KxColor NormalBkColor() const { return normalBk_; }
  KxColor NormalCaptionColor() const { return normalCaption_; }
  KxImage* MaskImage() const { return mask_; }
  KxImage* HoverImage() const { return hover_; }
  KxImage* PressedImage() const { return pressed_; }
  KxImage* NormalImage() const { return normal_; }
  KxImage* TransitionImage(int state) const { return state >= 3 && state <= 6 ? transitions_[state - 3] : nullptr; }
  foundation::Language Language() const { return language_; }
  int PressOffsetX() const { return pressOffsetX_; }
  int PressOffsetY() const { return pressOffsetY_; }
  int FontNumber() const { return fontNumber_; }
  int CommandId() const { return commandId_; }
  int CaptionYAdjust() const { return captionYAdjust_; }
  const char* Caption() const { return caption_ ? caption_->c_str() : nullptr; }
  const toolkit::InformList& Listeners() const { return listeners_; }

 private:
  // All three faces' pictures, or none.
  void KeepWholeSet();

  toolkit::InformList listeners_;
  bool pressEffect_ = true;
  bool focusOnHover_;
  KxColor activeBk_ = foundation::kBlack;
  KxColor activeCaption_ = foundation::kBlack;
  KxColor normalBk_ = foundation::kWhite;
  KxColor normalCaption_ = foundation::kBlack;
  KxImage* mask_ = nullptr;
  KxImage* hover_;
  KxImage* pressed_;
  KxImage* normal_;
  KxImage* transitions_[4] = {};
  foundation::Language language_;
  std::int16_t pressOffsetX_ = 0;
  std::int16_t pressOffsetY_ = 0;
  std::int16_t fontNumber_ = -1;
  std::int16_t commandId_;
  std::int16_t captionYAdjust_ = 0;
  std::optional<std::string> caption_;
};
