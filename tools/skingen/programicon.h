#pragma once
// The program's icon for the desktop's menus and launchers, drawn in the
// skins' colours: an open book on an olive tile, its pages ruled with lines
// of text that end flush right, as Persian and Arabic lines do.
#include <string>

namespace skingen {

// Writes the icon, `size` pixels square, as a PNG. Empty when written, else
// why not.
std::string WriteProgramIcon(const std::string& pngPath, int size);

}  // namespace skingen
