// Entry point of the reader. The program's screens are not built yet; until
// they are, it shows the demonstration sheet of its fonts.
//
//   tavelon [--size WxH] [--screenshot FILE.png] [LIBRARY-FOLDER]

#include <cstdio>
#include <cstring>

#include "convert/legacy/legacyconverters.h"
#include "fontdemo.h"

int main(int argc, char** argv) {
  conv::RegisterLegacyConverters();
  FontDemoOptions options;
  options.libraryFolder = TAVELON_DEFAULT_LIBRARY;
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
    } else if (argv[i][0] != '-') {
      options.libraryFolder = argv[i];
    } else {
      std::fprintf(stderr, "usage: tavelon [--size WxH] [--screenshot FILE.png] [LIBRARY-FOLDER]\n");
      return 2;
    }
  }
  std::puts("tavelon: the program's screens are not built yet; showing its fonts.");
  return RunFontDemo(options);
}
