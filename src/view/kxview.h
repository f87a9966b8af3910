#pragma once
// The paragraph text view window: shows a paragraph source as formatted,
// scrolling, selectable text, and reports links, marks, caret moves and
// focus to its listeners with WM_VIEW_NOTIFY (viewevent.h).
//
// It lays out only the paragraphs that fill its text area (the layout
// engine of its core), paints them on an inner text window that owns the
// caret, and keeps a caret and a selection. A view is used standalone (its
// owner configures it; without a partner bar it makes its own plain bar at
// its first sizing) or pooled: the item bank makes views of type 16, and a
// view item (KxTabView) lends them its whole configuration on
// WM_ITEM_ATTACH and takes back what the user changed on WM_ITEM_DETACH.
//
// Coordinates: view coordinates are the window's client area; text
// coordinates are those of the inner text window, which sits inside the
// border below the top margin. Carets, sense rectangles and figures are in
// text coordinates.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kxfsm.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/informlist.h"
#include "view/couplets.h"
#include "view/kxcurstate.h"
#include "view/kxfigureinfo.h"
#include "view/kxhilit.h"
#include "view/kxstack.h"
#include "view/kxviewcaret.h"
#include "view/viewcore.h"
#include "view/viewhost.h"
#include "foundation/language.h"

class KxImage;
class KxRgn;
class KxScrollBar;
class KxSuperList;
class KxSuperScrollBar;
class KxTabItem;
class KxTabScrollBar;
class KxTabView;

class KxView : public platform::Window, public view::ViewCore, private view::ViewHost {
 public:
  // The timers of the view: drag scrolling, and one it stops with it.
  static constexpr std::uintptr_t kDragTimer = 441;
  static constexpr std::uintptr_t kSpareTimer = 444;
  // Control ids of the inner text window and of an own scroll bar.
  static constexpr int kTextWindowId = 101;
  static constexpr int kOwnBarId = 443;
  static constexpr int kOwnBarWidth = 16;

  // Directions of drag scrolling, by where the mouse left the text.
  enum AutoScroll : int { kScrollLeft = 0, kScrollDown = 1, kScrollUp = 2, kScrollNone = 3, kScrollRight = 4 };

  // The pool's view: no source, no bar, the program's font manager.
  KxView();
  // A null bar: the view makes its own at its first sizing. A null font
  // manager: the program's.
  KxView(KxParagraph* source, KxSuperScrollBar* scrollBar, KxFontManager* fontManager, int borderStyle);
  ~KxView() override;

  // A visible child with a tab stop; true when the window exists.
  bool Create(const platform::RECT& rect, platform::Window* parent, int id);

  // Configuration beyond the core's.
  void EnableCaret(bool on);
  void EnableSelection(bool on) { selectionEnabled_ = on; }
  void SetBackImage(KxImage* image, platform::POINT origin = {});
  void SetSolidCurParag(bool on) { solidCurParag_ = on; }
  void SetColourBlocks(bool on) { colourBlocks_ = on; }
  void SetRowRegion(KxRgn* region) { rowRegion_ = region; }
  void SetEnterClicksLink(bool on) { enterClicksLink_ = on; }
  // Copies the attached item's formatting tables (nothing without one).
  void CopyInfoFromItem();

  // Listeners of a free view: those whose mask shares a bit with an event
  // get it.
  bool AddListener(platform::Window* target, std::uint16_t mask);
  // Through the attached item to all its listeners, else to the view's own.
  void Notify(int event);

  // The partner bar: a scroll position is a paragraph number.
  int GetScrollPos() const;
  void SetScrollRange(int min, int max, bool resetPos);
  void SetScrollPos(int pos, bool redraw, bool notify);
  KxSuperScrollBar* GetScrollBar() const { return scrollBar_; }

  // Queries.
  std::int32_t GetCaretParagNo() const { return caret_.parag; }
  const KxViewCaret& GetCaret() const { return caret_; }
  // The paragraph and line in it of the first line shown; {0, 0} when
  // nothing is laid out.
  std::pair<std::int32_t, std::int32_t> FirstShown() const;
  const KxVPos& GetSelStart() const { return selStart_; }
  const KxVPos& GetSelEnd() const { return selEnd_; }
  std::uint32_t GetFocusTime() const { return focusTime_; }
  std::int32_t GetSenseId() const { return hitId_; }
  std::int32_t GetPressedLinkId() const { return pressedLinkId_; }
  // The top corner of the caret's line in view coordinates, and its height.
  void GetCaretPoint(platform::POINT& point, int& height) const;
  const std::vector<KxFigureInfo>& Figures() const { return figures_; }
  platform::Window* TextWindow() { return &textWnd_; }
  const platform::RECT& TextRect() const { return textRect_; }
  // Where text coordinates start in view coordinates.
  platform::POINT TextOrigin() const;
  KxTabView* AttachedItem() const;

