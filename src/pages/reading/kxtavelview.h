#pragma once
// The book view page: one of the 75 books at a time, in three layouts of
// one reading state. Min (show state 0): the text beside the contents
// tree; Max (1): the text over the page; title (2): the tree alone. Under
// the text of the Min and Max layouts a footnote pane opens for a clicked
// footnote mark. Every book keeps its own reading place and marks in a
// per-book view item ("VMinView<n>"), saved in the profile and in its
// marks file in the research folder; the large views of the Max layout and
// of the open pane take a book's state in and give it back whenever the
// book, the layout or the page changes.
//
// The page also opens the book chooser, the book's brief, the full-screen
// reader and the mark dialogs, scrolls line by line while a line button is
// held, and hands the page host the texts it prints.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pages/reading/readingcommands.h"
#include "platform/lifetoken.h"
#include "shell/hostpage.h"

class KxBaseDlg;
class KxBookParag;
class KxFileTreeData;
class KxImage;
class KxItemBank;
class KxPavParag;
class KxStaticCollect;
class KxTab;
class KxTabButton;
class KxTabEdit;
class KxTabItem;
class KxTabPage;
class KxTabStatic;
class KxTabTree;
class KxTabView;

namespace skins {
class Skin;
}
namespace pages {
class TreeContents;
}

class KxTavelView : public shell::HostPage {
 public:
  static constexpr int kBooks = 75;
  static constexpr int kSlots = 110;
  using enum pages::reading::ReadingCommand;
  enum Show : int { kMin = 0, kMax = 1, kTitle = 2 };

  KxTavelView(KxBaseDlg& host, KxTab* mainTab, KxItemBank* bank);
  ~KxTavelView() override;

