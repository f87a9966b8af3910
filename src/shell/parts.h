#pragma once
// The parts of the program that live above the shell or come later (the
// content pages, the notes document and its save dialog, printing, the help
// window, the options and about boxes), as the application hands them to
// the shell before it starts. Each may be empty; the shell then does
// without: stand-in pages, no notes document, no printing, no help.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/window.h"

class KxBaseDlg;
class KxItemBank;
class KxTab;
class KxTabItem;
class KxTavelDlg;
namespace toolkit {
class ContextHelp;
}

namespace shell {

class HostPage;
class NotesDoc;
class PrintRunner;

struct Parts {
  // Page `index` of the page host (0 book view, 1 search, 2 text and
  // commentary, 3 dictionary, 4 notes) on the host's tab strip; null for
  // the page's stand-in.
  std::function<std::unique_ptr<HostPage>(int index, KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank)> makePage;
  std::function<std::unique_ptr<NotesDoc>()> makeNotesDoc;
  // The notepad's save dialog: the chosen path and file type, or nothing
  // when the user cancelled.
  std::function<std::optional<std::pair<std::string, int>>(platform::Window* parent)> askNotesFile;
  PrintRunner* printRunner = nullptr;
  // The print dialog's Properties for the PDF printer: the file the
  // printout goes to instead of `current`, or nothing when the user
  // cancelled. Empty, the printout keeps its file.
  std::function<std::optional<std::string>(platform::Window* parent, const std::string& current)> askPrintFile;
  // The on-screen keyboard: runs modally over `parent` in keyboard layout
  // `layout` and types into `target`. Empty, the keyboard buttons do
  // nothing.
  std::function<void(platform::Window* parent, KxItemBank& bank, int layout, KxTabItem* target)> runKeyboard;
  toolkit::ContextHelp* help = nullptr;
  // The about-the-program box: the book to open (1-based), 0 for none.
  std::function<int(KxTavelDlg& main)> aboutProgram;
  std::function<void(KxTavelDlg& main)> aboutMaker;
  // Told after each step of the start-up, with the progress bar's position
  // (-1 when the step moves no bar).
  std::function<void(const char* step, int progress)> onStartStep;

  static Parts& Get();
};

}  // namespace shell
