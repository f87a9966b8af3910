#pragma once
// What the print dispatch needs of the print dialog and the print job:
// the dialog's answer and settings, its report header and the job's result.
// The printing layer supplies it (shell::Parts::printRunner).
#include <string>

#include "platform/window.h"
#include "shell/kxprintsettings.h"

namespace shell {

class PrintRunner {
 public:
  enum Answer : int { kPrint = 1, kCancelled = 2, kNoPrinter = 3 };
  // kBusy: another job is running and this one was not started.
  enum Result : int {
    kDone = 0,
    kUserCancelled = -1,
    kNoDeviceContext = -2,
    kDocumentFailed = -3,
    kPageFailed = -4,
    kBusy = -5
  };

  virtual ~PrintRunner() = default;
  // Runs the print dialog for a page of `kind`; one of Answer.
  virtual int Run(platform::Window* parent, KxPrintSettings& settings, int kind, int hasSelection) = 0;
  // Appends the report header of `kind` (its heading, name, date and time).
  virtual void AppendReportHeader(std::string& header, int kind) = 0;
  // Prints the text; one of Result.
  virtual int PrintText(const std::string& text) = 0;
  // The file the last printout was written to (a PDF printer's); empty
  // for one that went to a print queue.
  virtual std::string PrintedFile() const { return {}; }
};

}  // namespace shell