  // The source grew or changed: the scroll range follows; a view that was
  // not full lays its text out again.
  void Reload();
  // Lays the whole source out at `width` and measures it; with exactly one
  // line `width` becomes that line's. True when it fits `maxHeight`.
  bool CalcTextExtent(int& width, int& height, int maxHeight);

  // Caret steps; each answers whether the whole view must be repainted.
  bool CaretLeft();
  bool CaretRight();
  bool CaretUp();
  bool CaretDown();
  bool CaretLineStart() { return PlaceCaret(kPlaceLineStart); }
  bool CaretLineEnd() { return PlaceCaret(kPlaceLineEnd); }
  bool CaretWordLeft();
  bool CaretWordRight();
  bool PageUp() { return PageStep(false); }
  bool PageDown() { return PageStep(true); }
  void ScrollLineUp();
  void ScrollLineDown();

  // Jumps; true on success.
  bool GoTo(std::int32_t parag, std::int32_t line, bool force);
  bool GoToPos(KxVPos pos, bool force);
  // Caret to an anchor of `parag`. The paragraph shows from its first line
  // when the anchor shows with it; else the anchor is brought into view
  // with `linesAbove` lines above it.
  bool GoToAnchor(std::int32_t parag, std::int32_t id, bool force, int linesAbove);
  bool GoToWord(std::int32_t parag, int word, bool force);
  // Selects the word at the caret (a linked passage's first word shown to
  // the reader); false when the caret stands on no word.
  bool SelectCaretWord();
  bool GoToHilit(std::int32_t id);
  bool GoToBookmark(std::int32_t id);
  bool GoToAnnotMark(std::int32_t id);
  // The id of the plain mark reached; 0 when there is none.
  std::int32_t GoToNextMark();
  std::int32_t GoToPrevMark();

  // Marks at the caret; each add answers the new id, 0 when nothing was
  // added (a mark of the same list stands there already, or no text).
  std::int32_t AddMark();
  std::int32_t AddBookmark();
  std::int32_t AddAnnotMark();
  std::int32_t AddHilit(KxColor colour);
  // The plain mark of the caret's word (at or after its start, not past its
  // end); its id, 0 when there is none.
  std::int32_t RemoveMarkAtCaret();
  // Of list 1 (plain marks), 2 (annotation anchors) or 16 (bookmarks):
  // exactly at the caret.
  std::int32_t GetMarkIdAtCaret(int type) const;
  // The first mark of such a list at or after the caret, however far on:
  // the mark a key at the caret opens.
  std::int32_t GetMarkIdFromCaret(int type) const;
  // Fills in the lines of loaded marks of the lists in `kinds`.
  void ResolveMarkLines(int kinds) override;

  // Selection and text. HasSelection and IsValidRange start a text loop at
  // the first paragraph; the Get...Text calls then give one paragraph per
  // call until they answer false.
  bool HasSelection();
  bool IsValidRange(const KxVPos& first, const KxVPos& second);
  bool GetSelParagRange(std::int32_t& first, std::int32_t& last) const;
  bool GetSelText(char* buffer, int size, bool keepDiacritics, bool byLines, bool keepCodes);
  bool GetRangeText(char* buffer, int size, const KxVPos& start, const KxVPos& end, bool keepDiacritics, bool byLines,
                    bool keepCodes);
  int GetPlainText(std::int32_t parag, char* buffer, int size, const KxVPos& start, const KxVPos& end,
                   bool keepDiacritics, bool keepCodes);
  bool GetHilitText(std::int32_t id, char* buffer, int size, bool keepDiacritics, bool byLines);
  // The whole selection, through the clipboard codes, as Unicode text.
  void CopyToClipboard();
  // The text a copy of the selection puts on the desktop's clipboard
  // (UTF-8); empty without a selection.
  std::string SelectionCopyText();
  std::int32_t GetTextParag() const { return textParag_; }

  // The core's host calls (view::ViewHost), public for the item's forwarders.
  void Refresh(bool erase) override;
  void Repaint() override;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  // Modes of PlaceCaret.
  enum PlaceMode : int {
    kPlaceLineEnd = 0,
    kPlaceLineStart = 1,
    kPlaceForward = 2,
    kPlaceBack = 3,
    kPlaceFirstVisible = 4,
    kPlaceNearestX = 5,
    kPlaceKeep = 6,
  };
  // List 1, 2 or 16; null for another type.
  const std::vector<KxVPosId>* MarkList(int type) const;
  // Kinds of FindCaretStop.
  enum CaretStop : int { kWordStart = 0, kWordEnd = 1, kLineStart = 2, kLineEnd = 3 };

