// Filling the text area: only the paragraphs that the visible lines need
// are laid out, from a given line forward or backward.
#include <algorithm>

#include "foundation/kxparagraph.h"
#include "view/layoutengine.h"
#include "view/kxvdatamanager.h"
#include "view/kxvstate.h"

namespace view {

void LayoutEngine::FillWindow(int direction, std::int32_t parag, std::int32_t line) {
  windowFull_ = false;
  const int count = GetParagCount();
  if (count <= 0 || parag < 0 || parag >= count) return;
  data_.ClearLines();
  MeasureParagraph(parag);
  if (line == -1) line = data_.GetLineInfo(data_.FindParagLine(parag, false)).lineNo;
  std::int32_t first = parag, last = parag;
  bool full = false;
  for (;;) {
    full = FillWindowFrom(direction, parag, line);
    if (full) break;
    if (direction == kForward) {
      if (last + 1 >= count) break;
      MeasureParagraph(++last);
    } else {
      if (first == 0) break;
      MeasureParagraph(--first);
    }
  }
  // Backward from near the top of a short text: the text starts at the top.
  if (direction == kBackward && !full && first == 0 && firstVisLine_ == 0) {
    FillWindow(kForward, 0, 0);
    return;
  }
  windowFull_ = full;
}

bool LayoutEngine::FillWindowFrom(int direction, std::int32_t parag, std::int32_t line) {
  int index = data_.FindLineInfo(parag, line);
  if (index < 0) index = data_.FindParagLine(parag, line != -1);
  if (index < 0) return false;
  const int height = base_.GetSize().cy;
  const int lines = data_.GetLineCount();
  int sum = 0;
  if (direction == kForward) {
    firstVisLine_ = index;
    int k = index;
    while (k < lines && sum < height) sum += data_.GetLineInfo(k++).height;
    // The line that reaches the bottom is cut, so not counted as visible;
    // one taller than the whole area still is.
    lastVisLine_ = sum < height ? lines - 1 : std::max(k - 2, firstVisLine_);
  } else {
    lastVisLine_ = index;
    int k = index;
    while (k >= 0 && sum < height) sum += data_.GetLineInfo(k--).height;
    firstVisLine_ = sum < height ? 0 : std::min(k + 2, lastVisLine_);
  }
  return sum >= height;
}

}  // namespace view
