#pragma once
// The highlight dialog's picker: the user chooses a category (or first adds
// one, with a title and a colour from the colour dialog) and OK paints the
// book view's selection in that category's colour and files its address in
// the category's address file. Categories and addresses change only
// through the program's one category list and one address list; the dialog
// owns only its screen, made from the `highlight_dialog` skin table.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/kxcolor.h"
#include "platform/dialog.h"
#include "shell/kxapppage.h"
#include "shell/kxastpar.h"
#include "skins/skin.h"
#include "view/kxpalette.h"

class KxClrAdrParag;
class KxClrTitlParag;
class KxDragFrame;
class KxItemBank;
class KxTab;
class KxTabButton;
class KxTabEdit;
class KxTabView;
class KxTavelUtil;

class KxHighlightDlg : public platform::Dialog, public KxAppPage {
 public:
  enum Command : int {
    kCmdKeyboard = 1,
    kCmdAdd = 2,
    kCmdSwatch = 9,
    kCmdHelp = 111,
    kCmdOk = 113,
    kCmdCancel = 128,
  };
  static constexpr int kPickerWidth = 276;
  static constexpr int kPickerHeight = 210;
  // The colour of the first category a run adds before any choice.
  static constexpr KxColor kFirstColour{144, 255, 249};

  KxHighlightDlg(KxItemBank& bank, KxClrTitlParag& categories, KxClrAdrParag& addresses, KxTavelUtil* util,
                 platform::Window* parent, skins::Skin::DataFileName files, int listFont = 1);
  ~KxHighlightDlg() override;

  // The picker over `source`'s selection at that place: IDOK after OK (the
  // selection painted, when a category was chosen), IDCANCEL after Cancel,
  // Esc, or without a source view.
  int DoModalPick(KxTabView* source, std::int16_t book, std::int16_t section, std::int16_t page);

  int GetExportKind(int& hasSelection) override;

  // The dialog while it runs, else null.
  static KxHighlightDlg* Running();
  // What the picker remembers between runs: the colour of the next category
  // and the category row.
  static KxColor NewColour();
  static int CategoryRow();
  static void ResetRemembered();

  KxTabEdit* TitleEdit() const { return title_; }
  KxTabView* CategoryView() const { return list_; }
  KxTabButton* Swatch() const { return swatch_; }
  KxAppStrParag& CategoryRows() { return rows_; }
  static KxPalette ListPalette(bool focused);

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void CreateControls();
  void OnCommand(int command);
  bool OnKey(unsigned key);
  void ShowCategories(int row);
  void AddCategory();
  void ApplyPick();
  void ChooseSwatchColour();
  int Row();
  int Message(int entry, int set);
  platform::RECT Place(const char* name) const;

  KxItemBank& bank_;
  KxClrTitlParag& categories_;
  KxClrAdrParag& addresses_;
  KxTavelUtil* util_;
  platform::Window* parent_;
  int listFont_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  KxTabEdit* title_ = nullptr;
  KxTabView* list_ = nullptr;
  KxTabButton* swatch_ = nullptr;
  int palette_ = 1;
  bool focusOnShow_ = false;
  KxAppStrParag rows_;
  KxTabView* source_ = nullptr;
  std::int16_t book_ = 0, section_ = 0, page_ = 0;
};
