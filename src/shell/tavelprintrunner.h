#pragma once
// The program's print dialog and job for the print dispatch: the dialog
// over the page's kind, the report header, and the text printed on the
// printer and paper the dialog chose.
#include <memory>

#include "shell/printrunner.h"

class KxTavelPrnDlg;

namespace shell {

class TavelPrintRunner : public PrintRunner {
 public:
  TavelPrintRunner();
  ~TavelPrintRunner() override;
  int Run(platform::Window* parent, KxPrintSettings& settings, int kind, int hasSelection) override;
  void AppendReportHeader(std::string& header, int kind) override;
  int PrintText(const std::string& text) override;
  std::string PrintedFile() const override { return printedFile_; }

 private:
  std::unique_ptr<KxTavelPrnDlg> dialog_;
  std::string printedFile_;
};

}  // namespace shell
