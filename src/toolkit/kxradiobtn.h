#pragma once
// The option-group control window: a grid of options of which one is
// selected, drawn over a focused and an unfocused frame strip (frame n
// shows option n selected), with captions in the cells; or, in switch
// mode, a two-state switch whose change plays the strip's frames.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "foundation/language.h"

namespace toolkit {
class TabRadioBtn;
}  // namespace toolkit
class KxTabItem;

class KxRadioBtn : public platform::Window {
 public:
  static constexpr std::uintptr_t kAnimationTimer = 200;
  static constexpr std::uint32_t kAnimationMs = 40;

  KxRadioBtn() = default;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  void Select(int index, bool notify);
  platform::RECT GetOptionRect(int index) const;
  int AddListener(platform::Window* window);
  void AddCaption(const char* caption);

  int Selected() const { return selected_; }
  int CurrentFrame() const { return currentFrame_; }
  bool IsAnimating() const { return step_ != 0; }
  int OptionAt(platform::POINT client) const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  toolkit::TabRadioBtn* Item() const;
  void SetFrames(int frame);
  void RepaintNow();
  void Notify();
  void Paint(platform::DC* dc);
  void OnAttach(toolkit::TabRadioBtn* item);
  void OnTimer();
  int FrameCount() const;

  bool switchMode_ = false;
  bool focused_ = false;
  bool mirrored_ = false;
  bool notifying_ = false;
  bool cycleOnClick_ = false;
  std::vector<platform::WindowRef> listeners_;
  std::vector<std::string> captions_;
  KxColor selectedColor_ = foundation::kBlack;
  KxColor normalColor_ = foundation::kLightGrey;
  KxFontRecord font_;
  foundation::Language language_ = foundation::Language::Persian;
  KxImage* focusedImage_ = nullptr;
  KxImage* unfocusedImage_ = nullptr;
  platform::WeakRef<KxTabItem> item_;
  std::int16_t columns_ = 1;
  std::int16_t optionCount_ = 0;
  std::int16_t rows_ = 1;
  std::int16_t currentFrame_ = 0;
  std::int16_t selected_ = -1;
  std::int16_t step_ = 0;
};
