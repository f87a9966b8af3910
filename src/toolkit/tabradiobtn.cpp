/*
 * Holds the settings of a radio group so that they exist with or without a window. Select goes to
 * the attached window if there is one and otherwise changes the stored choice.
 */
#include "toolkit/tabradiobtn.h"

#include "toolkit/kxradiobtn.h"

namespace toolkit {

// The images are kept as plain pointers and not deleted here, so they have to outlive the item.
TabRadioBtn::TabRadioBtn(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* focusedImage,
                         KxImage* unfocusedImage, int optionCount, int rows, int columns, int fontNumber, int itemId,
                         const char* toolTip)
    : KxTabItem(bank, left, top, right, bottom, nullptr, itemId, toolTip),
      focused_(focusedImage),
      unfocused_(unfocusedImage),
      optionCount_(optionCount),
      rows_(rows),
      columns_(columns),
      fontNumber_(fontNumber) {}

void TabRadioBtn::SetColors(KxColor selected, KxColor normal) {
  selectedColor_ = selected;
  normalColor_ = normal;
}

void TabRadioBtn::AddCaption(const char* caption) { captions_.emplace_back(caption ? caption : ""); }

void TabRadioBtn::Select(int index) {
  if (auto* window = dynamic_cast<KxRadioBtn*>(GetWindow()))
    window->Select(index, false);
  else if (index >= 0 && index < optionCount_)
    selected_ = index;
}

int TabRadioBtn::AddListener(platform::Window* window) {
  listeners_.AddWindow(window, 0);
  return 1;
}

void TabRadioBtn::NotifyListeners() {
  listeners_.Notify(WM_RADIO_NOTIFY, 0, reinterpret_cast<platform::LPARAM>(this), InformList::Select::All);
}

}  // namespace toolkit
