#pragma once
// The search page, second page of the page host. A query typed in the
// boolean query language (or one word chosen in a word list) is searched
// over the texts (search type 0) or the titles (type 1) of the whole
// library or of the books and volumes chosen in the domain dialog. The
// search runs in slices on timer 1 of the page host, its hits filling the
// hit list while the user works. A hit opens in the reading pages' text
// window, from which the reading can go on in the book view.
//
// The page's screen is built from its skin table (`search_page`); its
// handlers are called by the page host with the toolkit's notifications.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "foundation/kxbitset.h"
#include "pages/search/hitopener.h"
#include "platform/window.h"
#include "shell/hostpage.h"
#include "skins/skin.h"

class KxAppSrhParag;
class KxBaseDlg;
class KxBookParag;
class KxBriefParag;
class KxFileTreeData;
class KxImage;
class KxItemBank;
class KxQWildCard;
class KxSrhParag;
class KxTab;
class KxTabButton;
class KxTabEdit;
class KxTabItem;
class KxTabKeyPad;
class KxTabListBox;
class KxTabPage;
class KxTabProgress;
class KxTabScrollBar;
class KxTabStatic;
class KxTabTree;
class KxTabView;
class KxTavelUtil;
class KxTavlInfo;
class KxWordsList;
struct KxFontRecord;

namespace pages {
class FoundWordsSource;
class HitTextSource;
}  // namespace pages

class KxTavelSearch : public shell::HostPage {
 public:
  // Timers of the page host's window.
  static constexpr std::uintptr_t kSearchTimer = 1, kExpandTimer = 4, kLineDownTimer = 101, kLineUpTimer = 102;
  // A slice of the search ends at the first clock reading after this many
  // milliseconds; the clock is read after at most this many steps.
  static constexpr std::uint32_t kSearchSlice = 200;
  static constexpr std::uint32_t kMostStepsUnread = 1024;
  // A slice of a wildcard expansion ends at the first step after this many.
  static constexpr std::uint32_t kExpandSlice = 50;
  // The screen font of the hit lines.
  static constexpr int kHitFont = 1;
  // The hit list's margins at either side of its rows.
  static constexpr int kHitListMargin = 2;
  // Button commands (the lParam of their WM_TAB_COMMAND).
  enum Command : int {
    kCmdOpenHit = 1,
    kCmdDomain = 2,
    kCmdPhrase = 3,
    kCmdAnd = 4,
    kCmdOr = 5,
    kCmdNot = 6,
    kCmdOpenGroup = 7,
    kCmdCloseGroup = 8,
    kCmdSearch = 9,
    kCmdStop = 10,
    kCmdMaximize = 11,
    kCmdMinimize = 12,
    kCmdTransferWord = 13,
    // The wildcard group pages.
    kCmdExpand = 14,
    kCmdStopExpand = 15,
    kCmdStar = 16,
    kCmdAnyOne = 17,
    kCmdTransferMatch = 18,
    kCmdTick = 19,
    kCmdTransferGroup = 20,
    kCmdTickNone = 21,
    kCmdTickInvert = 22,
    kCmdTickAll = 23,
    kCmdToNotes = 24,
    kCmdKeyboard = 25,
    kCmdListKeyboard = 26,
    kCmdPatternKeyboard = 27,
    kCmdListEditKeyboard = 28,
    kCmdLastLine = 101,
    kCmdNextLine = 102,
    kCmdMark = 103,
    kCmdNextMark = 104,
    kCmdPrevMark = 105,
    kCmdReturn = 109,
    kCmdPrint = 110,
    kCmdHelp = 111,
    // The title tree's tools.
    kCmdNextTitle = 116,
    kCmdPrevTitle = 117,
    kCmdCloseLevel = 118,
    kCmdOpenLevel = 119,
    kCmdIndent = 120,
    kCmdToggleTitle = 121,
  };
  // The text width of the title trees' rows, by layout.
  static constexpr int kTreeTextWidth[2] = {550, 750};
  // Glyph bytes the operator buttons put into the query.
  static constexpr char kPhraseGlyph = char(212), kAndGlyph = char(209), kOrGlyph = char(210), kNotGlyph = char(214);
  static constexpr int kMaxQueryText = 200;
  // Message entries of the interface table.
  static constexpr int kWordNotFound = 99, kPhraseNotFound = 100, kGroupsActive = 105, kOutOfRange = 106;

