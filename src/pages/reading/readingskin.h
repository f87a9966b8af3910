#pragma once
// The skins of the reading windows: a sheet of a table in the interface
// language, its bitmap read from the library through the data provider.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "skins/skin.h"
#include "foundation/language.h"

class KxItemBank;
class KxTabButton;
class KxTabPage;

namespace platform {
class Window;
}

namespace pages {

std::unique_ptr<skins::Skin> MakeSkin(std::string_view table, int sheet = 0);
// The interface language.
foundation::Language InterfaceLanguage();
// A text of the interface table.
const char* UiText(int entry);

// A tool button of a reading window: its place and faces in the skin share
// `name`; `tip` is an entry of the interface table.
struct SkinButton {
  const char* name;
  int command, itemId, tip;
};
// Adds `buttons` to `page`; `listener` hears their presses and clicks.
void AddSkinButtons(KxItemBank* bank, KxTabPage* page, const skins::Skin& skin, std::span<const SkinButton> buttons,
                    platform::Window* listener);

}  // namespace pages
