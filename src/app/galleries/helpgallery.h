#pragma once
// The help viewer's gallery: the help window of the interface language on
// its home topic, with its toolbar, and (headless) the popup of the first
// popup link open over it, its shadow on the text behind.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeHelpGallery();
