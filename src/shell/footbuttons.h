#pragma once
// The buttons along the foot of a page or an about box (notes, print, help,
// return and the like): placed by the screen's own skin, faced by the
// shared buttons' sheet, their tooltips the interface's texts.

#include <span>
#include <vector>

#include "foundation/language.h"

class KxSuperItemBank;
class KxTabButton;
class KxTabPage;
namespace platform {
class Window;
}
namespace skins {
class Skin;
}

namespace shell {

// A foot button: its place in the screen's skin, the first of its normal,
// hover and pressed faces ("face.N" to "face.N+2" of the shared sheet), its
// command, help id and the text entry of its tooltip.
struct FootButton {
  const char* place;
  int face, command, itemId, tip;
};

// Adds `buttons` to `page` in the order given, placed by `placeSkin` and
// faced by `faceSkin` (either may be missing: an empty place, no faces);
// `listener` hears their presses and clicks.
std::vector<KxTabButton*> AddFootButtons(KxSuperItemBank* bank, KxTabPage* page, const skins::Skin* placeSkin,
                                         const skins::Skin* faceSkin, std::span<const FootButton> buttons,
                                         foundation::Language language, platform::Window* listener);

}  // namespace shell
