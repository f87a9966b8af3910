#pragma once
// The editor's gallery: one window from the editor_gallery sheet with a
// Persian note typed by injected keys (wrapped rows, a Latin run, numbers,
// vowel marks, a selection) and an English note that scrolls sideways.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeEditorGallery();
