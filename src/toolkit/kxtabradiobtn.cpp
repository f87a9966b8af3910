/*
 * Holds the options, captions and selection of a radio button group. A selection goes to the
 * window if there is one and is otherwise kept in the item.
 */
#include "toolkit/kxtabradiobtn.h"

#include "toolkit/kxradiobtn.h"

KxTabRadioBtn::KxTabRadioBtn(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* focusedImage,
                             KxImage* unfocusedImage, int optionCount, int rows, int columns, int fontNumber,
                             int itemId, const char* toolTip)
    : KxTabItem(bank, left, top, right, bottom, nullptr, itemId, toolTip),
      focused_(focusedImage),
      unfocused_(unfocusedImage),
      optionCount_(optionCount),
      rows_(rows),
      columns_(columns),
      fontNumber_(fontNumber) {}

void KxTabRadioBtn::SetColors(KxColor selected, KxColor normal) {
  selectedColor_ = selected;
  normalColor_ = normal;
}

// A null caption still takes a place as an empty string, so later captions keep their index.
void KxTabRadioBtn::AddCaption(const char* caption) { captions_.emplace_back(caption ? caption : ""); }

void KxTabRadioBtn::Select(int index) {
  // The window gets the index unchecked and selected_ is left alone here. Without a window an
  // index out of range is ignored: with three options, 0 to 2 are accepted and 3 changes nothing.
  if (auto* window = dynamic_cast<KxRadioBtn*>(GetWindow()))
    window->Select(index, false);
  else if (index >= 0 && index < optionCount_)
    selected_ = index;
}

int KxTabRadioBtn::AddListener(platform::Window* window) {
  listeners_.AddWindow(window, 0);
  return 1;
}

void KxTabRadioBtn::NotifyListeners() {
  listeners_.Notify(WM_RADIO_NOTIFY, 0, reinterpret_cast<platform::LPARAM>(this), KxInformList::Select::All);
}
