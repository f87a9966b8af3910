#pragma once
// The item of a text view (window type 16). The pool lends one view
// window to whichever view item is shown, so the item, not the window,
// owns what makes a view: its source, formatting tables and state, flags,
// images and cursors, its reading place (first visible line, caret,
// selection), its marks and highlights with their id counters, and its
// listeners. A page can configure a view, load its marks, move it and ask
// for its selection while it has no window; a showing copies the item into
// the window, and a hiding copies back what the user changed. The reading
// place persists in the profile section named after the item.
//
// Most operations change the item's copy and, while a window is attached,
// do the same on the window; queries ask the window when there is one.
#include <cstdint>
#include <memory>

#include "foundation/kxcolor.h"
#include "platform/cursor.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"
#include "view/kxpalette.h"
#include "view/kxtabviewcopyflags.h"
#include "view/kxviewcaret.h"
#include "view/viewcore.h"
#include "foundation/language.h"

class KxImage;
class KxListParag;
class KxParagraph;
class KxRgn;
class KxSuperList;
class KxTabScrollBar;
class KxView;

class KxTabView : public KxTabItem {
 public:
  // Over a paragraph source; `bookKey` names the book whose marks-file
  // records are this view's.
  KxTabView(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, KxParagraph* source,
            KxTabScrollBar* scrollBar, int borderStyle, int itemId, std::int16_t bookKey);
  // Over a list model, through a list source of the item's own.
  KxTabView(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, KxSuperList* list,
            KxTabScrollBar* scrollBar, int borderStyle, int itemId);
  ~KxTabView() override;

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override { return DetachStandard(true); }
  int GetType() const override { return toolkit::kTypeView; }
  // One more virtual operation after the item's, which does nothing.
  virtual void Reserved() {}

  // State.
  void SetDefaults();
  void BindScrollBar();
  void LoadState();
  void ValidateState();
  void SaveState();
  // The reading place a restart reopens at (the first line shown and the
  // selection, from the window while the item has one), under the item's
  // name; KeepStateAs writes it under another section (a book's own view
  // taking the place a larger view of the book holds).
  void KeepState() override;
  void KeepStateAs(const std::string& section) const;
  void CopyFrom(KxTabView& other, KxTabViewCopyFlags flags);
  void CopySettingsFrom(KxTabView& other) { CopyFrom(other, copyFlags_); }
  KxTabViewCopyFlags& CopyFlags() { return copyFlags_; }

  // Listeners: WM_VIEW_NOTIFY (event, this item) to every one.
  int AddListener(platform::Window* window);
  int AddItemListener(KxTabItem* item);
  int NotifyListeners(int event);

  // Tables and state.
  int AddFontGroup(int firstFont, int secondFont, foundation::Language group);
  int AddFontColor(int fontGroup, int palette, foundation::Language group);
  int AddPalette(const KxPalette& palette);
  void SetPalette(int n, const KxPalette& palette);
  void ResetFontGroups(foundation::Language group);
  void SetFlag1(bool on);
  void SetCurParagMode(bool on);
  void SetAlignment(int n);
  void SetLanguage(foundation::Language language);
  bool SetDynamicLineSpace(int n);
  bool SelectFontGroup(int n, foundation::Language group);
  bool SetIndent(int n);
  bool SelectPalette(int n);
  bool SetHorzMargins(int right, int left);
  bool SetVertMargins(int top, int bottom);
  void EnableCaret(bool on);
  void EnableSelection(bool on);
  void SetMarkImage(KxImage* image);
  void SetBookmarkImage(KxImage* image);
  void SetAnnotMarkImage(KxImage* image);
  void SetSenseCursor(platform::HCURSOR cursor);
  // Settings a view takes at its next showing.
  void SetBackImage(KxImage* image, platform::POINT origin = {}) {
    backImage_ = image;
    backOrigin_ = origin;
  }
  void SetRowRegion(KxRgn* region) { rowRegion_ = region; }
  void SetSolidCurParag(bool on) { solidCurParag_ = on; }
  void SetColourBlocks(bool on) { colourBlocks_ = on; }
  void SetTransitionPaint(bool on) { transitionPaint_ = on; }
  void SetRestoreState(bool on) { restoreState_ = on; }
  void SetEnterClicksLink(bool on) { enterClicksLink_ = on; }
  void SetProgressItem(KxTabItem* item) { progressItem_ = item; }

