#pragma once
// The file dialog gallery: the open dialog on a folder of the library's
// kind (the data folder and notes with Persian, Arabic and English names)
// with a note selected; F4 opens the folder combo and Shift+F10 the
// selected note's menu.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeFileDialogGallery();
