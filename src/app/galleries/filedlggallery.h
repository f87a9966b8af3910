#pragma once
// The file dialog gallery: the open dialog on a folder of the library's
// kind (the data folder and notes with Persian, Arabic and English names)
// with its folder combo open and the menu of the selected note.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeFileDialogGallery();
