/*
 * Reads the arguments into a CommandLine in two passes. The first only looks for a call for help
 * before any "--"; the second takes options and the library folder from left to right. The key
 * chords are parsed last, once all options are known. On failure the line may be partly filled, so
 * callers should use only the error.
 */
#include "commandline.h"

#include <cstdlib>
#include <string_view>

const char* CommandLineUsage() {
  return "usage: tavelon [--gallery NAME] [--lang fa|ar|en] [--size WxH] [--screenshot FILE.png [--keys \"CHORDS\"]] "
         "[--startup-report] [--] [LIBRARY-FOLDER]\n       tavelon --print-pdf FILE.pdf [BOOK] [--lang fa|ar|en] "
         "[--] [LIBRARY-FOLDER]\n       tavelon --help";
}

bool ParseCommandLine(int argc, const char* const* argv, const std::string& defaultLibrary, CommandLine& line,
                      std::string& error) {
  // Starting from a fresh value keeps nothing of an earlier parse; the default folder stands until
  // an argument replaces it.
  line = CommandLine{};
  line.libraryFolder = defaultLibrary;
  // The usage asked for is the answer, whatever else the line holds; after
  // "--" a "--help" is a folder's name.
  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i)
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      line.help = true;
      return true;
    }
  bool folderGiven = false;
  std::string keys;
  bool keysGiven = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // After "--" every argument is the library folder, whatever it starts with.
    if (optionsEnded || arg == "--") {
      if (!optionsEnded) {
        optionsEnded = true;
        continue;
      }
      // A folder given before "--" counts too: a second one is refused on either side of it.
      if (folderGiven) {
        error = CommandLineUsage();
        return false;
      }
      line.libraryFolder = arg;
      folderGiven = true;
      continue;
    }
    const bool hasValue = i + 1 < argc;
    // Moves i on to the value, so a branch must call it just once and only after hasValue held. An
    // option lacking its value matches no branch and ends at the usage error.
    auto value = [&]() -> std::string_view { return argv[++i]; };
    if (arg == "--size" && hasValue) {
      platform::ScreenSize size;
      if (!platform::ParseScreenSize(value(), size)) {
        error = "the screen size must be 800x600, 1024x768, 1152x864 or 1280x1024";
        return false;
      }
      line.size = size;
    } else if (arg == "--lang" && hasValue) {
      line.language = foundation::LanguageFromCode(value());
      if (!line.language) {
        error = "the language must be fa, ar or en";
        return false;
      }
    } else if (arg == "--screenshot" && hasValue) {
      line.screenshot = value();
    } else if (arg == "--keys" && hasValue) {
      keys = value();
      keysGiven = true;
    } else if (arg == "--startup-report") {
      line.startupReport = true;
    } else if (arg == "--print-pdf" && hasValue) {
      // "--print-pdf out.pdf 12" prints book 12. A folder named in digits alone would be taken for
      // the book here, unless "--" comes before it. The test for an empty argument is needed
      // because find_first_not_of returns npos for it as well.
      line.printPdf = value();
      // The book number is optional: digits alone name it.
      if (i + 1 < argc && *argv[i + 1] &&
          std::string_view(argv[i + 1]).find_first_not_of("0123456789") == std::string_view::npos) {
        // Limiting the length keeps atoi within the range of int.
        if (std::string_view(argv[i + 1]).size() > 4) {
          error = "the book number must be 0 to 74";
          return false;
        }
        line.printBook = std::atoi(argv[++i]);
      }
    } else if (arg == "--gallery" && hasValue) {
      line.gallery = value();
    } else if (!arg.empty() && arg[0] != '-' && !folderGiven) {
      line.libraryFolder = arg;
      folderGiven = true;
    } else {
      error = CommandLineUsage();
      return false;
    }
  }
  // Checked after the loop so that --keys may stand before --screenshot.
  if (keysGiven) {
    if (line.screenshot.empty()) {
      error = "--keys plays keys into a headless run: give --screenshot too";
      return false;
    }
    auto chords = ParseChords(keys, error);
    if (!chords) return false;
    line.keys = std::move(*chords);
  }
  return true;
}
