#pragma once
// The program's print dialog: the print and page set-up dialog
// (view::KxPrintDlg) as a skinned 486 x 441 screen of the page's kind, its
// standard controls (printer, paper, source, orientation, margins, the
// sample page) placed in the skin, with the program's own choices: what to
// print by the page's kind, the page range, the report header and
// footnotes boxes, and the zoom. Print fills the caller's settings and
// hands the margins and zoom on; PrintText starts the job on the chosen
// printer.
#include <memory>
#include <optional>
#include <string>

#include "foundation/language.h"
#include "platform/standardctls.h"
#include "shell/kxprintsettings.h"
#include "view/kxprintdlg.h"

class KxTavelPrint;
namespace skins {
class Skin;
}

class KxTavelPrnDlg : public view::KxPrintDlg {
 public:
  static constexpr int kWidth = 486, kHeight = 441;
  enum Command : int { kPrint = 509, kCancel = 510, kProperties = 511, kNetwork = 512 };

  // `pdfFolder` is where a PDF file goes by default: a new file there.
  KxTavelPrnDlg(KxTavelPrint& print, KxPrintSettings& settings, int kind, int hasSelection, std::string pdfFolder,
                platform::Window* parent = nullptr);
  ~KxTavelPrnDlg() override;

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
  // Prints on the chosen printer and paper with the header flag of the
  // settings; the job's result.
  int PrintText(const std::string& text);

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;
  void OnOK() override;

 protected:
  // Its own controls, the base's captions and shadows hidden, its size.
  void SetupWindow() override;
  platform::RECT ControlPlace(int id) const override;
  KxImage* Background() override;
  void AddItems(KxTabPage& page, KxItemBank& bank) override;
  foundation::Language EditLanguage() const override { return language_; }
  // A queue's name, its print system's note on it and its state, in that
  // system's own words.
  void OnProperties() override;
  std::optional<std::string> ChooseFile(const std::string& current) override;
  void OnCtlColor(platform::CtlColor& c) override;

 private:
  void ShowChoices();
  void UpdateZoomLabel();
  void Press(int command);

  KxTavelPrint& print_;
  KxPrintSettings& settings_;
  int kind_;
  foundation::Language language_;
  std::unique_ptr<skins::Skin> skin_;
  int ticked_ = 1;
  std::string firstPage_, lastPage_;
  int zoom_ = 100;
  KxTabStatic* choiceLabels_[3] = {};
  KxTabStatic* zoomLabel_ = nullptr;
  KxTabEdit* pageEdits_[2] = {};
  platform::ButtonCtl choices_[3];
  platform::ButtonCtl headerBox_, footnotesBox_;
  platform::TrackBarCtl zoomBar_;
};
