#pragma once
// The text view's gallery: one window from the view_gallery sheet with the
// first pages of book 0 in a view with its image scroll bar (a bookmark, a
// highlight and, headless, a selection on them), and the help text of the
// interface language in a narrow view beside it.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeViewGallery();
// The same sheet with the book's next page pushing its first one out to
// the left through a screen transition, stopped half way.
std::unique_ptr<Gallery> MakeTransitionGallery();