  // KxAppPage.
  void OnPageLeave() override { SaveViewStates(); }
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetPageText(int footnotes) override;
  std::optional<std::string> GetRangeText(int first, int last, int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;
  KxTabPage* GetTabPage() override { return tabPage_; }
  bool OnPageKey(unsigned key) override;

  // What the page host hands on.
  void OnTabCommand(WPARAM event, LPARAM command) override;
  void OnEditNotify(WPARAM event, LPARAM edit) override;
  void OnTreeNotify(WPARAM event, LPARAM tree) override;
  void OnViewNotify(WPARAM event, LPARAM view) override;
  void OnTabChange(WPARAM event, LPARAM tab) override;
  void OnTimer(std::uintptr_t id) override;
  void OnGotoParagraph(std::int32_t parag) override;
  void OnSelectBook(WPARAM kind, LPARAM book) override;
  void SelectBook(int book, int noSync) override;
  void StoreBookView() override;
  void RestoreBookView() override;
  bool HasPlainMarks() override;
  void ClearAnnotMarks() override;
  void ClearPlainMarks() override;
  void ClearHilits() override;
  void ClearBookmarks() override;
  void Rebuild(KxTab* tabStrip, bool skin) override;

  // For the other pages and for tests.
  KxTabView** GetViewItems() { return bookViews_.data(); }
  KxPavParag* GetPavParag() const { return footnotes_.get(); }
  KxBookParag* GetSource() const { return source_.get(); }
  int CurrentBook() const { return book_; }
  int ShowState() const { return show_; }
  int FootnoteState() const { return pav_; }
  std::int32_t LastFootnoteGroup() const { return lastGroup_; }
  KxTabView* ActiveView() const { return active_; }
  KxTabView* FootnoteView() const;
  KxTabTree* ActiveTree() const { return activeTree_; }
  KxTabStatic* PositionDisplay() const { return show_ < kTitle ? position_[show_] : nullptr; }
  KxTabEdit* PageEdit() const { return show_ < kTitle ? pageEdit_[show_] : nullptr; }
  KxTabEdit* VolumeEdit() const { return show_ < kTitle ? volumeEdit_[show_] : nullptr; }
  bool HasVolumes() const { return hasVolumes_; }
  // The marks file of a book (0..74) in the research folder.
  static std::string MarksFile(int book);
  // Writes every book's marks (a file that holds them already is left as it
  // is); false (said once to the user) when a file could not be written.
  bool SaveViewStates();
  // Writes the marks file of each book whose marks changed since its file
  // was last read or written (a kill then loses nothing older than the last
  // change), taking a book's marks from `holder` when it names the view
  // that holds its newest state (a large view, another window's), else
  // from the book's own view. A file that could not be read is never
  // written over. `everyFile` also looks at the file on disk of each book
  // whose marks did not change, and writes it again unless it holds them
  // already (a book with no file and no change needs none). False when a
  // file could not be written; nothing is said here (SayIfNotWritten tells
  // the user, once a run), so that a mark filed before its dialog opens is
  // not interrupted by a box.
  bool WriteChangedMarks(const std::function<KxTabView*(int book)>& holder = {}, bool everyFile = false);
  // Tells the user once a run that marks could not be written; `written`.
  bool SayIfNotWritten(bool written);
  // After every event the page host relays: while the page is shown, the
  // large view holds the current book's marks; otherwise the books' own
  // views hold them all.
  void KeepChangedMarks() override;
  // The same, without a word, while another window (the reader, the text
  // window) holds the newest marks of `book` in `holder`.
  void KeepMarksOf(int book, KxTabView& holder);
  // The book, its line and the layout into the profile now; the host asks
  // once the reader's actions settle.
  void KeepPlace() override;

 private:
  // Screen (kxtavelviewscreen.cpp).
  void CreateSkin();
  void ReleaseSkin();
  KxImage* Piece(int slot) const;
  void CreateData();
  void CreateControls();
  KxTabPage* CreateMinPage();
  KxTabPage* CreateMaxPage();
  KxTabPage* CreateTitlePage();
  KxTabPage* CreateBookViewsPage();
  // What the Min and Max layouts show alike: the position display, the
  // book list and brief buttons, the page and volume edits and the tool
  // row; answers the layout's tab of text and pane, its pages still to add.
  KxTab* AddTextTools(KxTabPage* page, int show);
  // The footnote pane's page of the Min or Max layout.
  KxTabPage* CreatePavPage(int show);
  KxTabButton* AddButton(KxTabPage* page, const char* place, const char* container, int slot, int command, int itemId,
                         int tip, int hover = -1, int pressed = -1);
  KxTabView* AddView(KxTabPage* page, const char* place, const char* bar, const char* container, int track,
                     const std::string& name, const std::string& barName, bool footnotes, int book);
  KxTabTree* AddTree(KxTabPage* page, const char* prefix, int vTrack, int hTrack, bool title);
  void AddEdits(KxTabPage* page, int layout);

  // Reading state (kxtavelview.cpp).
  void ShowPosition(std::int32_t parag, int book, int section, int page, bool move);
  void ShowCaretPosition();
  void FillVolumeList(int layout);
  void SyncTree();
  void TakeSource(KxTabView* view, bool reset);
  bool IsLarge(const KxTabView* view) const;
  KxTabView* MaxViewOfPane() const;
  void DropFootnotes();
  void OpenFootnotes(std::int32_t group);
  void GuardsOff() { editGuard_ = viewGuard_ = false; }
  void GuardsOn() { editGuard_ = viewGuard_ = true; }
  bool CaretAddress(int* book, int* section, int* page, std::int32_t* global = nullptr);
  void ReadProfile();
  void WriteProfile() const;
  // The contents tree's node of global paragraph `parag` (-1 for none), and
  // the trees set on the node of the line being read.
  std::int32_t TreeNodeOf(std::int32_t parag) const;
  void ShowReadingPlaceInTree();
  // The place `holder` shows of book `book`, kept under the book's own
  // view's name.
  void KeepHeldPlace(int book, KxTabView& holder);

  // Commands (kxtavelviewcommands.cpp).
  void Command(int command);
  void ShowFullScreen();
  void RunBookChooser();
  void RunBrief();
  void AddAnnotation();
  void EditAnnotation(std::int32_t id);
  void RunHighlightDlg(bool manage);
  void AddBookmark();
  void RunBookmarkDlg(std::int32_t mark, int page, int section, bool existing);
  void ApplyBookmarkResult(int result);
  void ToggleMark(KxTabView* view);
  void Focus(KxTabItem* item);
  void CloseFootnotes();

  KxBaseDlg& host_;
  KxTab* mainTab_;
  KxItemBank* bank_;

  std::unique_ptr<skins::Skin> skins_[4];     // main, second, icons, title
  std::unique_ptr<skins::Skin> sharedFaces_;  // the bottom buttons' faces
  std::unique_ptr<KxBookParag> source_;
  std::unique_ptr<KxPavParag> footnotes_;
  std::unique_ptr<KxStaticCollect> volumes_;
  std::unique_ptr<KxFileTreeData> tree_;
  std::unique_ptr<pages::TreeContents> contents_;

  std::array<KxTabView*, kBooks> bookViews_{};
  KxTabView* maxView_ = nullptr;
  KxTabView* maxPavView_ = nullptr;
  KxTabView* minPavView_ = nullptr;
  KxTabView* minPavPView_ = nullptr;
  KxTabView* maxPavPView_ = nullptr;
  KxTabView* active_ = nullptr;
  KxTabTree* minTree_ = nullptr;
  KxTabTree* titleTree_ = nullptr;
  KxTabTree* activeTree_ = nullptr;
  KxTab* viewShowTab_ = nullptr;
  KxTab* tabMinPav_ = nullptr;
  KxTab* tabMaxPav_ = nullptr;
  KxTab* tabTxtShow_ = nullptr;
  KxTabEdit* volumeEdit_[2] = {};
  KxTabEdit* pageEdit_[2] = {};
  KxTabStatic* position_[2] = {};
  KxTabButton* printButton_ = nullptr;
  KxTabButton* notesButton_ = nullptr;
  KxTabPage* tabPage_ = nullptr;

  int book_ = 0;
  int show_ = kMin;
  int prevShow_ = kMin;
  int pav_ = 0;
  int prevPav_ = 0;
  std::int32_t lastGroup_ = -1;
  int lastVolume_ = -1;
  bool hasVolumes_ = true;
  bool editGuard_ = true;
  bool viewGuard_ = true;
  bool layoutReady_ = true;
  bool minPavReady_ = true;
  bool saveReported_ = false;
  // What each book's marks file holds, as last read or written, and the
  // files that could not be read (never written over).
  std::array<std::string, kBooks> filedMarks_{};
  // The state of the marks each book's file was last compared with: the
  // holding view's change count and id counters. While they stay, the
  // marks are not serialised again.
  struct MarksSeen {
    std::uint64_t changes = 0;
    std::array<std::int32_t, 8> counters{};
    bool operator==(const MarksSeen&) const = default;
  };
  std::array<MarksSeen, kBooks> marksSeen_{};
  std::array<bool, kBooks> marksRefused_{};
  // The view of another window (the reader, the text window) that holds
  // book placeBook_'s newest place while it runs.
  platform::WeakRef<KxTabItem> placeHolder_;
  int placeBook_ = -1;
  // Takes note of what loading book `book`'s marks file found.
  void NoteMarksFile(int book, int result);
  // Which view holds a book's newest marks when it is not the book's own.
  std::function<KxTabView*(int book)> MarksHolder() const;
};
