// Entry point of the reader. The program's own start is not built yet;
// until it is, tavelon shows the demonstration sheet of its fonts, and
// --gallery NAME shows a gallery of controls.
//
//   tavelon [--gallery NAME] [--lang fa|ar|en] [--size WxH] [--screenshot FILE.png [--keys "CHORDS"]]
//           [--startup-report] [LIBRARY-FOLDER]
//
// The library folder is the argument, else $TAVELON_LIBRARY, else the one
// the build generates.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "commandline.h"
#include "convert/legacy/legacyconverters.h"
#include "fontdemo.h"
#include "gallery.h"

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  RegisterLegacyConverters();
  const char* library = std::getenv("TAVELON_LIBRARY");
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, library && *library ? library : TAVELON_DEFAULT_LIBRARY, line, error)) {
    std::fprintf(stderr, "tavelon: %s\n", error.c_str());
    return 2;
  }
  if (!line.gallery.empty()) return RunGallery(line);
  FontDemoOptions options;
  options.started = started;
  options.libraryFolder = line.libraryFolder;
  options.size = line.size;
  options.screenshot = line.screenshot;
  options.keys = line.keys;
  options.startupReport = line.startupReport;
  std::puts("tavelon: the program's screens are not built yet; showing its fonts.");
  return RunFontDemo(options);
}
