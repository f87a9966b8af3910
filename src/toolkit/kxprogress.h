#pragma once
// The progress-bar control window: horizontal or vertical, in colours or
// from skin images, solid or in blocks, growing from either end, with an
// optional percentage caption beside, above or below it. Positions are kept
// per mille of the caller's range.
#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "foundation/language.h"

class KxTabProgress;
class KxTabItem;

class KxProgress : public platform::Window {
 public:
  static constexpr int kScale = 1000;

  KxProgress() = default;
  // `unused` is accepted and ignored. The caption font is font `fontNumber`
  // of the Persian set, or of the English set in an English interface.
  KxProgress(int captionPosition, int thickness, int fontNumber, KxColor captionColor, KxColor background,
             KxColor barColor, KxImage* backgroundImage, int unused, bool solid, bool fromFarEnd, bool horizontal);

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  void SetTextSpace(int space, int margin);
  // An empty or reversed range counts as a range of one.
  void SetRange(int min, int max);
  // Shows `position` of the range and returns the previous per-mille position.
  int SetPos(int position);
  void SetBarImage(KxImage* image) { barImage_ = image; }

  // (position - min) of the range, per mille, clamped to 0..1000.
  static int PerMille(int position, int min, int max);
  // The font set of the caption: 2 in an English interface, else 0.
  static foundation::Language CaptionLanguage();

  int Position() const { return position_; }
  const platform::RECT& BarRect() const { return bar_; }
  const platform::RECT& CaptionRect() const { return caption_; }
  // The caption's glyph text for the current position.
  std::string CaptionText() const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  void Layout();
  void DrawBar(platform::DC* dc);
  void DrawCaption(platform::DC* dc);
  void OnAttach(KxTabProgress* item);

  bool horizontal_ = true;
  bool solid_ = true;
  bool fromFarEnd_ = false;
  KxColor background_{0, 0, 0};
  KxColor barColor_{0, 0, 0};
  KxColor captionColor_{0, 0, 0};
  KxFontRecord font_;
  platform::WeakRef<KxTabItem> item_;
  KxImage* backgroundImage_ = nullptr;
  KxImage* barImage_ = nullptr;
  int captionPosition_ = 4;
  platform::RECT caption_{};
  platform::RECT bar_{};
  int min_ = 0;
  int max_ = 100;
  int margin_ = 0;
  int thickness_ = 0;
  int position_ = 0;
  int previous_ = 0;
  int captionWidth_ = 40;
  int captionHeight_ = 20;
};