  KxTavelSearch(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, pages::HitOpener opener = {});
  ~KxTavelSearch() override;
  KxTavelSearch(const KxTavelSearch&) = delete;
  KxTavelSearch& operator=(const KxTavelSearch&) = delete;

  // KxAppPage: the pane the user was in last (hit texts 7, hit list 8, or
  // the title hits 10), whole, its current item or its selection.
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetAllText(int footnotes) override;
  std::optional<std::string> GetPageText(int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;
  KxTabPage* GetTabPage() override { return topPage_; }
  bool OnPageKey(unsigned key) override;

  // The host's notifications.
  void OnTabCommand(WPARAM event, LPARAM command) override;
  void OnEditNotify(WPARAM event, LPARAM item) override;
  void OnKeyPad(WPARAM event, LPARAM item) override;
  void OnListNotify(WPARAM event, LPARAM item) override;
  void OnTreeNotify(WPARAM event, LPARAM item) override;
  void OnViewNotify(WPARAM event, LPARAM item) override;
  void OnTabChange(WPARAM event, LPARAM item) override;
  void OnTimer(std::uintptr_t id) override;
  void OnHostClosing() override;
  void OnPageLeave() override;
  void Rebuild(KxTab* tabStrip, bool skin) override;

  // 0 when mode 0 (the query edit) finds nothing but blanks, else 1.
  int StartSearch(int mode);
  // The book and volume sets as they now stand become the domain of the
  // current type (what OK in the domain dialog does).
  void ApplyChosenDomain();
  // Command 24: the hit list's selection, or each selected hit's caption
  // and selected text, into the notes.
  void CopyHitsToNotes();

  // What the page holds, for its tests and its benchmark.
  int Type() const { return type_; }
  bool IsSearchRunning() const { return running_; }
  bool IsSearchPaused() const { return paused_; }
  bool AreControlsEnabled() const { return controlsEnabled_; }
  const std::string& QueryText(int t) const { return queryText_[static_cast<std::size_t>(t)]; }
  // The last query as the parser read it.
  const std::string& ParsedQuery() const { return parsedQuery_; }
  KxAppSrhParag* Search(int t) const { return search_[static_cast<std::size_t>(t)].get(); }
  KxWordsList* Words(int t) const { return words_[static_cast<std::size_t>(t)].get(); }
  KxBitSet& BookSet() { return books_; }
  KxBitSet& VolumeSet() { return volumes_; }
  bool IsDomainApplied(int t) const { return applied_[static_cast<std::size_t>(t)]; }
  // The layout shown: 0 normal, 1 maximized (the wide hit list and texts).
  int Layout() const { return layout_; }
  KxTab* LayoutTab() const { return layoutTab_; }
  KxTabView* LayoutHitList(int layout) const { return layouts_[static_cast<std::size_t>(layout)].hitList; }
  KxTabStatic* LayoutCount(int layout) const {
    return layouts_[static_cast<std::size_t>(layout)].count[static_cast<std::size_t>(type_)];
  }
  KxTabStatic* QueryCaption(int t) const { return layouts_[1].caption[static_cast<std::size_t>(t)]; }
  KxTabView* HitList() const { return hitList_; }
  KxTabView* HitText() const { return hitText_; }
  KxTabTree* TitleTree() const { return titleTree_; }
  KxTabEdit* QueryEdit() const { return queryEdit_; }
  KxTabKeyPad* ExactPad() const { return exactPad_; }
  KxTabButton* SearchButton() const { return searchButton_; }
  KxTabButton* StopButton() const { return stopButton_; }
  KxTabButton* OperatorButton(int command) const;
  KxTabButton* RangeButton() const { return rangeButton_; }
  KxTabProgress* Progress() const { return progress_; }
  KxTabListBox* WordList(int t) const { return wordList_[static_cast<std::size_t>(t)]; }
  // The word list page's typing field and row number of type t.
  KxTabEdit* WordListEdit(int t) const { return wordEdit_[static_cast<std::size_t>(t)]; }
  KxTabEdit* WordRowEdit(int t) const { return wordRow_[static_cast<std::size_t>(t)]; }
  // The number edit of a layout's hit page (type 0) or title page (type 1).
  KxTabEdit* NumberEdit(int layout, int t) const {
    return layouts_[static_cast<std::size_t>(layout)].number[static_cast<std::size_t>(t)];
  }
  KxTabTree* LayoutTree(int layout) const { return layouts_[static_cast<std::size_t>(layout)].tree; }
  KxTabStatic* HitCount() const { return LayoutCount(layout_); }
  KxTab* TypeTab() const { return typeTab_; }
  // The list tab of type t: its list page and the two group pages.
  KxTab* ListTab(int t) const { return listTabs_[static_cast<std::size_t>(t)]; }
  // The current group page's controls (group g of the current type).
  KxTabView* GroupList(int g) const { return Group(g).list; }
  KxTabEdit* PatternEdit(int g) const { return Group(g).pattern; }
  KxTabEdit* GroupListEdit(int g) const { return Group(g).listEdit; }
  KxTabStatic* TickedCount(int g) const { return Group(g).ticked; }
  KxTabStatic* MatchCount(int g) const { return Group(g).count; }
  KxTabButton* ExpandButton(int g) const { return Group(g).expand; }
  KxQWildCard* WildCard(int t, int g) const { return wild_[static_cast<std::size_t>(t * 2 + g)].get(); }
  bool IsExpanding(int g) const { return expanding_[static_cast<std::size_t>(type_ * 2 + g)]; }
  bool IsExpansionPaused(int g) const { return expandPaused_[static_cast<std::size_t>(type_ * 2 + g)]; }
  // 0 on the list page, 1 and 2 on the group pages.
  int ListPage() const { return listPage_; }
  int ExpandFaces() const { return expandFaces_; }
  // The faces the search button shows: 0 at rest, 1 running, 2 paused.
  int SearchFaces() const { return searchFaces_; }
  const skins::Skin* MainSkin() const { return skin_.get(); }
  // The text width the hit texts are rendered with.
  int HitTextWidth() const;
  // The slices the last search took (each ended by the clock or by the
  // search's end).
  int SliceCount() const { return slices_; }

 private:
  // Building (kxtavelsearch.cpp and kxtavelsearchscreen.cpp).
  void CreateData();
  void CreateSkin();
  void CreateControls();
  // The controls one layout has of its own.
  struct LayoutViews {
    KxTab* address = nullptr;
    KxTabView* hitList = nullptr;
    KxTabView* hitText = nullptr;
    KxTabTree* tree = nullptr;
    std::array<KxTabStatic*, 2> count{};    // by search type: the hit page's, the title page's
    std::array<KxTabStatic*, 2> caption{};  // the maximized layout's query captions, by type
    std::array<KxTabEdit*, 2> number{};     // by search type: the hit page's, the title page's
  };
  KxTabPage* CreateLayoutPage(bool wide);
  void CreateHitList(KxTabPage* page, bool wide);
  KxTabPage* CreateHitPage(bool wide);
  KxTabPage* CreateTitlePage(bool wide);
  // The hit (type 0) or title (type 1) page of a layout as far as the two
  // are alike: the page, the wide layout's caption and the count.
  KxTabPage* CreateResultPage(bool wide, int type, const std::string& background);
  // A number edit (row numbers counted from 1), shown empty.
  KxTabEdit* MakeNumberEdit(KxTabPage* page, const std::string& name, const platform::RECT& r);
  KxTabStatic* MakeStatic(KxTabPage* page, const std::string& place, const std::string& container, int align,
                          int itemId);
  // The current pointers name the views of layout `layout`.
  void UseLayout(int layout);
  // Commands 11 and 12.
  void ChangeLayout(int layout);
  KxTabPage* CreateWordPage(int t);
  KxTabPage* CreateGroupPage(int t, int g);
  // The controls of a group page.
  struct GroupViews {
    KxTabView* list = nullptr;
    KxTabEdit* pattern = nullptr;
    KxTabEdit* listEdit = nullptr;
    KxTabKeyPad* exact = nullptr;
    KxTabButton* expand = nullptr;
    KxTabProgress* progress = nullptr;
    KxTabStatic* count = nullptr;
    KxTabStatic* ticked = nullptr;
    int plainPalette = 0;  // the tick palette follows it
  };
  const GroupViews& Group(int g) const { return groups_[static_cast<std::size_t>(type_ * 2 + g)]; }
  void CreateQueryArea(KxTabPage* page);
  void CreatePageButtons();
  KxTabButton* MakeButton(KxTabPage* page, const std::string& place, const std::string& container,
                          const std::string& faces, int command, int itemId, int toolTip);
  // A row of buttons, each at "<places><name>" in `container` with the
  // faces "<faces><name>".
  struct RowButton {
    const char* name;
    int command, itemId, tip;
  };
  void MakeButtonRow(KxTabPage* page, const std::string& places, const std::string& faces, const std::string& container,
                     std::span<const RowButton> row);
  KxTabScrollBar* MakeBar(KxTabPage* page, const char* name, const std::string& place, const std::string& container,
                          const std::string& track, bool horizontal = false);
  // A piece of the main skin, or of the maximized skin where it lies there.
  KxImage* Piece(const std::string& name) const;
  platform::RECT Place(const std::string& name, const std::string& container = {}) const;

  // State (kxtavelsearch.cpp).
  void EnableControls(bool enable);
  void ResetSearches();
  void ShowHitCount();
  void SetSearchFaces(int faces);
  void StartTimer(std::uintptr_t id);
  // The timer started and its first slice posted as the next message: the
  // timer's first tick comes no sooner than the platform's shortest period
  // (10 ms), longer than most searches and expansions take.
  void StartSlices(std::uintptr_t id);
  // The next slice after one that left work, posted to come once the input
  // and paints waiting before it are done.
  void NextSlice(std::uintptr_t id);
  void StopTimer(std::uintptr_t id);
  int Message(int entry, int set);
  int Message(const char* text, int set);
  void Focus(KxTabItem* item);
  bool HasFocus(KxTabItem* item) const;

  // Searching (kxtavelsearchrun.cpp).
  void SearchSlice();
  void SetFoldMatching();
  void EndSearch();
  // The word lists let go of the pages of postings the searches read, when
  // the page is left or its host closes.
  void LetGoOfPostings();
  void StopSearch();
  void PauseOrResume();
  void RefreshHitViews();
  void RewindHitViews();
  void HideTitleRows();
  void RefuseQuery(const char* text);
  void ChooseDomain();
  void ApplyDomain(int t);
  void OpenHit();
  void OpenTitle();
  // Opens `book` at `globalParag` in the text window, with the hits of
  // `marking` in that book marked (none: nothing marked).
  void Open(int book, std::int32_t globalParag, KxSrhParag* marking);
  void InsertIntoQuery(const std::string& text);

  // Wildcard groups (kxtavelsearchgroups.cpp).
  void OnListTabChange(WPARAM event, KxTab* tab);
  void GroupCommand(int command);
  void Expand();
  void ExpansionSlice();
  void EndExpansion(bool ended);
  void ShowGroupCounts(int g);
  // The same for the group of index type x 2 + group.
  void ShowGroupCountsOf(int index);
  void SetExpandFaces(int faces);

  // Export (kxtavelsearchexport.cpp).
  std::string ExportHeader(bool selection) const;
  bool ExportsGroup() const;
  std::string HitExportText(std::int32_t hit);
  static std::string SelectionBuffer(KxTabView& view);

  // Handlers' parts (kxtavelsearchevents.cpp).
  void OnCommand(int command);
  void OnTypeTabChange(WPARAM event);
  void FollowHitList();
  void FollowHitText();
  void TreeCommand(int command);
  // Commands 25 to 28: the on-screen keyboard types into `target`.
  void RunKeyboard(KxTabItem* target);
  // The focus colours of the hit list (palette 0) and of a group list (its
  // plain and tick palettes).
  void ShowFocus(KxTabView* view, bool focused);
  // The word lists give their texts reversed, laid out right to left, while
  // their type's list tab shows a group page (the group lists' rows); the
  // word list page shows them in its two columns.
  void SetWordDirection(int t);

  KxBaseDlg& host_;
  KxTab* tabStrip_;
  KxItemBank& bank_;
  KxTavlInfo& provider_;
  KxTavelUtil& util_;
  pages::HitOpener opener_;

  // Data the page owns.
  KxBitSet books_{75};
  KxBitSet volumes_{600};
  std::unique_ptr<KxFileTreeData> titles_;
  std::array<std::unique_ptr<KxWordsList>, 2> words_;
  std::array<std::unique_ptr<KxFontRecord>, 2> wordFonts_;
  std::array<std::unique_ptr<KxQWildCard>, 4> wild_;
  std::unique_ptr<pages::FoundWordsSource> book_;
  std::array<std::unique_ptr<KxAppSrhParag>, 2> search_;
  std::array<std::unique_ptr<KxBriefParag>, 2> brief_;
  std::unique_ptr<pages::HitTextSource> hitSource_;
  std::unique_ptr<skins::Skin> skin_, wide_, icons_, shared_;

  // Controls (owned by the tab strip's page).
  KxTabPage* topPage_ = nullptr;
  KxTab* layoutTab_ = nullptr;
  KxTab* typeTab_ = nullptr;
  KxTab* addressTab_ = nullptr;  // this and the four below: the layout shown
  std::array<LayoutViews, 2> layouts_{};
  KxTabView* hitList_ = nullptr;
  KxTabView* hitText_ = nullptr;
  KxTabTree* titleTree_ = nullptr;
  KxTabEdit* queryEdit_ = nullptr;
  KxTabKeyPad* exactPad_ = nullptr;
  KxTabButton* searchButton_ = nullptr;
  KxTabButton* stopButton_ = nullptr;
  KxTabButton* rangeButton_ = nullptr;
  KxTabProgress* progress_ = nullptr;
  std::array<KxTabButton*, 6> operatorButtons_{};
  std::array<KxTabListBox*, 2> wordList_{};
  std::array<KxTabStatic*, 2> listCount_{};
  std::array<KxTabEdit*, 2> wordEdit_{};
  std::array<KxTabEdit*, 2> wordRow_{};
  std::array<KxTab*, 2> listTabs_{};
  std::array<GroupViews, 4> groups_{};

  // State.
  std::array<bool, 2> applied_{};
  bool guard_ = false;
  bool controlsEnabled_ = true;
  bool syncLists_ = true;
  bool running_ = false;
  bool paused_ = false;
  std::array<std::string, 2> queryText_;
  std::string parsedQuery_;
  std::array<std::int32_t, 2> savedRow_{};
  int exportKind_ = 0;
  KxTabView* exportPane_ = nullptr;
  int previousType_ = 0;
  int layout_ = 0;
  int listPage_ = 0;
  int group_ = 0;
  std::array<bool, 4> expanding_{};
  std::array<bool, 4> expandPaused_{};
  int expandFaces_ = 0;
  // A view of the page had the focus, by type x 2 + layout: a layout
  // change then gives the focus to the new hit list.
  std::array<bool, 4> viewHadFocus_{};
  int type_ = 0;
  int searchMode_ = 0;
  int searchFaces_ = 0;
  int slices_ = 0;
};
