#pragma once
// The bookmark dialog: files the mark a reading window has just placed
// under an index name, lists the indexes and their addresses, renames an
// index in place (merging it into another of the same name), purges an
// address or a whole index, goes to a bookmark, copies an index into the
// notes and prints the bookmarks. It never places or removes a mark in a
// text view: the reading window does, from the dialog's end and the
// deletion list of the store. Every change goes through the program's one
// bookmark store; the dialog owns only its screen, made from the
// `bookmark_dialog` skin table.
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

class KxDragFrame;
class KxItemBank;
class KxTab;
class KxTabButton;
class KxTabEdit;
class KxTabView;
class KxTavelUtil;
namespace marks {
class BookMarkStore;
}

class KxBookMarkDlg : public platform::Dialog, public KxAppPage {
 public:
  // Button commands (WM_TAB_COMMAND lParam).
  enum Command : int {
    kCmdNewIndex = 1,
    kCmdOk = 2,
    kCmdGoTo = 3,
    kCmdPurgeAddress = 4,
    kCmdNotepad = 5,
    kCmdPrint = 6,
    kCmdHelp = 7,
    kCmdCancel = 8,
    kCmdPurgeIndex = 9,
    kCmdKeyboard = 11,
  };
  // The dialog's ends besides IDOK and IDCANCEL: go to the chosen bookmark.
  static constexpr int kEndGoTo = 16;
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 342;

  // `util` gives the messages, the notes and printing (none: the dialog
  // does without); `indexFont` is the index list's font number.
  KxBookMarkDlg(KxItemBank& bank, marks::BookMarkStore& store, KxTavelUtil* util, platform::Window* parent,
                skins::Skin::DataFileName files, int indexFont = 1);
  ~KxBookMarkDlg() override;

  void SetCurBook(std::int16_t book);
  // Runs the dialog for mark `markId` of the current book: flags 0 files a
  // new mark, any other low byte opens on an existing bookmark. IDOK,
  // IDCANCEL (everything done in the run undone) or kEndGoTo.
  int DoModalAt(std::int32_t markId, std::int16_t page, std::int16_t section, int flags);

  // What the print dispatcher asks a page.
  int GetExportKind(int& hasSelection) override;
  // Every index with its addresses, in print markup; nothing without one.
  std::optional<std::string> GetAllText(int footnotes) override;
  // The index under the index list's caret in plain lines (its name, then
  // an address a line); nothing when either list is empty.
  std::optional<std::string> GetPageText(int footnotes) override;

  // The dialog while it runs, else null.
  static KxBookMarkDlg* Running();

  // The screen, for tests and the gallery.
  KxTabEdit* NameField() const { return name_; }
  KxTabView* IndexView() const { return indexView_; }
  KxTabView* AddressView() const { return addressView_; }
  KxTabEdit* RenameBox() const { return rename_.get(); }
  bool IsRenaming() const { return renaming_; }
  KxTab* Tab() const { return tab_.get(); }
  const platform::RECT& RenameRect() const { return renameRect_; }
  KxAppStrParag& IndexRows() { return indexRows_; }
  KxAppStrParag& AddressRows() { return addressRows_; }
  // The palette of a list view with or without the focus.
  static KxPalette ListPalette(bool focused);

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void CreateControls();
  void SetupView(KxTabView* view, int font);
  void OnCommand(int command);
  bool OnKey(unsigned key);
  void OnEnter(bool fromDoubleClick, bool* acted);
  void OnNameChanged();
  void OnViewEvent(int event, KxTabView* view);
  void FollowIndexView();
  void Add();
  bool SelectMark();
  void GoToCurrent();
  void DeleteAddress();
  void DeleteIndex();
  void BeginRename();
  void CommitRename();
  void CloseRename();
  void CopyToNotes();
  void Print();
  void Keyboard();
  // The lists shown again after the store changed, the views at these rows.
  void ShowLists(int indexRow, int addressRow);
  void FillAddressRows();
  int IndexRow();
  int AddressRow();
  int Message(int entry, int set);
  // An index's name and its addresses, for printing (`markup`: print
  // markup, each address read in its book's language) or for the notes
  // (the library's glyphs); a paragraph each, or a line each (`lines`).
  std::string IndexText(int indexRow, bool markup, bool lines) const;
  platform::RECT Place(const char* name) const;

  KxItemBank& bank_;
  marks::BookMarkStore& store_;
  KxTavelUtil* util_;
  platform::Window* parent_;
  int indexFont_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  KxTabEdit* name_ = nullptr;
  KxTabView* indexView_ = nullptr;
  KxTabView* addressView_ = nullptr;
  int indexPalette_ = 1, addressPalette_ = 1;
  std::unique_ptr<KxTabEdit> rename_;
  platform::RECT renameRect_{};
  KxAppStrParag indexRows_, addressRows_;
  std::int16_t curBook_ = 0;
  int openMode_ = 0;
  bool sync_ = true;
  bool renaming_ = false;
  bool focusOnShow_ = false;
  // The reader typed in the name field since the dialog opened (the dialog
  // filling it with an index's name is not typing).
  bool nameTyped_ = false;
  bool filling_ = false;
  // The index the rename box was opened on, by name: purges while it is
  // open move rows, never names.
  std::string renameName_;
};
