#pragma once
// The dictionary page (page 3 of the page host): the library's headwords
// (data file 37) in a list with a search field above it, and the entry of
// the current headword (its meanings, data file 36) in a text view beside
// it. Typing in the search field moves the list to the first headword
// that begins with the typed text (the list beeps when none does); the
// entry follows the list. The entry can be scrolled, marked, printed and
// copied to the notes.
//
// Damaged dictionary files never show a wrong entry: missing or empty
// files make an empty dictionary, said once when the page is first shown,
// and a headword whose meanings do not lie in the entries file shows none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pages/notepad/dictionaryentry.h"
#include "shell/hostpage.h"
#include "skins/skin.h"

class KxBaseDlg;
class KxDicList;
class KxDicParag;
class KxImage;
class KxItemBank;
class KxTab;
class KxTabButton;
class KxTabEdit;
class KxTabItem;
class KxTabListBox;
class KxTabPage;
class KxTabScrollBar;
class KxTabStatic;
class KxTabView;
class KxTavelUtil;
struct KxFontRecord;

class KxTavelDic : public shell::HostPage {
 public:
  // Button commands (the lParam of their WM_TAB_COMMAND).
  enum Command : int {
    kKeyboard = 1,
    kLastLine = 101,
    kNextLine = 102,
    kMark = 103,
    kNextMark = 104,
    kPrevMark = 105,
    kReturn = 109,
    kPrint = 110,
    kHelp = 111,
    kToNotes = 112,
  };
  // Timers of the page host's window: held "Next Line" scrolls down,
  // held "Last Line" up, a line each tick.
  static constexpr std::uintptr_t kLineDownTimer = 101, kLineUpTimer = 102;
  static constexpr unsigned kRepeatPeriod = 20;
  // The data files of the dictionary.
  static constexpr int kEntriesFile = 36, kHeadwordsFile = 37;

  KxTavelDic(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, skins::Skin::DataFileName files);
  ~KxTavelDic() override;
  KxTavelDic(const KxTavelDic&) = delete;
  KxTavelDic& operator=(const KxTavelDic&) = delete;

  void OnTabCommand(WPARAM event, LPARAM command) override;
  void OnListNotify(WPARAM event, LPARAM item) override;
  void OnTabChange(WPARAM event, LPARAM item) override;
  void OnTimer(std::uintptr_t id) override;
  void Rebuild(KxTab* tabStrip, bool skin) override;
  bool OnPageKey(unsigned key) override;
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetAllText(int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;
  KxTabPage* GetTabPage() override { return tabPage_; }

  // The on-screen keyboard typing into the search field (button, F4).
  void OpenKeyboard();

  // What the page holds, for its tests.
  KxDicList* Headwords() const { return headwords_.get(); }
  KxDicParag* Entries() const { return entries_.get(); }
  pages::DictionaryEntry* Entry() const { return entry_.get(); }
  bool IsUsable() const { return usable_; }
  int ShownRow() const { return shownRow_; }
  KxTabEdit* SearchEdit() const { return searchEdit_; }
  KxTabEdit* RowEdit() const { return rowEdit_; }
  KxTabListBox* List() const { return list_; }
  KxTabView* EntryView() const { return entryView_; }
  KxTabStatic* CountStatic() const { return countStatic_; }
  const skins::Skin* Skin() const { return skin_.get(); }

 private:
  void CreateSkin();
  void CreateSources();
  void CreateControls();
  // The entry of headword `row` in the entry view, from its top; none when
  // its meanings do not lie in the entries file.
  void ShowEntry(int row);
  void OnCommand(int command);
  void Focus(KxTabItem* item);
  bool HasFocus(KxTabItem* item) const;
  KxImage* Piece(const std::string& name) const;
  platform::RECT Place(const std::string& name) const;
  KxTabButton* MakeButton(const std::string& name, int command, int itemId, int tip);
  // The view's selection, paragraph by paragraph, converted for printing.
  std::string SelectionText();

  KxBaseDlg& host_;
  KxTab* tabStrip_;
  KxItemBank& bank_;
  KxTavelUtil& util_;
  skins::Skin::DataFileName files_;

  std::unique_ptr<KxDicList> headwords_;
  std::unique_ptr<KxDicParag> entries_;
  std::unique_ptr<pages::DictionaryEntry> entry_;
  std::unique_ptr<KxFontRecord> listFont_;
  std::unique_ptr<skins::Skin> skin_, shared_;

  // Owned by the tab strip once added.
  KxTabPage* tabPage_ = nullptr;
  KxTabEdit* searchEdit_ = nullptr;
  KxTabEdit* rowEdit_ = nullptr;
  KxTabListBox* list_ = nullptr;
  KxTabStatic* countStatic_ = nullptr;
  KxTabView* entryView_ = nullptr;

  int shownRow_ = -1;
  bool usable_ = false;
  bool told_ = false;
};
