#pragma once
// The file a PDF printout goes to, chosen in the program's own save dialog
// (the print dialog's Properties for the PDF printer).
#include <optional>
#include <string>

#include "platform/window.h"

namespace app {

// The chosen file as a Linux path, ending in ".pdf" (or ".ps", which prints
// PostScript); nothing when the user cancelled. `current` is the file the
// printout goes to now: the dialog opens in its folder.
std::optional<std::string> AskPrintFile(platform::Window* parent, const std::string& current);

// A chosen name without ".pdf" or ".ps" gets ".pdf".
std::string WithPrintExtension(std::string path);

}  // namespace app