  // Marks and highlights.
  bool RemoveHilit(std::int32_t id);
  void RemoveHilitsByColor(KxColor colour);
  void ReplaceHilitColor(KxColor from, KxColor to);
  bool RemoveBookmark(std::int32_t id);
  bool RemoveAnnotMark(std::int32_t id);
  void ClearMarks();
  void ClearBookmarks();
  void ClearAnnotMarks();
  void ClearHilits();
  bool HasMarks1();
  view::MarksFileResult LoadMarks(const char* path, int typeMask, bool append);
  // The marks file a save would write now, under `key` (the book whose
  // state the view holds): the window's marks while it has one.
  std::string MarksBytes(std::int16_t key, int typeMask) const;
  // False when the file could not be written (the old one stays).
  bool SaveMarks(const char* path, int typeMask, bool append);
  // These need the window; 0 without.
  std::int32_t AddMarkAtCaret();
  std::int32_t AddBookmarkAtCaret();
  std::int32_t AddAnnotMarkAtCaret();
  std::int32_t AddHilitFromSelection(KxColor colour);
  std::int32_t RemoveMarkAtCaret();
  std::int32_t GetMarkIdAtCaret(int type);
  std::int32_t GetMarkIdFromCaret(int type);
  bool GoToHilit(std::int32_t id);
  bool GoToBookmark(std::int32_t id);
  bool GoToAnnotMark(std::int32_t id);
  std::int32_t GoToNextMark();
  std::int32_t GoToPrevMark();

  // The reading place.
  bool GoTo(std::int32_t parag, std::int32_t line, bool force);
  bool GoToAnchor(std::int32_t parag, std::int32_t id, bool force, int linesAbove);
  bool GoToWord(std::int32_t parag, int word, bool force);
  // The word at the caret selected; windowless, nothing.
  bool SelectCaretWord();
  std::int32_t GetCaretParagNo();
  bool GetSelParagRange(std::int32_t& first, std::int32_t& last);
  bool HasSelection();
  bool IsValidRange(const KxVPos& from, const KxVPos& to);

  // Text. Without a window the item extracts from its own copy, one
  // paragraph per call after HasSelection or IsValidRange.
  int GetSelText(char* buffer, int size, bool keepDiacritics, bool byLines, bool keepCodes);
  int GetRangeText(char* buffer, int size, const KxVPos& from, const KxVPos& to, bool keepDiacritics, bool byLines,
                   bool keepCodes);
  int GetPlainText(std::int32_t parag, char* buffer, int size, const KxVPos& from, const KxVPos& to,
                   bool keepDiacritics, bool byLines, bool keepCodes);
  // 1 with the highlight's text; 0 with an empty buffer when there is no
  // such highlight or its range is not valid.
  int GetHilitText(std::int32_t id, char* buffer, int size, bool keepDiacritics, bool byLines);

  // Window only.
  void GetCaretPoint(platform::POINT& point, int& height);
  std::uint32_t GetFocusTime();
  std::int32_t GetSenseId();
  void ScrollLineDown();
  void ScrollLineUp();
  // The bottom of link `id` as last painted, in the text window's
  // coordinates; -1 when the window shows no such link.
  int LinkBottom(std::int32_t id);
  // Scrolls down by whole lines until what ends `bottom` pixels below the
  // text window's top shows (a window made shorter keeps its first line).
  void ScrollToShow(int bottom);
  void Reload();
  void ClearWindowFull();
  void Refresh(bool erase);
  void CopyInfoToView();

