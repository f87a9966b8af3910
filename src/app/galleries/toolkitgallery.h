#pragma once
// The toolkit's gallery: one window from the toolkit_gallery sheet with a
// tab of three pages: button faces, icon and captioned buttons; image and
// plain scroll bars with a progress bar that follows one; progress bars
// solid and in blocks from either end, an option group and a switch.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeToolkitGallery();
