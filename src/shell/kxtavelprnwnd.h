#pragma once
// The print dialog's window: the skinned 486 x 441 screen of the page's
// kind over the page set-up's standard controls (printer, paper, source,
// orientation, margins, the sample page) and the program's own (what to
// print, the page range, the report header and footnotes boxes, the zoom).
// Everything it shows and decides is held by KxTavelPrnDlg.
#include <memory>

#include "foundation/language.h"
#include "platform/dialog.h"
#include "platform/standardctls.h"

class KxItemBank;
class KxTab;
class KxTabEdit;
class KxTabStatic;
class KxTavelPrnDlg;
namespace skins {
class Skin;
}

class KxTavelPrnWnd : public platform::Dialog {
 public:
  static constexpr int kWidth = 486, kHeight = 441;
  enum Command : int { kPrint = 509, kCancel = 510, kProperties = 511, kNetwork = 512 };

  KxTavelPrnWnd(KxTavelPrnDlg& model, int kind, foundation::Language language);
  ~KxTavelPrnWnd() override;

  // 1 when Print was pressed (the model has filled the settings), else 2.
  int Run(platform::Window* parent);

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  class SamplePage;
  void CreateControls();
  void FillPapers();
  void ShowChoices();
  void UpdateZoomLabel();
  void Press(int command);

  KxTavelPrnDlg& model_;
  int kind_;
  foundation::Language language_;
  std::unique_ptr<KxItemBank> bank_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxTab> tab_;
  KxTabStatic* labels_[3] = {};
  KxTabStatic* zoomLabel_ = nullptr;
  KxTabEdit* pageEdits_[2] = {};
  KxTabEdit* marginEdits_[4] = {};
  platform::ButtonCtl choices_[3];
  platform::ButtonCtl header_, footnotes_, portrait_, landscape_;
  platform::ComboBoxCtl printers_, papers_, source_;
  platform::TrackBarCtl zoom_;
  std::unique_ptr<SamplePage> sample_;
};