  // The inner text window: it covers the text area, owns the caret and
  // paints the text; being disabled it leaves the mouse to the view.
  class TextPane : public platform::Window {
   public:
    explicit TextPane(KxView& view) : view_(view) {}
    platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

   private:
    KxView& view_;
  };

  // What one paint carries from cell to cell.
  struct Paint {
    platform::DC* dc = nullptr;
    int origin = 0;    // x of the line start edge
    int curY = 0;      // top of the line being drawn
    int paragTop = 0;  // top of the paragraph being drawn
    int drawX = 0;     // where the next glyph is drawn
    int drawY = 0;
    int runEndX = 0;       // far edge of the last drawn entry
    int rtlShift = 0;      // leftward shift of right-to-left lines by the row region
    int paintedChar = 32;  // the last base character, for its diacritics
    int paintedFont = 0;
    int linkStartX = 0;
    std::int32_t drawLinkId = 0;
    int colourMode = 0;  // 0 none, 1 text, 3 diacritic, 4 link, 6 selected
    view::Couplets couplets;
    bool poem = false;
    bool current = false;  // the caret's paragraph in current-paragraph mode
    std::int32_t parag = 0;
    std::int32_t lineStartChar = 0;
    const KxLineInfo* line = nullptr;
    // Entries of the line that text placed by a jump back would cover: not
    // drawn; the continuation mark stands where the first of a run was.
    std::vector<bool> covered;
    platform::HFONT selectedFont;
    KxStack<KxCurState> groups;
    KxCurState record;
    KxFSM reader;
    std::string text;
  };

  void Construct();
  // Host calls.
  void UpdateTextArea() override;
  void SourceChanged(bool goToTop, bool reset) override;

  // Window messages.
  platform::LRESULT OnCreate();
  void OnSize();
  bool OnEraseBkgnd(platform::DC* dc);
  void OnScrollNotify(int code, platform::LPARAM sender);
  void OnScroll(int code);
  void OnEditNotify(int event, platform::LPARAM sender);
  platform::LRESULT OnAttach(KxTabView* item);
  platform::LRESULT OnDetach(KxTabView* item);
  void OnSetFocus();
  void OnKillFocus();
  bool OnSetCursor();
  void OnTimer(std::uintptr_t id);
  void OnLButtonDown(platform::POINT p);
  void OnLButtonUp(platform::POINT p);
  void OnMouseMove(platform::POINT p);
  void OnRButtonDown(platform::POINT p);
  void OnMouseWheel(int delta);
  void OnKeyDown(int key);
  void OnSysKeyDown(int key);

  KxTabScrollBar* BarItem() const;
  // Text area.
  void PlaceTextWindow();
  void LayoutScrollBar();
  platform::POINT ToText(platform::POINT view) const;
  int TextHeight() const;

  // Layout.
  int ParagCount() const;
  void FillWindow(int direction, std::int32_t parag, std::int32_t line);
  const KxLineInfo& LineAt(int index) const;
  int CaretLineIndex() const;
  int LineStartChar(int index) const;

  // Caret.
  bool PlaceCaret(int mode, int x = 0);
  void UpdateCaret();
  void EnsureCaretLine();
  bool SetCaretFromPoint(int x, int y);
  void CaretToLineAt(int y);
  bool CaretAcross(bool forward);
  bool PageStep(bool down);
  bool CaretWordStep(bool forward, bool (KxView::*crossLine)());
  KxViewCaret FindCaretStop(int kind);
  void NotifyCaretMove(const KxViewCaret& old);
  int WordsBefore(const KxVPos& pos) const;
  // Line and character in line from the absolute character, laying the
  // paragraph out when it is not.
  void SetLineFromAbsolute(KxVPos& pos);
  void FillTextOffset(KxVPos& pos) const;
  bool GoToTarget(bool found, const KxViewCaret& old);
  void JumpedInView(const KxViewCaret& old);
  void JumpedAndScrolled(std::int32_t parag, std::int32_t line, int mode);
  std::int32_t AddAtCaret(int kind, bool (KxVDataManager::*add)(KxViewCaret, std::int32_t), std::int32_t& counter);

  // Selection.
  void ExtendSelection(const KxViewCaret& previous);
  void InvalidateSelection(bool whole);
  bool InSelection(const KxVPos& pos) const;
  foundation::Language ParagLanguage(std::int32_t parag) const;
  std::string ParagCopyText(std::int32_t parag);
  void OfferSelection();
  bool GetParagRangeText(std::int32_t parag, char* buffer, int size, const KxVPos& start, const KxVPos& end,
                         bool keepDiacritics, bool byLines);

