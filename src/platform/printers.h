#pragma once
// The printers the program can print on: "PDF file" always, and the print
// queues of the system where CUPS answers. The queues come through a small
// interface, so that tests can stand in for the print system.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class PrinterDC;

inline constexpr const char* kPdfPrinter = "PDF file";

struct PrinterInfo {
  std::string name;
  std::string description;
  std::string state;  // "idle", "printing" or "stopped"; empty for the PDF printer
  bool pdf = false;
  bool isDefault = false;
  bool color = true;
  std::vector<std::string> media;  // the queue's paper names, as the queue names them
  // The queue's paper sources ("tray-1", "manual"), as it names them, and
  // the one a job takes (empty: the queue chooses).
  std::vector<std::string> sources;
  std::string source;
};

class PrinterList {
 public:
  virtual ~PrinterList() = default;
  // The queues, the default first; none when no print system answers.
  virtual std::vector<PrinterInfo> Queues() = 0;
  // Hands a PDF file to a queue, its paper taken from `source` (empty: the
  // queue chooses); false when it was refused.
  virtual bool Submit(const std::string& queue, const std::string& pdfPath, const std::string& title,
                      const std::string& source) = 0;
};

// The system's print queues, through CUPS.
PrinterList& SystemPrinters();
// Puts `list` in the system's place (null: the system again).
void SetPrinterList(PrinterList* list);
PrinterList& CurrentPrinters();

// Every printer: the queues, default first, then the PDF printer.
std::vector<PrinterInfo> Printers();

struct PaperSize {
  std::string name;
  SIZE tenths;  // upright, tenths of a millimetre
};
// A4, A5, B5, Letter and Legal.
const std::vector<PaperSize>& StandardPapers();
// The size of a paper named in the PWG way ("iso_a4_210x297mm",
// "na_letter_8.5x11in"); none for a name without a size or with a side
// under 10 mm.
std::optional<SIZE> PaperOfMedia(const std::string& media);

// A printer context for `printer` on `paper`: a PDF file at `pdfPath`, or a
// job of the queue.
std::unique_ptr<PrinterDC> MakePrinterDC(const PrinterInfo& printer, SIZE paper, const std::string& pdfPath);

}  // namespace platform
