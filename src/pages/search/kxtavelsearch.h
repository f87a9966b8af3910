#pragma once
// The search page, second page of the page host. A query typed in the
// boolean query language (or one word chosen in a word list or a wildcard
// group) is searched over the texts (search type 0) or the titles (type 1)
// of the whole library or of the books and volumes chosen in the domain
// dialog. The search runs in slices on timer 1 of the page host, its hits
// filling the hit list while the user works; wildcard patterns expand on
// timer 4 into two groups of words per type, whose ticked words the query
// terms "1" and "2" stand for. A hit opens in the reading pages' text
// window; the hits go to the printer and to the notes.
//
// The page's screen has two layouts (normal and maximized) and is built
// from its skin table (`search_page`); its handlers are called by the page
// host with the toolkit's notifications.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/kxbitset.h"
#include "pages/search/hitopener.h"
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
class KxWildCard;
class KxWordsList;
struct KxFontRecord;
struct KxPalette;

namespace pages {
class HitTextSource;
}

class KxTavelSearch : public shell::HostPage {
 public:
  // Timers of the page host's window.
  static constexpr std::uintptr_t kSearchTimer = 1, kExpandTimer = 4, kLineDownTimer = 101, kLineUpTimer = 102;
  // A slice of the search ends at the first step after this many
  // milliseconds; a slice of an expansion after kExpandSlice.
  static constexpr std::uint32_t kSearchSlice = 200, kExpandSlice = 50;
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
    kCmdGroupKeyboard = 28,
    kCmdLastLine = 101,
    kCmdNextLine = 102,
    kCmdMark = 103,
    kCmdNextMark = 104,
    kCmdPrevMark = 105,
    kCmdReturn = 109,
    kCmdPrint = 110,
    kCmdHelp = 111,
    kCmdNextTitle = 116,
    kCmdPrevTitle = 117,
    kCmdCloseLevel = 118,
    kCmdOpenLevel = 119,
    kCmdIndent = 120,
    kCmdToggleTitle = 121,
  };
  // Glyph bytes the operator buttons put into the query (screen layout).
  static constexpr char kPhraseGlyph = char(212), kAndGlyph = char(209), kOrGlyph = char(210), kNotGlyph = char(214),
                        kGroupOpenGlyph = char(3), kGroupCloseGlyph = char(2);
  // The wildcard that stands for any one character in a pattern.
  static constexpr char kAnyOne = char(29);
  static constexpr int kMaxQueryText = 200;

  KxTavelSearch(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, pages::HitOpener opener = {});
  ~KxTavelSearch() override;
  KxTavelSearch(const KxTavelSearch&) = delete;
  KxTavelSearch& operator=(const KxTavelSearch&) = delete;

  // KxAppPage.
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
  void Rebuild(KxTab* tabStrip, bool skin) override;

  // 0 when mode 0 (the query edit) finds nothing but blanks, else 1.
  int StartSearch(int mode);
  void CopyHitsToNotes();

  // What the page holds, for its tests and its benchmark.
  int Type() const { return type_; }
  int Layout() const { return layout_; }
  int ListPage() const { return listPage_; }
  int Group() const { return group_; }
  bool IsSearchRunning() const { return running_; }
  bool IsSearchPaused() const { return paused_; }
  bool AreControlsEnabled() const { return controlsEnabled_; }
  bool IsExpansionActive(int t, int g) const { return expansionActive_[Index(t, g)]; }
  bool IsExpansionPaused(int t, int g) const { return expansionPaused_[Index(t, g)]; }
  const std::string& QueryText(int t) const { return queryText_[static_cast<std::size_t>(t)]; }
  KxAppSrhParag* Search(int t) const { return search_[static_cast<std::size_t>(t)].get(); }
  KxWordsList* Words(int t) const { return words_[static_cast<std::size_t>(t)].get(); }
  KxQWildCard* WildCard(int t, int g) const { return wild_[Index(t, g)].get(); }
  KxBitSet& BookSet() { return books_; }
  KxBitSet& VolumeSet() { return volumes_; }
  bool IsDomainApplied(int t) const { return applied_[static_cast<std::size_t>(t)]; }
  KxTabView* HitList(int layout) const { return hitList_[static_cast<std::size_t>(layout)]; }
  KxTabView* HitText(int layout) const { return hitText_[static_cast<std::size_t>(layout)]; }
  KxTabTree* TitleTree(int layout) const { return titleTree_[static_cast<std::size_t>(layout)]; }
  KxTabView* GroupList(int t, int g) const { return groups_[Index(t, g)].list; }
  KxTabEdit* PatternEdit(int t, int g) const { return groups_[Index(t, g)].pattern; }
  KxTabEdit* GroupListEdit(int t, int g) const { return groups_[Index(t, g)].listEdit; }
  KxTabKeyPad* ExactPad(int t, int g) const { return groups_[Index(t, g)].exact; }
  KxTabStatic* GroupCount(int t, int g) const { return groups_[Index(t, g)].count; }
  KxTabStatic* TickedCount(int t, int g) const { return groups_[Index(t, g)].ticked; }
  KxTabButton* ExpandButton(int t, int g) const { return groups_[Index(t, g)].expand; }
  KxTabEdit* QueryEdit() const { return queryEdit_; }
  KxTabKeyPad* SensitivePad() const { return sensitive_; }
  KxTabButton* SearchButton() const { return searchButton_; }
  KxTabButton* StopButton() const { return stopButton_; }
  KxTabButton* PageButton(int index) const { return pageButtons_[static_cast<std::size_t>(index)]; }
  KxTabButton* OperatorButton(int index) const { return operatorButtons_[static_cast<std::size_t>(index)]; }
  KxTabProgress* Progress() const { return progress_; }
  KxTabListBox* WordList(int t) const { return wordList_[static_cast<std::size_t>(t)]; }
  KxTabEdit* WordListEdit(int t) const { return wordListEdit_[static_cast<std::size_t>(t)]; }
  KxTabStatic* HitCount(int layout, int page) const { return hitCount_[static_cast<std::size_t>(layout * 2 + page)]; }
  KxTabStatic* QueryCaption(int page) const { return queryCaption_[static_cast<std::size_t>(page)]; }
  KxTab* LayoutTab() const { return layoutTab_; }
  KxTab* TypeTab() const { return typeTab_; }
  KxTab* ListTab(int t) const { return listTab_[static_cast<std::size_t>(t)]; }
  // The faces the search button shows: 0 at rest, 1 running, 2 paused.
  int SearchFaces() const;
  int ExpandFaces(int t, int g) const;
  const skins::Skin* MainSkin() const { return skin_.get(); }
  // The text width the hit texts are rendered with in the layout shown.
  int HitTextWidth() const;

 private:
  struct GroupControls {
    KxTabView* list = nullptr;
    KxTabEdit* pattern = nullptr;
    KxTabEdit* listEdit = nullptr;
    KxTabKeyPad* exact = nullptr;
    KxTabButton* expand = nullptr;
    KxTabProgress* progress = nullptr;
    KxTabStatic* count = nullptr;
    KxTabStatic* ticked = nullptr;
  };
  static std::size_t Index(int t, int g) { return static_cast<std::size_t>(t * 2 + g); }

  // Building (kxtavelsearch.cpp and kxtavelsearchscreen.cpp).
  void CreateData();
  void CreateSkin();
  void CreateControls();
  KxTabPage* CreateMiLayout();
  KxTabPage* CreateMaLayout();
  void CreateAddressTab(KxTabPage* page, bool wide);
  void CreateListsTab(KxTabPage* page);
  void CreateQueryArea(KxTabPage* page);
  KxTabPage* CreateHitPage(bool wide);
  KxTabPage* CreateTitlePage(bool wide);
  KxTabPage* CreateListsPage(int t);
  KxTabPage* CreateWordListPage(int t);
  KxTabPage* CreateGroupPage(int t, int g);
  KxTabButton* MakeButton(const std::string& place, const std::string& container, const std::string& faces, int command,
                          int itemId, int toolTip, bool focusOnHover = true);
  KxTabScrollBar* MakeBar(const char* name, const std::string& place, const std::string& container,
                          const std::string& track, bool horizontal = false);
  KxTabStatic* MakeStatic(const std::string& place, const std::string& container, int alignment, int itemId);
  KxTabEdit* MakeNumberEdit(const char* name, const std::string& place, const std::string& container);
  KxTabEdit* MakeHistoryEdit(const char* name, const std::string& place, const std::string& container, int maxLength,
                             bool group);
  KxTabKeyPad* MakeExactPad(const char* name, const std::string& place, const std::string& container);
  KxTabView* MakeHitList(const char* name, const std::string& place, KxTabScrollBar* bar);
  KxTabTree* MakeTitleTree(const char* name, const std::string& place, const std::string& container,
                           KxTabScrollBar* horizontal, KxTabScrollBar* vertical, bool wide);
  KxImage* Piece(const std::string& name) const;
  platform::RECT Place(const std::string& name, const std::string& container = {}) const;
  const char* Tip(int entry) const;

  // State (kxtavelsearch.cpp).
  void EnableControls(bool enable);
  void ResetSearches();
  void ShowCount(KxTabStatic* item, int n);
  void ShowHitCount();
  void SetSearchFaces(int faces);
  void SetExpandFaces(int t, int g, int faces);
  void StartTimer(std::uintptr_t id);
  void StopTimer(std::uintptr_t id);
  int Message(int entry, int set);
  void Focus(KxTabItem* item);
  KxTabView* CurHitList() const { return hitList_[static_cast<std::size_t>(layout_)]; }
  KxTabView* CurHitText() const { return hitText_[static_cast<std::size_t>(layout_)]; }
  KxTabTree* CurTitleTree() const { return titleTree_[static_cast<std::size_t>(layout_)]; }
  GroupControls& CurGroup() { return groups_[Index(type_, group_)]; }
  KxQWildCard& CurWildCard() { return *wild_[Index(type_, group_)]; }

  // Searching (kxtavelsearchrun.cpp).
  void SearchSlice();
  void EndSearch(bool finished);
  void StopSearch();
  void PauseOrResume();
  void RewindHits();
  void ChooseDomain();
  void ApplyDomain(int t, bool afterDialog);
  void OpenHit();
  void OpenTitle();
  void Open(int book, std::int32_t globalParag);
  void ChangeLayout(int target);
  void InsertIntoQuery(const std::string& text);

  // Handlers' parts (kxtavelsearchevents.cpp).
  void OnCommand(int command);
  void OnLayoutTabChange(WPARAM event);
  void OnTypeTabChange(WPARAM event);
  void FollowHitList(KxTabView* view);
  void FollowHitText();
  void SetFocusPalette(KxTabView* view, bool focused, bool group);
  bool HasFocus(KxTabItem* item) const;

  // Wildcard groups (kxtavelsearchgroups.cpp).
  void OnGroupCommand(int command);
  void OnListTabChange(WPARAM event, KxTab* tab);
  void Expand();
  void ExpansionSlice();
  void EndExpansion();
  void StopExpansion(int t, int g);
  void ShowGroupCounts(int t, int g);
  void AfterTicks();

  // Export (kxtavelsearchexport.cpp).
  std::string ExportHeader(bool selection) const;
  KxTabView* ExportPane() const;
  std::string HitExportText(std::int32_t hit) const;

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
  std::unique_ptr<KxBookParag> book_;
  std::array<std::unique_ptr<KxAppSrhParag>, 2> search_;
  std::array<std::unique_ptr<KxBriefParag>, 2> brief_;
  std::unique_ptr<pages::HitTextSource> hitSource_;
  std::unique_ptr<skins::Skin> skin_, wide_, icons_, shared_;

  // Controls (owned by the tab strip's page).
  KxTabPage* topPage_ = nullptr;
  KxTab* layoutTab_ = nullptr;
  KxTab* typeTab_ = nullptr;
  std::array<KxTab*, 2> listTab_{};
  std::array<KxTab*, 2> addressTab_{};
  std::array<KxTabView*, 2> hitList_{};
  std::array<KxTabView*, 2> hitText_{};
  std::array<KxTabTree*, 2> titleTree_{};
  std::array<KxTabStatic*, 4> hitCount_{};  // layout x 2 + address page
  std::array<KxTabStatic*, 2> queryCaption_{};
  KxTabEdit* queryEdit_ = nullptr;
  KxTabKeyPad* sensitive_ = nullptr;
  KxTabButton* searchButton_ = nullptr;
  KxTabButton* stopButton_ = nullptr;
  KxTabProgress* progress_ = nullptr;
  std::array<KxTabButton*, 6> pageButtons_{};
  std::array<KxTabButton*, 6> operatorButtons_{};
  std::array<KxTabListBox*, 2> wordList_{};
  std::array<KxTabEdit*, 2> wordListEdit_{};
  std::array<KxTabStatic*, 2> listCount_{};
  std::array<GroupControls, 4> groups_{};

  // State.
  std::array<bool, 2> applied_{};
  bool guard_ = false;
  bool controlsEnabled_ = true;
  bool syncLists_ = true;
  bool running_ = false;
  bool paused_ = false;
  std::array<bool, 4> viewHadFocus_{};  // t x 2 + layout
  std::array<bool, 4> expansionPaused_{};
  std::array<bool, 4> expansionActive_{};
  std::array<std::string, 2> queryText_;
  std::array<std::int32_t, 2> savedRow_{};
  int exportKind_ = 0;
  KxTabView* exportPane_ = nullptr;
  int listPage_ = 0;
  int previousLayout_ = 0;
  int previousType_ = 0;
  int type_ = 0;
  int layout_ = 0;
  int group_ = 0;
  int searchMode_ = 0;
  int searchFaces_ = 0;
  std::array<int, 4> expandFaces_{};
};
