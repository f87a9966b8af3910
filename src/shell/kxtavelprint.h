#pragma once
// The program's print object: its print fonts are the library's data files
// 68 to 78, and a printout that opens with a report header gets a grey band
// behind it on page 1.
#include <functional>
#include <string>

#include "view/kxprint.h"

class KxTavelPrint : public view::KxPrint {
 public:
  static constexpr int kExtraFonts = 4;
  static constexpr int kFirstFontFile = 68;
  using DataFileName = std::function<std::string(int number)>;

  KxTavelPrint(view::KxPrnAbort* owner, DataFileName dataFiles);

  void BeginPrinting(platform::PrinterDC& dc, view::KxPrintInfo& info, int header) override;
  std::string GetPrintFontFile(int index) override;
  bool PrintPage(platform::PrinterDC& dc, view::KxPrintInfo& info, int header) override;

  // The band behind the report header, in the printer's y-up units.
  platform::RECT BandRect() const;

 private:
  DataFileName dataFiles_;
};
