#pragma once
// The sheet of the program's screen fonts (tavelon --gallery fonts): a line
// of Persian, one of Arabic and one of English in every size, in a window
// as large as the screen that the wheel, the arrow and page keys scroll;
// Escape ends it.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeFontSheetGallery();
