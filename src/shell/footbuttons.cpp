/*
 * Builds a row of buttons from a table, taking rectangles from one skin and pictures from another.
 * Each button is added to the page and also returned, in table order, so the caller can reach it
 * later.
 */
#include "shell/footbuttons.h"

#include <string>

#include "shell/kxtvllang.h"
#include "skins/skin.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"

namespace shell {

std::vector<KxTabButton*> AddFootButtons(KxSuperItemBank* bank, KxTabPage* page, const skins::Skin* placeSkin,
                                         const skins::Skin* faceSkin, std::span<const FootButton> buttons,
                                         foundation::Language language, platform::Window* listener) {
  std::vector<KxTabButton*> added;
  auto face = [faceSkin](int n) { return faceSkin ? faceSkin->Piece("face." + std::to_string(n)) : nullptr; };
  for (const FootButton& b : buttons) {
    // Without a placing skin the button gets an empty rectangle.
    const platform::RECT r = placeSkin ? placeSkin->Place(b.place) : platform::RECT{0, 0, 0, 0};
    // The three pictures are consecutive pieces: face 4 asks for face.4, face.5 and face.6.
    auto* button =
        new KxTabButton(bank, r.left, r.top, r.right, r.bottom, face(b.face), face(b.face + 1), face(b.face + 2),
                        b.command, b.itemId, KxTvlLang::Program().Text(b.tip), false, language);
    button->AddListener(listener, 3);
    page->AddItem(button);
    added.push_back(button);
  }
  return added;
}

}  // namespace shell
