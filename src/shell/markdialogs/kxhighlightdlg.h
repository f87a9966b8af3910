#pragma once
// The highlight dialog. Its picker: the user chooses a category (or first
// adds one, with a title and a colour from the colour dialog) and OK paints
// the book view's selection in that category's colour and files its address
// in the category's address file. Its manager: the categories and, for the
// chosen one, the addresses of its highlights; a category is renamed and
// recoloured in place (merging into another of that title and colour),
// purged with its highlights in every book, and its addresses purged,
// visited, marked, printed and copied to the notes. Categories and
// addresses change only through the program's one category list and one
// address list; the dialog owns only its screen, made from the
// `highlight_dialog` skin table.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/kxcolor.h"
#include "platform/dialog.h"
#include "shell/kxapppage.h"
#include "shell/kxastpar.h"
#include "skins/skin.h"
#include "view/kxpalette.h"

struct KxClrAdrData;
class KxClrAdrParag;
class KxClrTitlParag;
class KxDragFrame;
class KxItemBank;
class KxParagraph;
class KxTab;
class KxTabPage;
class KxTabButton;
class KxTabEdit;
class KxTabView;
class KxTavelUtil;

class KxHighlightDlg : public platform::Dialog, public KxAppPage {
 public:
  enum Command : int {
    kCmdKeyboard = 1,
    kCmdAdd = 2,
    kCmdPurgeColour = 3,
    kCmdPurgeAddress = 5,
    kCmdGoTo = 6,
    kCmdSelectAll = 7,
    kCmdInvert = 8,
    kCmdSwatch = 9,
    kCmdRenameColour = 10,
    kCmdReturn = 109,
    kCmdPrint = 110,
    kCmdHelp = 111,
    kCmdNotes = 112,
    kCmdOk = 113,
    kCmdCancel = 128,
  };
  static constexpr int kPickerWidth = 276;
  static constexpr int kPickerHeight = 210;
  static constexpr int kManagerWidth = 320;
  static constexpr int kManagerHeight = 364;
  static constexpr int kBooks = 75;
  // The colour of the first category a run adds before any choice.
  static constexpr KxColor kFirstColour{144, 255, 249};

  KxHighlightDlg(KxItemBank& bank, KxClrTitlParag& categories, KxClrAdrParag& addresses, KxTavelUtil* util,
                 platform::Window* parent, skins::Skin::DataFileName files, int listFont = 1);
  ~KxHighlightDlg() override;

  // The picker over `source`'s selection at that place: IDOK after OK (the
  // selection painted, when a category was chosen), IDCANCEL after Cancel,
  // Esc, or without a source view.
  int DoModalPick(KxTabView* source, std::int16_t book, std::int16_t section, std::int16_t page);

  // The manager over the books' views (75 of them), `source` standing for
  // the current book's where there is one; `bookWindow` shows a book when
  // sent WM_SELECT_BOOK. IDCANCEL when it ends, and at once without views
  // or without any highlighted address (after the message).
  int DoModalManage(KxTabView* const* bookViews, KxTabView* source, std::int16_t book, platform::Window* bookWindow);

  int GetExportKind(int& hasSelection) override;
  // Every marked address of the current category with its highlighted
  // text; nothing without an address.
  std::optional<std::string> GetAllText(int footnotes) override;
  // The current address, marked or not, with its highlighted text.
  std::optional<std::string> GetPageText(int footnotes) override;
  // The addresses of every category together.
  int CountAddresses();

  // The dialog while it runs, else null.
  static KxHighlightDlg* Running();
  // What the picker remembers between runs: the colour of the next category
  // and the category row.
  static KxColor NewColour();
  static int CategoryRow();
  static int AddressRow();
  static void ResetRemembered();

  // The picker's items, or the manager's while it runs.
  KxTabEdit* TitleEdit() const { return mode_ == 0 ? title_ : managerTitle_; }
  KxTabView* CategoryView() const { return mode_ == 0 ? list_ : managerList_; }
  KxTabView* AddressView() const { return addressView_; }
  KxTabEdit* RenameEdit() const { return renameEdit_.get(); }
  KxTabButton* RenameColourButton() const { return renameButton_.get(); }
  bool IsRenaming() const { return renaming_; }
  KxParagraph& AddressRows();
  KxTabButton* Swatch() const { return swatch_; }
  KxAppStrParag& CategoryRows() { return rows_; }
  static KxPalette ListPalette(bool focused);
  // The address list's second palette, which draws the mark byte.
  static KxPalette MarkPalette(bool focused);

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  static KxHighlightDlg*& RunningSlot();
  void CreateControls();
  void CreatePickPage(KxTab& tab);
  void CreateManagePage(KxTab& tab);
  KxTabView* MakeList(KxTabPage* page, const char* name, const char* place, const char* bar, const char* track,
                      KxParagraph* source, int font, bool withMarks, const skins::Skin* skin);
  // Manager operations.
  void ShowAddresses(int row);
  void FollowCategory();
  void DeleteCategory();
  void DeleteAddress();
  void GoToAddress();
  void MarkAddresses(bool invert);
  void OpenRename();
  void CloseRename();
  void ApplyRename();
  void ChooseRenameColour();
  void CopyToNotes();
  bool SelectBook(int book);
  KxTabView* ViewOf(int book) const;
  // The record's address in the library's glyphs, as the notes take it,
  // and in print markup, its book's part read in the book's language.
  std::string AddressLine(const KxClrAdrData& record) const;
  std::string PrintAddressLine(const KxClrAdrData& record) const;
  // The highlighted text in print markup, read in its book's language.
  std::string PrintHighlightText(const KxClrAdrData& record);
  std::string HighlightText(const KxClrAdrData& record);
  int AddressRowNow();
  bool OnManagerKey(unsigned key, bool ctrl);
  void OnCommand(int command);
  bool OnKey(unsigned key);
  void ShowCategories(int row);
  // The item a shown dialog gives the keys first.
  void FocusFirst();
  // The title edit's text as a category's title is stored.
  std::string TypedTitle();
  // Makes a category of the typed title in the new colour; false (the
  // reason said) when it is refused.
  bool AddCategory();
  // OK and Enter: paints the selection with the picked category.
  void Pick();
  // The title edit's text changed: the list goes to the category it names.
  void FollowTitle();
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
  int palette_ = 1, managerPalette_ = 1, addressPalette_ = 1;
  int mode_ = 0;  // 0 the picker, 1 the manager
  std::unique_ptr<skins::Skin> managerSkin_;
  KxTabEdit* managerTitle_ = nullptr;
  KxTabView* managerList_ = nullptr;
  KxTabView* addressView_ = nullptr;
  std::unique_ptr<KxParagraph> addressRows_;
  std::unique_ptr<KxTabEdit> renameEdit_;
  std::unique_ptr<KxTabButton> renameButton_;
  platform::RECT renameEditRect_{}, renameButtonRect_{};
  KxColor renameColour_;
  bool renaming_ = false;
  KxTabView* const* bookViews_ = nullptr;
  platform::Window* bookWindow_ = nullptr;
  bool focusOnShow_ = false;
  // The reader typed in the picker's title edit since it opened: a title it
  // kept from an earlier opening is none to make.
  bool titleTyped_ = false;
  KxAppStrParag rows_;
  KxTabView* source_ = nullptr;
  std::int16_t book_ = 0, section_ = 0, page_ = 0;
};
