#pragma once
// The charts gallery: the seven chart kinds over the paragraph counts of
// the volumes of a few books of the library (a pie per book, a bar per
// volume, the table), and a picture map over a drawn picture with three
// hot spots and its scroll bars.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeChartsGallery();