  // Painting (text coordinates on the text window).
  void PaintText(platform::DC* dc, const platform::RECT& client);
  void PaintParagraph(Paint& p, const KxParagInfo& info);
  void DrawLine(Paint& p, KxVState& state, int index, bool visible);
  void DrawItem(Paint& p, KxVState& state, const KxFormatCode& code, int& e, bool visible);
  void CloseGroup(Paint& p, KxVState& state, bool visible);
  void AddLinkSense(Paint& p, bool rtl);
  void DrawCharCell(Paint& p, KxVState& state, int c, int& e, bool visible);
  bool CellOrigin(Paint& p, const KxVState& state, int k, int& x);
  void SelectColours(Paint& p, const KxVState& state, bool mark, bool selected);
  void FillCellBackground(Paint& p, const KxVState& state, int k, bool selected, const KxColor* hilit, int x);
  // A colour group (codes 230, 300) fills solid with colour blocks on.
  void FillBackground(platform::DC* dc, const platform::RECT& rect, bool current, const KxPalette& colours,
                      bool colourGroup);
  void DrawGlyph(Paint& p, const KxVState& state, int k, int c);
  // Text cut before a column a jump goes back to: three dots, then a gap.
  static constexpr int kCutMarkLength = 3;
  static constexpr int kCutGap = 3;
  static int CutMarkDot(const KxVState& state);
  static int CutMarkWidth(const KxVState& state);
  void MarkCoveredEntries(Paint& p, const KxVState& state);
  void DrawCutMark(Paint& p, const KxVState& state, int k);
  void DrawDiacritic(Paint& p, const KxVState& state, int c);
  void SelectFont(Paint& p, const KxFontRecord& font);
  void ComputeDrawY(Paint& p, const KxVState& state);
  void FontChanged(Paint& p, KxVState& state);
  // Mark images in the line band at x; x moves past the image.
  void DrawMarkImage(Paint& p, KxImage* image, int& x, bool rtl, int senseKind, std::int32_t id);
  void AddFigure(Paint& p, const KxVState& state, const KxFormatCode& code);
  void DrawFigures(platform::DC* dc);
  void DrawMargins(platform::DC* dc);
  bool HasColourState(const Paint& p) const;

  // The standalone configuration.
  bool mouseDown_ = false;
  bool caretEnabled_ = true;
  bool selectionEnabled_ = true;
  bool enterClicksLink_ = true;
  bool hasFocus_ = false;
  bool iconPressed_ = false;
  bool settingScrollPos_ = false;
  bool ownScrollBar_ = false;
  bool solidCurParag_ = false;
  bool fullRepaint_ = false;
  bool selectionActive_ = false;
  // The keys changed the selection and Shift is still down: it is offered
  // as the desktop's primary selection when Shift comes up.
  bool keysSelected_ = false;
  // The selection last offered, so that the same one is not made into
  // text again; forgotten when a new selection may begin (a press of the
  // button, the focus back from elsewhere, where another program may have
  // taken the desktop's selection).
  struct Offered {
    const void* source = nullptr;
    KxVPos start, end;
  } offered_;
  bool colourBlocks_ = false;
  bool transitionPaint_ = false;
  // The transition a paint is running: a paint that comes while it runs
  // (its loop dispatches messages) draws without one.
  bool transitionRunning_ = false;
  bool quiet_ = false;  // events wait: an attach tells its listeners once
  std::vector<KxFigureInfo> figures_;
  toolkit::InformList listeners_;
  KxColor scrollBarColour_;
  KxImage* backImage_ = nullptr;
  platform::POINT backOrigin_;
  int autoScrollDir_ = kScrollNone;
  platform::Window* progress_ = nullptr;
  KxRgn* rowRegion_ = nullptr;
  int hitKind_ = 4;
  std::int32_t hitId_ = 0;
  KxSuperList* listModel_ = nullptr;
  std::unique_ptr<KxScrollBar> ownBar_;
  KxSuperScrollBar* scrollBar_ = nullptr;
  platform::WeakRef<KxTabItem> item_;
  KxViewCaret caret_;
  KxViewCaret prevCaret_;
  KxVPos selEnd_;
  KxVPos selStart_;
  KxHilit pendingHilit_;
  platform::POINT mousePoint_;
  platform::RECT textRect_;
  TextPane textWnd_{*this};
  std::int32_t textParag_ = -1;
  std::uint32_t focusTime_ = 0;
  std::int32_t pressedLinkId_ = 0;
  int lastScrollCode_ = -1;
};
