// Entry point of the reader: the program over its library folder, or, with
// --gallery NAME, a sheet of one family of controls (the font sheet is the
// gallery "fonts").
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
#include "gallery.h"
#include "platform/filesizelimit.h"
#include "programrun.h"

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  platform::IgnoreFileSizeLimitSignal();
  conv::RegisterLegacyConverters();
  const char* library = std::getenv("TAVELON_LIBRARY");
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, library && *library ? library : TAVELON_DEFAULT_LIBRARY, line, error)) {
    std::fprintf(stderr, "tavelon: %s\n", error.c_str());
    return 2;
  }
  if (!line.gallery.empty()) return RunGallery(line);
  return RunProgram(line, started);
}
