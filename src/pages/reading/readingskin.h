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

// A button along a reading page's foot: its place in the page's skin, its
// normal, hover and pressed faces the shared buttons' "face.N" to N + 2.
struct FootButton {
  const char* place;
  int face, command, itemId, tip;
};
// Adds `buttons` to `page` (places from `placeSkin`, faces from
// `faceSkin`); `listener` hears their presses and clicks. The buttons, in
// the order given.
std::vector<KxTabButton*> AddFootButtons(KxItemBank* bank, KxTabPage* page, const skins::Skin& placeSkin,
                                         const skins::Skin& faceSkin, std::span<const FootButton> buttons,
                                         platform::Window* listener);

}  // namespace pages
