#pragma once
// The command line of tavelon:
//   tavelon [--size WxH] [--lang fa|ar|en] [--screenshot FILE.png [--keys "CHORDS"]] [--startup-report]
//           [LIBRARY-FOLDER]
//   tavelon --print-pdf FILE.pdf [BOOK] [--lang fa|ar|en] [LIBRARY-FOLDER]
//   tavelon --gallery NAME [--lang fa|ar|en] [--size WxH] [--screenshot FILE.png [--keys "CHORDS"]] [LIBRARY-FOLDER]
//   tavelon --help
#include <optional>
#include <string>
#include <vector>

#include "chords.h"
#include "foundation/language.h"
#include "platform/screensize.h"

struct CommandLine {
  std::string libraryFolder;
  std::optional<platform::ScreenSize> size;
  std::optional<foundation::Language> language;  // none when not given
  std::string screenshot;
  std::vector<Chord> keys;
  std::string gallery;
  bool startupReport = false;  // print where the start-up went and end
  std::string printPdf;        // print a book to this PDF file and end
  int printBook = 0;
  bool help = false;  // the usage was asked for: print it and end
};

// False with `error` saying what is wrong. --help (or -h) anywhere asks
// for the usage, whatever else the line holds.
bool ParseCommandLine(int argc, const char* const* argv, const std::string& defaultLibrary, CommandLine& line,
                      std::string& error);
const char* CommandLineUsage();
