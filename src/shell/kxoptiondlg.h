#pragma once
// The options dialog: on four pages the keyboard layout of the typing
// shaper (with its key captions shown), the font choice of the text views
// and lists (with a live preview), the research folder with the clearing
// of the user's marks, and the interface language; a button asks for
// every stored setting to be reset. The dialog only records what the user
// chose: OK takes the font choice, the keyboard layout, the research folder
// and the language, and the main window's options command reads the result
// queries and does the rest (clearing, moving, resetting, rebuilding).
//
// Constructing it reads the saved keyboard layout and font choice. OK
// writes what it took to the profile before the dialog ends (the font
// choice, the keyboard layout, the language), so that a run killed later
// still starts with them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/language.h"
#include "platform/dialog.h"
#include "skins/skin.h"

class KxDragFrame;
class KxItemBank;
class KxStaticCollect;
class KxStrParag;
class KxTab;
class KxTabButton;
class KxTabEdit;
class KxTabKeyPad;
class KxTabPage;
class KxTabView;
class KxTavelUtil;

class KxOptionDlg : public platform::Dialog {
 public:
  static constexpr int kWidth = 420;
  static constexpr int kHeight = 331;
  // Pages of the page tab.
  enum PageIndex : int { kKeyboardPage, kFontPage, kStudiesPage, kLanguagePage, kPages };
  // Button commands (WM_TAB_COMMAND lParam).
  enum Command : int {
    kCmdDiscard = 17,
    kCmdClearIndexes = 18,
    kCmdClearAnnotations = 19,
    kCmdClearHighlights = 20,
    kCmdBrowse = 21,
    kCmdClearBookmarks = 22,
    kCmdReturn = 109,
    kCmdHelp = 111,
    kCmdOk = 113,
  };

  // What there is to clear, asked when the user asks to clear it; an
  // empty answer counts as nothing to clear.
  struct MarkCounts {
    std::function<int()> indexes;      // entries of the bookmark store
    std::function<int()> annotations;  // annotations
    std::function<int()> highlights;   // addresses of every highlight category
  };
  // `util` holds the research folder and the message box; `plainMarks`
  // says whether some book view holds plain marks.
  KxOptionDlg(KxItemBank& bank, platform::Window* parent, KxTavelUtil* util, bool plainMarks,
              skins::Skin::DataFileName files, MarkCounts counts = {});
  ~KxOptionDlg() override;

  // Runs the dialog centred on the screen: IDOK after OK, IDCANCEL after
  // Return or Esc.
  int Run();

  // Result queries, meaningful after IDOK.
  bool IsClearAnnotations() const { return clearAnnotations_; }
  bool IsClearHighlights() const { return clearHighlights_; }
  bool IsClearBookmarks() const { return clearIndexes_; }
  bool IsClearPlainMarks() const { return clearPlainMarks_; }
  bool IsResearchPathChanged() const { return !chosenFolder_.empty(); }
  // The research folder chosen, prepared for use; the caller moves the
  // files and points the program at it.
  const std::string& ChosenResearchPath() const { return chosenFolder_; }
  bool IsReset() const { return reset_; }
  bool IsKeyboardChanged() const;
  bool IsFontChanged() const { return fontChoice_ != fontAtOpening_; }
  bool IsLanguageChanged() const { return languageChanged_; }

  // Writes the font choice, the keyboard layout and the interface
  // language in force to the profile: OK does, and the main window again
  // after a reset of the settings, which took them with the rest.
  void SaveChoices() const;
  // KxCurFonts from the font choice read at construction.
  void ApplySavedFont();
  // Row `choice` of the font-choice table into KxCurFonts.
  static void SetFontSet(int choice);
  int FontChoice() const { return fontChoice_; }

  // The items, for the screen's tests.
  KxTab* OuterTab() const { return outer_.get(); }
  KxTab* PageTab() const { return pages_; }
  KxTabEdit* FolderEdit() const { return folderEdit_; }
  KxTabKeyPad* FontPad() const { return fontPad_; }
  KxTabKeyPad* LayoutPad() const { return layoutPad_; }
  KxTabKeyPad* LanguagePad() const { return languagePad_; }
  KxTabKeyPad* KeyboardPreview() const { return preview_; }
  KxTabView* PreviewView() const { return previewView_; }
  KxTabButton* Button(int command) const;
  const skins::Skin* Skin() const { return skin_.get(); }

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  KxImage* Piece(const std::string& name) const;
  platform::RECT Place(const std::string& name) const;
  // Where piece `name` lies within piece `container` (right and bottom
  // excluded): the controls in reading rows, whose order turns with the
  // language, lie where their pictures do.
  platform::RECT PieceWithin(const std::string& name, const std::string& container) const;
  void CreateControls();
  KxTabPage* NewPage(int index);
  void CreateKeyboardPage(KxTabPage* page);
  void CreateFontPage(KxTabPage* page);
  void CreateStudiesPage(KxTabPage* page);
  void CreateLanguagePage(KxTabPage* page);
  KxTabKeyPad* AddChoicePad(KxTabPage* page, const char* item, const std::string& pieces, int itemId, int keys);
  void AddPreviewFonts();
  void OnTabCommand(int event, int command);
  void OnKeyPad(int event, KxTabKeyPad* pad);
  // Question `question` with Yes and No: true for Yes.
  bool Ask(int question);
  // Shows a message box from `show` and gives the keys back to the control
  // that had them; what the box answered.
  int ShowBox(const std::function<int()>& show);
  void AskToClear(bool& flag, int question, const std::function<int()>& count);
  void Discard();
  void BrowseFolder();
  void Accept();
  void Cancel();
  void TakeLanguage();

  KxItemBank& bank_;
  platform::Window* parent_;
  KxTavelUtil* util_;
  MarkCounts counts_;
  bool plainMarks_;
  bool clearAnnotations_ = false;
  bool clearPlainMarks_ = false;
  bool clearHighlights_ = false;
  bool clearIndexes_ = false;
  bool reset_ = false;
  bool languageChanged_ = false;
  std::string chosenFolder_;
  bool resetAsked_ = false;
  int fontChoice_ = 2;
  int fontAtOpening_ = 2;
  int keyboardAtOpening_ = 0;
  foundation::Language language_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxStaticCollect> keyLabels_;
  std::unique_ptr<KxStrParag> previewSource_;
  std::unique_ptr<KxTab> outer_;
  KxTab* pages_ = nullptr;
  KxTabEdit* folderEdit_ = nullptr;
  KxTabKeyPad* fontPad_ = nullptr;
  KxTabKeyPad* layoutPad_ = nullptr;
  KxTabKeyPad* preview_ = nullptr;
  KxTabKeyPad* languagePad_ = nullptr;
  KxTabView* previewView_ = nullptr;
  std::array<KxTabButton*, 9> buttons_{};
};
