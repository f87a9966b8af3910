/*
 * Builds a three-faced button from skin pieces, hooks up its listener and puts it on the page.
 */
#include "toolkit/facedbutton.h"

#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"

namespace toolkit {

KxTabButton* AddFacedButton(KxTabPage* page, KxSuperItemBank* bank, const PieceLookup& piece, const FacedButton& spec,
                            platform::Window* listener) {
  const platform::RECT& r = spec.place;
  // The lookup runs once for each face, and its result, null included, goes straight to the
  // constructor.
  auto* button = new KxTabButton(bank, r.left, r.top, r.right, r.bottom, piece(spec.faces + ".normal"),
                                 piece(spec.faces + ".hover"), piece(spec.faces + ".pressed"), spec.command,
                                 spec.itemId, spec.tip, spec.focusOnHover, spec.language);
  button->AddListener(listener, 3);
  page->AddItem(button);
  return button;
}

}  // namespace toolkit
