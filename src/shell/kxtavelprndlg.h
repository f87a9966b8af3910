#pragma once
// What the print dialog holds and decides, apart from its window: the
// printer, paper, orientation and margins of the page set-up, and the
// program's own choices (what to print by the page's kind, the report
// header and footnotes boxes, the page range, the zoom). Print fills the
// caller's settings and hands the margins and zoom on; PrintText starts
// the job on the chosen printer.
#include <string>
#include <vector>

#include "platform/printers.h"
#include "shell/kxprintsettings.h"

class KxTavelPrint;

class KxTavelPrnDlg {
 public:
  static constexpr int kMinMargin = 500;  // hundredths of a millimetre
  enum Side : int { kLeft, kTop, kRight, kBottom };

  // `pdfFolder` is where a PDF file goes by default.
  KxTavelPrnDlg(KxTavelPrint& print, KxPrintSettings& settings, int kind, int hasSelection, std::string pdfFolder);

  // The printers (the queues, then "PDF file"); Network reads them again.
  const std::vector<platform::PrinterInfo>& Printers() const { return printers_; }
  int Printer() const { return printer_; }
  void ChoosePrinter(int index);
  void PressNetwork();
  // The printer's papers: the queue's own where it names their sizes, else
  // the standard ones.
  const std::vector<platform::PaperSize>& Papers() const { return papers_; }
  int Paper() const { return paper_; }
  void ChoosePaper(int index);
  // The printer's paper sources after "automatic" (source 0: the printer
  // chooses); the PDF printer has none.
  const std::vector<std::string>& Sources() const;
  int Source() const { return source_; }
  void ChooseSource(int index);
  bool Landscape() const { return landscape_; }
  void SetLandscape(bool landscape) { landscape_ = landscape; }
  // The paper as it will print, tenths of a millimetre.
  platform::SIZE PaperTenths() const;
  // Margins as the page set-up shows them: hundredths of a millimetre, at
  // least kMinMargin.
  int Margin(Side side) const { return margins_[side]; }
  void SetMargin(Side side, int hundredths);
  // The PDF printer's file.
  const std::string& OutputFile() const { return outputFile_; }
  void SetOutputFile(std::string path) { outputFile_ = std::move(path); }

  // The range choices 1..3: shown or hidden by kind, their caption's text
  // number (0: none), the one ticked.
  bool ChoiceShown(int choice) const;
  int ChoiceText(int choice) const;
  int Ticked() const { return ticked_; }
  void Tick(int choice);
  bool FootnotesShown() const { return kind_ == 3 || kind_ == 15; }
  bool PageRangeShown() const { return FootnotesShown(); }
  bool header = true;
  bool footnotes = true;
  // Any change to either page edit picks the page range.
  void EditPage(bool first, const std::string& text);
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);
  // "250%" in English; the percent sign first and the whole reversed for
  // a right-to-left label.
  std::string ZoomLabel(bool english) const;

  // The Print button: the settings filled, the zoom handed to the print
  // layout and kept in the profile, the margins given to the print object.
  void Print();
  // Prints on the chosen printer and paper; the job's result.
  int PrintText(const std::string& text);

 private:
  void ReadPapers();

  KxTavelPrint& print_;
  KxPrintSettings& settings_;
  int kind_;
  std::vector<platform::PrinterInfo> printers_;
  int printer_ = 0;
  std::vector<platform::PaperSize> papers_;
  int paper_ = 0;
  int source_ = 0;
  bool landscape_ = false;
  int margins_[4] = {};
  std::string outputFile_;
  int ticked_ = 1;
  std::string firstPage_, lastPage_;
  int zoom_ = 100;
};
