#pragma once
// The print and page set-up dialog: the printer, its paper, source and
// orientation, the margins and a sample page, on the desktop's controls
// that its flags ask for; "&Start" prints on the program's print object
// with what it shows and keeps the dialog open. The application derives
// its skinned dialog from it, places the controls in its own screen (by
// ControlPlace) and adds its own choices.
//
// While it runs it is the program's open print dialog: every message it
// gets passes its hook (HookProc) first, which hands it to the open
// dialog's OnHookMessage; WM_INITDIALOG there runs SetupWindow.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/language.h"
#include "platform/dialog.h"
#include "platform/printers.h"
#include "platform/standardctls.h"

class KxImage;
class KxItemBank;
class KxTab;
class KxTabEdit;
class KxTabPage;
class KxTabStatic;

namespace view {

class KxPrint;

class KxPrintDlg : public platform::Dialog {
 public:
  // The controls, by flag, each group made only when its flag is set.
  enum Control : std::uint16_t {
    kGroupBoxes = 0x1,  // "Margins", "Orientation"
    kCancelButton = 0x2,
    kLabels = 0x4,  // "Printer:", "Top:", "Left:", "Right:", "Bottom:", "Paper:", "Source:"
    kMarginEdits = 0x8,
    kNetworkButton = 0x10,
    kPaperPreview = 0x20,  // the sample page, its shadows, portrait and landscape
    kPaperSizeList = 0x40,
    kPrinterList = 0x80,
    kPropertiesButton = 0x100,
    kSourceList = 0x200,
    kStartButton = 0x400,
  };
  enum Id : int {
    kFirstLabelId = 1000,  // the seven labels, 1000 to 1006
    kMarginsGroupId = 1007,
    kOrientationGroupId = 1008,
    kCancelId = 1010,
    kStartId = 1011,
    kPropertiesId = 1025,
    kNetworkId = 1037,
    kPortraitId = 1056,
    kLandscapeId = 1057,
    kSampleId = 1080,
    kRightShadowId = 1081,
    kBottomShadowId = 1082,
    kPrinterListId = 1136,
    kPaperSizeId = 1137,
    kSourceId = 1138,
    kLeftMarginId = 1155,  // left, top, right, bottom
  };
  enum Side : int { kLeft, kTop, kRight, kBottom };
  static constexpr int kMinMargin = 500;  // hundredths of a millimetre
  static constexpr int kWidth = 393, kHeight = 320;

  // `color1` paints the dialog and its controls, `color2` the edits; the
  // margins start as the print object's.
  KxPrintDlg(KxPrint& print, platform::Window* parent, std::uint16_t controls, std::string text,
             platform::COLORREF color1, platform::COLORREF color2);
  ~KxPrintDlg() override;

  // Runs the dialog: 1 when it ended with OK (the print object then holds
  // its margins), 2 otherwise. No print dialog is open afterwards.
  int DoModal();
  // Prints `text` (the kept text when there is none) on the printer, paper
  // and orientation the dialog shows, with the print object's margins;
  // the dialog, when its window exists, is active and focused again after.
  // The job's result (KxPrint::Result); kNothingToPrint, and no job, when
  // neither a text nor a kept one is there.
  int StartPrint(const std::string* text, int user);
  // The result of the last Start.
  int Result() const { return result_; }
  void PressProperties();
  void PressNetwork();

  // The printers (the queues, then "PDF file"); Network reads them again.
  const std::vector<platform::PrinterInfo>& Printers() const { return printers_; }
  int Printer() const { return printer_; }
  void ChoosePrinter(int index);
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
  void SetLandscape(bool landscape);
  // The paper as it will print, tenths of a millimetre.
  platform::SIZE PaperTenths() const;
  // Margins as the dialog shows them: hundredths of a millimetre, at least
  // kMinMargin.
  int Margin(Side side) const { return margins_[side]; }
  void SetMargin(Side side, int hundredths);
  // The PDF printer's file.
  const std::string& OutputFile() const { return outputFile_; }
  void SetOutputFile(std::string path) { outputFile_ = std::move(path); }

  // The dialog that runs now, for the hook; null when none does.
  static KxPrintDlg* OpenDialog();
  static platform::LRESULT HookProc(platform::Window* window, platform::UINT msg, platform::WPARAM wParam,
                                    platform::LPARAM lParam);

  std::uint16_t Controls() const { return controls_; }
  platform::COLORREF Color1() const { return color1_; }
  platform::COLORREF Color2() const { return color2_; }
  // The margin edits, left, top, right, bottom; null without them.
  KxTabEdit* MarginEdit(Side side) const { return marginEdits_[side]; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  void OnOK() override;

 protected:
  // A popup with a caption, "Print Dialog", 393 x 320 centred on the screen.
  virtual void SetupWindow();
  virtual platform::LRESULT OnHookMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);
  // The controls of the flags, each at ControlPlace of its id.
  virtual void CreateControls();
  virtual platform::RECT ControlPlace(int id) const;
  // What the derived dialog adds: the page's background, its own items
  // (made with the dialog's controls), the language its edits write.
  virtual KxImage* Background() { return nullptr; }
  virtual void AddItems(KxTabPage& /*page*/, KxItemBank& /*bank*/) {}
  virtual foundation::Language EditLanguage() const { return foundation::Language::English; }
  // Properties: the PDF printer's file, chosen by ChooseFile.
  virtual void OnProperties();
  virtual std::optional<std::string> ChooseFile(const std::string& /*current*/) { return std::nullopt; }
  // Black text; the edits on colour 2, every other control on colour 1.
  virtual void OnCtlColor(platform::CtlColor& c);
  // Reads the margin edits into the dialog.
  void ReadMargins();
  // Gives the print object the margins the dialog shows (it keeps tenths
  // of a millimetre).
  void ApplyMargins();
  // The printer list, papers and sources shown again from the dialog.
  void FillPrinters();
  void FillPapers();

  platform::Window* Parent() const { return parent_; }
  KxPrint& PrintObject() { return print_; }
  const std::string& Text() const { return text_; }

  std::unique_ptr<KxItemBank> bank_;
  std::unique_ptr<KxTab> tab_;
  platform::ComboBoxCtl printerList_, paperList_, sourceList_;
  platform::ButtonCtl properties_, network_, portraitButton_, landscapeButton_, marginsGroup_, orientationGroup_,
      start_, cancel_;
  platform::StaticCtl rightShadow_, bottomShadow_;
  KxTabStatic* labels_[7] = {};
  KxTabEdit* marginEdits_[4] = {};

 private:
  class SamplePage;
  void ReadPapers();
  void Command(int id, int code);

  KxPrint& print_;
  platform::Window* parent_;
  std::uint16_t controls_;
  std::string text_;
  int result_ = 0;
  platform::COLORREF color1_, color2_;
  std::vector<platform::PrinterInfo> printers_;
  int printer_ = 0;
  std::vector<platform::PaperSize> papers_;
  int paper_ = 0;
  int source_ = 0;
  bool landscape_ = false;
  int margins_[4] = {};
  std::string outputFile_;
  std::unique_ptr<SamplePage> sample_;
};

}  // namespace view
