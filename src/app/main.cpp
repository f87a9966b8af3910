// Entry point of the reader: the program over its library folder, or, with
// --gallery NAME, a sheet of one family of controls (the font sheet is the
// gallery "fonts").
//
//   tavelon [--gallery NAME] [--lang fa|ar|en] [--size WxH] [--screenshot FILE.png [--keys "CHORDS"]]
//           [--startup-report] [--] [LIBRARY-FOLDER]
//   tavelon --print-pdf FILE.pdf [BOOK] [--lang fa|ar|en] [--] [LIBRARY-FOLDER]
//   tavelon --help
//
// "--" ends the options: a library folder whose name starts with a dash
// follows it.
//
// The library folder is the argument, else $TAVELON_LIBRARY, else the one
// installed beside the program (../share/tavelon/library, as `cmake
// --install` lays it out), else the one the build generates.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "commandline.h"
#include "convert/legacy/legacyconverters.h"
#include "galleries/gallery.h"
#include "platform/filesizelimit.h"
#include "printpdf.h"
#include "programrun.h"

namespace {

std::string DefaultLibrary() {
  if (const char* library = std::getenv("TAVELON_LIBRARY"); library && *library) return library;
  std::error_code ec;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = program.parent_path().parent_path() / "share" / "tavelon" / "library";
    if (std::filesystem::is_directory(installed / "DATA", ec)) return installed.string();
  }
  return TAVELON_DEFAULT_LIBRARY;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  platform::IgnoreFileSizeLimitSignal();
  conv::RegisterLegacyConverters();
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, DefaultLibrary(), line, error)) {
    std::fprintf(stderr, "tavelon: %s\n", error.c_str());
    return 2;
  }
  if (line.help) {
    // Asked for, the usage is the answer: on the standard output, a success.
    std::printf("%s\n", CommandLineUsage());
    return 0;
  }
  if (!line.gallery.empty()) return RunGallery(line);
  if (!line.printPdf.empty()) return RunPrintPdf(line);
  return RunProgram(line, started);
}
