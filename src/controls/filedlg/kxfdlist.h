#pragma once
// The file list of the program's own open and save dialog: the contents of
// one folder of the namespace (sub-folders, and files that pass the name
// filter) with their icons, in columns read from the reading side (or, in
// the other views, in rows). It goes
// into a folder, up to the parent, back through a history, to a typed path
// and to a folder the folder combo chose; keeps the combo in step; creates,
// renames and deletes (to the trash) from the list; and tells its listeners
// with WM_FDLIST_NOTIFY.
//
// Folders are held as shared objects: the list, each history entry and the
// combo each hold their own, so none is released twice or left behind.
#include "foundation/kximage.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/filedlg/kxshellext.h"
#include "controls/filedlg/namedrawing.h"
#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/language.h"
#include "platform/lifetoken.h"
#include "platform/shellnamespace.h"
#include "platform/window.h"

class KxFDCombo;
class KxSuperScrollBar;

namespace toolkit {
class EditControl;
}

// What the list asks of its owner: the words and questions it shows, and an
// edit to rename in. Each may be left empty.
struct KxFDListHost {
  // The question before a deletion, naming the item (its bytes); true to go on.
  std::function<bool(const std::string& shownName)> confirmDelete;
  // Something was refused (a rename, a deletion the trash would not take):
  // the name's bytes.
  std::function<void(const std::string& shownName)> refused;
  // Label editing: show an edit child of `list` over `rect` holding `name`
  // (UTF-8), give back what it holds (UTF-8), take it away.
  std::function<void(platform::Window* list, const platform::RECT& rect, const std::string& name)> beginEdit;
  std::function<std::string()> editedText;
  std::function<void()> endEdit;
  // The context menu: the commands offered (kMenu* below) at a point of the
  // screen; the one chosen, or 0.
  std::function<int(const std::vector<int>& commands, platform::POINT screen)> menu;
  // The words (UTF-8) the desktop's own items are shown with.
  std::function<std::string(platform::ItemKind kind)> word;
  // A file was selected: its exact name bytes, for the name edit.
  std::function<void(const std::string& name)> fileSelected;
  // The name a new folder is made with (UTF-8); "New folder" when none.
  std::function<std::string()> newFolderName;
  // An item went to the trash: its name's bytes.
  std::function<void(const std::string& name)> deleted;
  // A folder the user may not read was to be opened: its name's bytes.
  std::function<void(const std::string& shownName)> cannotOpen;
  // A rename to a hidden name (a leading dot) was refused where hidden
  // names are not listed: the item's name.
  std::function<void(const std::string& shownName)> hiddenName;
};

class KxFDList : public platform::Window {
 public:
  static constexpr int kControlId = 100;
  // WM_FDLIST_NOTIFY events.
  enum Event : int {
    kFileActivated = 1,
    kHistoryNotEmpty = 2,
    kHistoryEmpty = 3,
    kBelowDesktop = 4,
    kAtDesktop = 5,
  };
  enum MenuCommand : int { kMenuOpen = 1, kMenuNewFolder = 2, kMenuRename = 3, kMenuDelete = 4 };
  // The view kinds: names in columns read from the reading side (the
  // dialogs' own), one name a row, large icons and small icons in rows.
  // The list view scrolls by columns with the horizontal bar, the others
  // by rows with the vertical one.
  enum ViewKind : int { kListView = 0, kReportView = 1, kIconView = 2, kSmallIconView = 3 };

  KxFDList(int showFiles, int viewKind, KxSuperScrollBar* horizontal, KxSuperScrollBar* vertical, KxColor background,
           KxColor text);
  ~KxFDList() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  void SetCombo(KxFDCombo* combo) { combo_ = combo; }
  // The icon strips (the skin's "icons" and "icons.large"); none draws no
  // icons, and the icon view without its large strip draws the small one.
  void SetIcons(KxImage* icons) { icons_ = icons; }
  void SetLargeIcons(KxImage* icons) { largeIcons_ = icons; }
  int GetViewKind() const { return viewKind_; }
  void SetNameEdit(toolkit::EditControl* edit) { nameEdit_ = edit; }
  void SetHost(KxFDListHost host) { host_ = std::move(host); }
  // Whether hidden names (a leading dot) are listed; not at first.
  void SetShowHidden(bool show) { showHidden_ = show; }
  // Font number and interface language the names are drawn with beside
  // the English font for Latin names.
  void SetLanguage(foundation::Language language, int fontNumber);

  int AddInform(platform::Window* window);
  void Inform(int event);

  int Refill(int showFiles);
  int SetFolder(std::string_view path, bool refill);
  int SetFilter(std::string_view filter, bool parse);
  void GoUp();
  int GoBack();
  int PushHistory();
  int OpenSelFolder();
  int OpenFolderList(platform::LPCITEMIDLIST absolute);
  // The current folder's path with its trailing separator; the full path
  // of the file last selected or activated. Both are program-style, or
  // exact names (platform/filename.h) where a name would not read back.
  std::string GetFolderPath() const { return folderPath_; }
  std::string GetSelPath() const { return selPath_; }
  // The Linux folder shown, with its trailing '/' (empty at the desktop
  // and Computer), and the Linux path of an item.
  std::string FolderNative() const;
  std::string ItemNativePath(int index) const;
  // Makes a folder under the interface's word for a new one (numbered when
  // taken) and starts its label edit, the name selected.
  int NewFolder();

