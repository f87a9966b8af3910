#pragma once
// The edits gallery: edit boxes typed into by keys (a Persian sentence with
// a number and a Latin word, an Arabic sentence, Latin text), a selection,
// a number edit, an edit with its list of earlier searches open, and labels
// cut to fit with the continuation mark, in the interface's language.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeEditsGallery();
