#pragma once
// The program's help window: the help base dressed in the skin of the
// interface language, a captionless 430 x 463 window with a toolbar of
// seven image buttons (Home, Forward, Back, next and previous main title,
// context help, Exit) on the tab "HelpTab", an image scroll bar and a drag
// handle. One object serves the whole run; the main window makes it at
// start-up and installs it as the toolkit's context help, so that F1 and
// the help button open it. Its controls are made at each opening and
// destroyed at each closing.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/kxhelp.h"
#include "skins/skin.h"

class KxDragFrame;
class KxImgScrollBar;
class KxItemBank;
class KxTab;
class KxTabButton;

class KxHelpDlg : public KxHelp {
 public:
  static constexpr int kWidth = 430, kHeight = 463;
  static constexpr int kScrollBarId = 50;
  // The toolbar's buttons in the order they are added (the Tab order).
  enum Tool : int { kHome, kForward, kBack, kNext, kPrevious, kContext, kExit, kTools };
  // Commands of the buttons (WM_TAB_COMMAND lParam).
  enum Command : int {
    kCmdNext = 0,
    kCmdPrevious = 1,
    kCmdBack = 2,
    kCmdForward = 3,
    kCmdHome = 4,
    kCmdContext = 5,
    kCmdExit = 6,
  };

  // The help text file of interface language 0..2 (data files 99, 234, 235).
  static std::string HelpFile(const skins::Skin::DataFileName& dataFiles, foundation::Language language);

  KxHelpDlg(const skins::Skin::DataFileName& dataFiles, KxItemBank& bank, foundation::Language language);
  ~KxHelpDlg() override;

  // The interface language changed: the help file and the skin of
  // `language`; the next opening shows them.
  void SetLanguage(foundation::Language language);
  // Builds the skin of the current language again.
  void CreateSkin();

  // While the window is open.
  KxTabButton* ToolButton(int tool) const { return tools_[static_cast<std::size_t>(tool)]; }
  KxTab* HelpTab() const { return tab_.get(); }
  KxImgScrollBar* ScrollBar() const { return scrollBar_.get(); }
  const skins::Skin* Skin() const { return skin_.get(); }
  // Help picture n (0 to 17: data files 100 to 115, 251, 252), the text
  // view's bitmap n; null when its file could not be read.
  KxImage* Picture(int n) const;
  static constexpr int kPictures = 18;
  // The messages shown for a help file that could not be read.
  int FileErrorsShown() const { return fileErrors_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;
  void SetPopupStyle(KxView& view) override;

 protected:
  void CreateControls() override;
  void UpdateButtons() override;
  void SetViewStyle(KxView& view) override;
  void ReportFileError(const std::string& message) override;

 private:
  void OnTabCommand(platform::WPARAM event, platform::LPARAM command);
  // Tab and Shift+Tab over the toolbar and the text view.
  void MoveFocus(bool forward);
  void DestroyControls();
  KxImage* Piece(const std::string& name) const;

  skins::Skin::DataFileName dataFiles_;
  KxItemBank& bank_;
  foundation::Language language_;
  std::unique_ptr<skins::Skin> skin_;
  // The same in every language: made once.
  std::vector<std::unique_ptr<skins::Skin>> pictures_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  std::unique_ptr<KxImgScrollBar> scrollBar_;
  std::array<KxTabButton*, kTools> tools_{};
  int fileErrors_ = 0;
};
