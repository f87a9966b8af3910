// Entry point of the reader. The program's screens are not built yet; until
// they are, it shows the demonstration sheet of its fonts.
//
//   tavelon [--size WxH] [--screenshot FILE.png] [--startup-report] [LIBRARY-FOLDER]
//
// The library folder is the argument, else $TAVELON_LIBRARY, else the one
// the build generates.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "convert/legacy/legacyconverters.h"
#include "fontdemo.h"

int main(int argc, char** argv) {
  FontDemoOptions options;
  options.started = std::chrono::steady_clock::now();
  RegisterLegacyConverters();
  const char* library = std::getenv("TAVELON_LIBRARY");
  options.libraryFolder = library && *library ? library : TAVELON_DEFAULT_LIBRARY;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      options.screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      platform::ScreenSize size;
      if (!platform::ParseScreenSize(argv[++i], size)) {
        std::fprintf(stderr, "tavelon: the screen size must be 800x600, 1024x768, 1152x864 or 1280x1024\n");
        return 2;
      }
      options.size = size;
    } else if (std::strcmp(argv[i], "--startup-report") == 0) {
      options.startupReport = true;
    } else if (argv[i][0] != '-') {
      options.libraryFolder = argv[i];
    } else {
      std::fprintf(stderr, "usage: tavelon [--size WxH] [--screenshot FILE.png] [--startup-report] [LIBRARY-FOLDER]\n");
      return 2;
    }
  }
  std::puts("tavelon: the program's screens are not built yet; showing its fonts.");
  return RunFontDemo(options);
}