  // Activation of the selected item (double click, Enter).
  void Activate();
  // Label editing of an item: starts it (only where renaming is allowed);
  // ends it with the text (null: cancelled). True when the name changed.
  bool EditLabel(int index);
  bool EndLabelEdit(const std::string* text);
  bool IsEditingLabel() const { return editing_ >= 0; }
  // Deletes the selected item after the owner's question: 1 moved to the
  // trash, 0 nothing done.
  int DeleteSelected();
  // The context menu of an item; the command chosen is carried out.
  void ContextMenu(int index);

  // A name filter pattern of '*' and '?' against a file name; both upper
  // cased. A star crosses dots; "*." matches names without an extension.
  static bool MatchPattern(std::string_view pattern, std::string_view name);

  // State, for the dialog and tests.
  bool AtDesktop() const { return atDesktop_; }
  int ShowFiles() const { return showFiles_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  // The name's exact bytes, and its text as shown.
  const std::string& ItemName(int i) const { return items_[std::size_t(i)].name; }
  std::string ItemShownName(int i) const;
  bool ItemIsFile(int i) const { return items_[std::size_t(i)].isFile; }
  int ItemIcon(int i) const { return items_[std::size_t(i)].icon; }
  int FindItem(std::string_view name) const;
  int Selected() const { return selected_; }
  void Select(int index);
  std::size_t HistorySize() const { return history_.size(); }
  const std::vector<std::string>& Patterns() const { return patterns_; }
  platform::LPCITEMIDLIST CurrentList() const { return current_.get(); }
  int FirstVisible() const { return firstUnit_; }
  int ScrollRange() const { return scrollRange_; }
  // Items in a column of the list view, in a row of the others.
  int ItemsPerColumn() const { return itemsPerColumn_; }
  platform::RECT ItemRect(int index) const;
  int HitTest(platform::POINT p) const;
  // The characters typed lately (UTF-8), which select an item by its name.
  const std::string& TypedText() const { return typed_; }
  static constexpr std::uintptr_t kTypingTimer = 1;
  static constexpr std::uint32_t kTypingPause = 1000;  // ms that end a run of typing

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  struct Item {
    platform::IdList id;  // relative to the current folder
    std::string name;     // exact bytes
    std::string folded;   // what is shown, in UTF-8, folded as typed characters are matched
    controls::ShownName shown;
    bool isFile = false;
    int icon = 0;
  };
  struct HistoryEntry {
    platform::IdList list;
    std::shared_ptr<platform::ShellFolder> folder;
  };

  bool Passes(std::string_view name) const;
  void AddItem(platform::IdList id, bool isFile);
  void Layout();
  void ScrollTo(int unit);
  void EnsureVisible(int index);
  void MoveSelection(int key);
  // A typed character: the first item from the selected one on whose name
  // starts with the characters typed lately is selected.
  void OnChar(int ch);
  int ItemsPerPage() const;
  void OnScrollNotify(int code, KxSuperScrollBar* bar);
  void Paint(platform::DC* dc);
  int RowHeight() const;
  int ColumnWidth() const;
  bool ByColumns() const { return viewKind_ == kListView; }
  int CellWidth() const;
  int CellHeight() const;
  // The columns (list view) or rows (the others) shown whole.
  int VisibleUnits() const;
  // Where an item's name stands, and an edit of it goes.
  platform::RECT LabelRect(int index) const;
  void SetCurrent(platform::IdList list, std::shared_ptr<platform::ShellFolder> folder);
  std::string ItemPath(int index) const;
  // True when a folder can be opened; else the owner is told, naming it.
  bool Enterable(const platform::ShellFolder* folder, const std::string& name);

  bool atDesktop_ = true;
  bool showHidden_ = false;
  int showFiles_ = 1;
  std::vector<platform::WindowRef> listeners_;
  KxColor background_;
  KxColor text_;
  KxFDCombo* combo_ = nullptr;
  int viewKind_ = 0;
  std::vector<HistoryEntry> history_;
  KxShellExt shell_;
  toolkit::EditControl* nameEdit_ = nullptr;
  std::string selPath_;
  std::string folderPath_;
  std::vector<std::string> patterns_;
  std::vector<Item> items_;
  int selected_ = -1;
  int editing_ = -1;
  std::string typed_;  // UTF-8, the characters typed lately
  KxSuperScrollBar* hbar_ = nullptr;
  KxSuperScrollBar* vbar_ = nullptr;
  int firstUnit_ = 0;
  int scrollRange_ = 0;
  int itemsPerColumn_ = 1;
  int columnWidth_ = 80;
  foundation::Language language_ = foundation::Language::English;
  int fontNumber_ = 0;
  controls::NameFonts fonts_;
  KxImage* icons_ = nullptr;
  KxImage* largeIcons_ = nullptr;
  std::shared_ptr<platform::ShellFolder> folder_;
  platform::IdList current_;
  KxFDListHost host_;
};
