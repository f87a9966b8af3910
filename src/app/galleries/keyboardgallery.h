#pragma once
// The on-screen keyboards' gallery, three a row from the left: the one-line
// edits' keyboard in the seven keyboard layouts (0, 1, 2 / 3, 4, 5 / 6),
// layouts 1 and 2 with the left shift key down; then the notes keyboard
// with the glyph captions of layouts 0, 1 and 2, of layout 2 shifted, and
// with Latin captions, unshifted and shifted.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeKeyboardGallery();
