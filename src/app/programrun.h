#pragma once
// The program itself: the main window over the library folder, on the
// desktop until the user ends it, or headless (with a screenshot file): the
// start-up runs on the virtual clock, the key chords are pressed one per
// idle step (they reach modal dialogs), the screen is written to a PNG, and
// the run closes its dialogs and ends as a user's run does, but writes none
// of the user's files: it reads their settings, keeps its marks in a folder
// of its own and never meets a copy of the program that is running.
#include <chrono>

#include "commandline.h"

int RunProgram(const CommandLine& line, std::chrono::steady_clock::time_point started);
