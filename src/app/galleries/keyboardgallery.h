#pragma once
// The on-screen keyboards' gallery, three a row from the left: the one-line
// edits' keyboard in the seven keyboard layouts (0, 1, 2 / 3, 4, 5 / 6),
// layout 0 with the left shift key down, then the notes keyboard with glyph
// captions, unshifted and shifted, and with Latin captions, the same.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeKeyboardGallery();