  // The source; the window's answer, else the bar's position.
  int SetSource(KxParagraph* source, bool goToTop, bool reset);
  int SetList(KxSuperList* list, bool goToTop, bool reset);
  KxParagraph* GetSource() const { return core_.GetSource(); }

  // What the window takes on attach and gives back on detach.
  KxView* View() const;
  view::ViewCore& Core() { return core_; }
  KxTabScrollBar* ScrollBarItem() const { return scrollBar_; }
  KxImage* GetBackImage() const { return backImage_; }
  platform::POINT GetBackOrigin() const { return backOrigin_; }
  KxRgn* GetRowRegion() const { return rowRegion_; }
  KxTabItem* GetProgressItem() const { return progressItem_; }
  KxSuperList* GetListModel() const { return listModel_; }
  bool IsCaretEnabled() const { return caretEnabled_; }
  bool IsSelectionEnabled() const { return selectionEnabled_; }
  bool EnterClicksLink() const { return enterClicksLink_; }
  bool RestoresState() const { return restoreState_; }
  bool SolidCurParag() const { return solidCurParag_; }
  bool ColourBlocks() const { return colourBlocks_; }
  bool TransitionPaint() const { return transitionPaint_; }
  int BorderStyle() const { return core_.GetBorderStyle(); }
  std::int16_t BookKey() const { return bookKey_; }
  std::int32_t FirstParag() const { return firstParag_; }
  std::int32_t FirstLine() const { return firstLine_; }
  std::int32_t PressedLinkId() const { return pressedLinkId_; }
  std::int32_t TextParag() const { return textParag_; }
  const KxViewCaret& Caret() const { return caret_; }
  const KxVPos& SelEnd() const { return selEnd_; }
  const KxVPos& SelAnchor() const { return selAnchor_; }
  // The window writes these back.
  void StoreFirstLine(std::int32_t parag, std::int32_t line) {
    firstParag_ = parag;
    firstLine_ = line;
  }
  void StorePressedLinkId(std::int32_t id) { pressedLinkId_ = id; }
  void StoreEnterClicksLink(bool on) { enterClicksLink_ = on; }
  void StoreCaret(const KxViewCaret& caret) { caret_ = caret; }
  void StoreSelection(const KxVPos& anchor, const KxVPos& end) {
    selAnchor_ = anchor;
    selEnd_ = end;
  }

 private:
  // Both constructors' common end.
  void Init();
  static void WritePlace(const std::string& section, std::int32_t parag, std::int32_t line, const KxVPos& anchor,
                         const KxVPos& end);
  void SetFirstLine(std::int32_t parag, std::int32_t line) { StoreFirstLine(parag, line); }
  void ResetSelection() {
    selAnchor_.Reset();
    selEnd_.Reset();
  }
  // A view rewound while hidden shows its first row when it comes back.
  void ResetCaret() { caret_.parag = caret_.line = caret_.charInLine = caret_.absChar = 0; }

  bool caretEnabled_ = true;
  bool selectionEnabled_ = true;
  bool enterClicksLink_ = true;
  bool restoreState_ = true;
  bool solidCurParag_ = false;
  bool colourBlocks_ = false;
  bool transitionPaint_ = false;
  toolkit::InformList listeners_;
  KxImage* backImage_ = nullptr;
  std::int32_t firstParag_ = 0;
  std::int32_t firstLine_ = 0;
  KxRgn* rowRegion_ = nullptr;
  view::ViewCore core_;  // source, tables, state, marks, mark images, cursors, border, id counters
  KxViewCaret caret_;
  KxVPos selEnd_;
  KxVPos selAnchor_;
  KxTabScrollBar* scrollBar_;
  platform::POINT backOrigin_;
  KxTabItem* progressItem_ = nullptr;
  KxSuperList* listModel_ = nullptr;
  std::unique_ptr<KxListParag> listSource_;
  std::int32_t pressedLinkId_ = 0;
  std::int16_t bookKey_ = 0;
  std::int32_t textParag_ = -1;
  KxTabViewCopyFlags copyFlags_;
};
