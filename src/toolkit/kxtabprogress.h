#pragma once
// A progress-bar item (window type 10). The item keeps the per-mille
// position the bar shows, also while hidden, so a position set before the
// bar is shown is what it shows.
#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "toolkit/kxtabitem.h"

class KxTabProgress : public KxTabItem {
 public:
  // Caption position: 0 left, 1 right, 2 top, 3 bottom, 4 none.
  KxTabProgress(KxSuperItemBank* bank, int left, int top, int right, int bottom, int captionPosition, int thickness,
                int fontNumber, KxColor captionColor, KxColor background, KxColor barColor, KxImage* backgroundImage,
                int itemId, bool solid, bool fromFarEnd, bool horizontal);

  void SetTextArea(int space, int margin);
  void SetRange(int min, int max);
  // Returns the previous per-mille position.
  int SetPos(int position);
  void SetBarImage(KxImage* image) { barImage_ = image; }

  int CreateWindow(platform::Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(true); }
  int GetType() const override { return toolkit::kTypeProgress; }

  bool IsHorizontal() const { return horizontal_; }
  bool IsSolid() const { return solid_; }
  bool FromFarEnd() const { return fromFarEnd_; }
  KxColor Background() const { return background_; }
  KxColor BarColor() const { return barColor_; }
  KxColor CaptionColor() const { return captionColor_; }
  KxImage* BackgroundImage() const { return backgroundImage_; }
  KxImage* BarImage() const { return barImage_; }
  int CaptionPosition() const { return captionPosition_; }
  int FontNumber() const { return fontNumber_; }
  int Margin() const { return margin_; }
  int Thickness() const { return thickness_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int ShownPosition() const { return shownPosition_; }
  int CaptionHeight() const { return captionHeight_; }
  int CaptionWidth() const { return captionWidth_; }
  // The bar window writes what it shows back on detach.
  void StoreShownPosition(int perMille) { shownPosition_ = perMille; }

 private:
  bool horizontal_;
  bool solid_;
  bool fromFarEnd_;
  KxColor background_;
  KxColor barColor_;
  KxColor captionColor_;
  KxImage* backgroundImage_;
  KxImage* barImage_ = nullptr;
  int captionPosition_;
  int fontNumber_;
  int margin_ = 0;
  int thickness_;
  int min_ = 0;
  int shownPosition_ = 0;
  int max_ = 100;
  int captionHeight_ = 20;
  int captionWidth_ = 40;
};
