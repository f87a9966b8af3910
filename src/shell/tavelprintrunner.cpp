/*
 * Carries one print job across two calls: Run shows the dialog and keeps it, then PrintText prints
 * with the printer chosen there and releases it. The name of a file written by the job outlives
 * the dialog in printedFile_.
 */
#include "shell/tavelprintrunner.h"

#include "shell/kxtavelprint.h"
#include "shell/kxtavelprndlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "shell/reportheader.h"

namespace shell {

TavelPrintRunner::TavelPrintRunner() = default;
// Defined here, where the dialog's type is complete, as unique_ptr needs that to delete it.
TavelPrintRunner::~TavelPrintRunner() = default;

int TavelPrintRunner::Run(platform::Window* parent, KxPrintSettings& settings, int kind, int hasSelection) {
  KxTavelPrint* print = Program::Get().print;
  if (!print) return kNoPrinter;
  const KxTavelUtil* util = Program::Get().util;
  dialog_ = std::make_unique<KxTavelPrnDlg>(*print, settings, kind, hasSelection, util ? util->GetResearchPath() : "",
                                            parent);
  // Checked before DoModal, so no dialog appears when there is nothing to print on.
  if (dialog_->Printers().empty()) return kNoPrinter;
  return dialog_->DoModal() == 1 ? kPrint : kCancelled;
}

void TavelPrintRunner::AppendReportHeader(std::string& header, int kind) { shell::AppendReportHeader(header, kind); }

int TavelPrintRunner::PrintText(const std::string& text) {
  if (!dialog_) return kNoDeviceContext;
  const int result = dialog_->PrintText(text);
  const std::vector<platform::PrinterInfo>& printers = dialog_->Printers();
  const bool toFile = dialog_->Printer() >= 0 && dialog_->Printer() < static_cast<int>(printers.size()) &&
                      printers[static_cast<std::size_t>(dialog_->Printer())].pdf;
  // The name is copied before the reset destroys the dialog. A failed job or a printer that is not
  // a PDF one clears it.
  printedFile_ = result == kDone && toFile ? dialog_->OutputFile() : std::string();
  dialog_.reset();
  return result;
}

}  // namespace shell
