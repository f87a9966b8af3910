#pragma once
// The push-button control window: drawn entirely from skin images, one per
// visual state, with optional transition animations, an optional mask for
// irregular outlines and an optional centred caption. The hover look is
// the focus look. Pooled buttons are configured by the KxTabButton that
// attaches to them and report through it; free-standing buttons report to
// their own listeners with the window as lParam.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/cursor.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/informlist.h"
#include "foundation/language.h"

class KxTabButton;
class KxTabItem;

class KxButton : public platform::Window {
 public:
  static constexpr std::uintptr_t kAnimationTimer = 200;
  static constexpr std::uint32_t kAnimationMs = 10;

  // For the item bank: everything arrives with WM_ITEM_ATTACH.
  KxButton();
  // Free-standing; `unused` is accepted and ignored.
  KxButton(KxImage* normal, KxImage* hover, KxImage* pressed, const char* caption, int fontNumber,
           KxColor normalCaptionColor, KxColor activeCaptionColor, int pressOffsetX, int pressOffsetY, int unused,
           bool focusOnHover, foundation::Language language);
  ~KxButton() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  int AddListener(platform::Window* target, std::uint16_t mask);
  void SetImages(KxImage* normal, KxImage* hover, KxImage* pressed);
  void SetMaskImage(KxImage* mask) { mask_ = mask; }
  // The animations between the still states: normal to hover, hover to
  // normal, hover to pressed and pressed to hover (states 3 to 6); each
  // may be null. A transition ends when its image reports it finished.
  void SetTransitionImages(KxImage* toHover, KxImage* toNormal, KxImage* toPressed, KxImage* fromPressed);
  void SetBkColors(KxColor normal, KxColor active);
  void SetText(const char* text);
  static void SetButtonCursor(platform::HCURSOR cursor);
  virtual int UpdateAnimation();

  int State() const { return state_; }
  bool IsPressed() const { return pressed_; }
  platform::POINT CaptionPos() const { return {captionX_, captionY_}; }
  const char* Caption() const { return caption_ ? caption_->c_str() : nullptr; }
  // The caption as drawn: cut at its reading end with the continuation mark
  // when it is wider than the button.
  const std::string& ShownCaption() const { return shown_; }
  KxTabButton* Item() const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  KxImage* ImageOf(int state) const;
  void Notify(int event);
  void EnterState(int state, KxImage* image);
  void SetPressState(bool down);
  void LayoutCaption();
  void RepaintNow();
  void Paint(platform::DC* dc);
  void DrawFallback(platform::DC* dc, platform::RECT r);
  void DrawDottedFrame(platform::DC* dc, const platform::RECT& r);
  void OnAttach(KxTabButton* item);
  void OnDetach();
  void OnTimer();

  bool pressed_ = false;
  bool timerRunning_ = false;
  bool focusOnHover_ = false;
  toolkit::InformList listeners_;
  int state_ = 0;
  KxColor activeBk_ = foundation::kBlack;
  KxColor activeCaption_ = foundation::kBlack;
  KxColor normalBk_ = foundation::kBlack;
  KxColor normalCaption_ = foundation::kBlack;
  KxFontRecord font_;
  KxImage* mask_ = nullptr;
  KxImage* images_[7] = {};  // by state: 0 normal, 1 hover, 2 pressed, 3..6 transitions
  foundation::Language language_ = foundation::Language::Persian;
  platform::WeakRef<KxTabItem> item_;
  std::int16_t pressOffsetX_ = 0;
  std::int16_t pressOffsetY_ = 0;
  std::int16_t fontNumber_ = -1;
  std::int16_t captionYAdjust_ = 0;
  std::int16_t captionX_ = 0;
  std::int16_t captionY_ = 0;
  std::optional<std::string> caption_;
  std::string shown_;
};
