/*
 * Holds a progress bar's settings and forwards changes to its window when there is one. A position
 * set while hidden is converted to per mille here, using the range known at that moment.
 */
#include "toolkit/kxtabprogress.h"

#include "toolkit/kxprogress.h"

KxTabProgress::KxTabProgress(KxSuperItemBank* bank, int left, int top, int right, int bottom, int captionPosition,
                             int thickness, int fontNumber, KxColor captionColor, KxColor background, KxColor barColor,
                             KxImage* backgroundImage, int itemId, bool solid, bool fromFarEnd, bool horizontal)
    : KxTabItem(bank, left, top, right, bottom, nullptr, itemId, nullptr),
      horizontal_(horizontal),
      solid_(solid),
      fromFarEnd_(fromFarEnd),
      background_(background),
      barColor_(barColor),
      captionColor_(captionColor),
      backgroundImage_(backgroundImage),
      captionPosition_(captionPosition),
      fontNumber_(fontNumber),
      thickness_(thickness) {
  SetFocusable(false);
}

void KxTabProgress::SetTextArea(int space, int margin) {
  // One value serves as both caption width and height, replacing the separate defaults of 40 and
  // 20.
  captionWidth_ = captionHeight_ = space;
  margin_ = margin;
  if (auto* bar = dynamic_cast<KxProgress*>(GetWindow())) bar->SetTextSpace(space, margin);
}

void KxTabProgress::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  // The stored share belongs to the old range and is not converted, so while the bar is hidden the
  // range has to be set before the position.
  shownPosition_ = 0;
  if (auto* bar = dynamic_cast<KxProgress*>(GetWindow())) bar->SetRange(min, max);
}

int KxTabProgress::SetPos(int position) {
  if (auto* bar = dynamic_cast<KxProgress*>(GetWindow())) return bar->SetPos(position);
  const int previous = shownPosition_;
  shownPosition_ = KxProgress::PerMille(position, min_, max_);
  return previous;
}
