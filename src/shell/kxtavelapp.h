#pragma once
// The application object: fixes where the profile lives, refuses a second
// copy of the program on the same profile (the first is asked to come
// forward; the lock lies beside the profile), checks that the
// library folder holds a usable library, and runs the main window, whose
// modal loop is the program's main loop. It feeds every key and mouse
// message to the program's tooltip before the message goes on.
#include <functional>
#include <optional>
#include <string>

#include "foundation/language.h"
#include "platform/messages.h"

class KxTavelApp {
 public:
  struct Options {
    std::string libraryFolder;
    std::optional<foundation::Language> language;  // the interface language for this run
    // The profile file of the user; tests keep the profile they set.
    bool userProfile = true;
    // A run that leaves the user's files as they are and never meets a
    // running copy (a headless run): the user's profile is read into memory
    // and never written, the marks go to a research folder of the run's own
    // (removed at its end), and no lock is taken or signal sent.
    bool leaveUserFiles = false;
    // Where a reason not to start goes, and what a start that goes on must
    // say of itself (stderr when empty).
    std::function<void(const std::string&)> report;
  };

  // Exit statuses of InitInstance.
  static constexpr int kDone = 0;
  static constexpr int kCannotStart = 1;
  static constexpr int kAlreadyRunning = 3;

  // Runs the program to its end; the exit status.
  static int InitInstance(const Options& options);
  // Feeds the message to the program's tooltip (once it exists); handles
  // nothing itself. The message loop's pre-translation hook while the
  // program runs.
  static bool PreTranslateMessage(platform::MSG& msg);
};
