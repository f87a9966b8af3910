#pragma once
// The toolkit's multi-column list over a sorted list of any length. The
// platform list underneath holds only the rows that fit (each entry's item
// data is its row number), so a move costs the same at row 10 and at row
// 100,000. The current row is the scroll bar's position: keys go to the
// bar, and the list follows the bar's notifications. Rows are split into
// up to nine columns at "\C"; in the formatted mode they carry the in-line
// codes of controls::ListRowReader (fonts, language, colours, pen position, hot
// spots). Filtering by a mask runs in slices on a 1 ms timer, so that keys
// and painting go on between them.
//
// Pooled (window type 8, made anew for every item) it takes everything
// from its KxTabListBox on WM_ITEM_ATTACH and gives back its rows on
// WM_ITEM_DETACH; direct lists (the drop-down, the chart table) are built
// with their source and an optional scroll bar.
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/listrowreader.h"
#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "foundation/kxsuperlist.h"
#include "platform/brush.h"
#include "platform/cursor.h"
#include "platform/listboxctl.h"
#include "toolkit/hovercursor.h"
#include "toolkit/informlist.h"
#include "toolkit/listcontrol.h"
#include "foundation/language.h"

class KxSuperScrollBar;
class KxTabListBox;
class KxTabScrollBar;
class KxProgress;

// A clickable rectangle of a drawn row and its id.
struct KxHotkeySense {
  platform::RECT rect{};
  std::uint32_t id = 0;
};

class KxListBox : public platform::ListBoxCtl, public toolkit::ListControl {
 public:
  static constexpr int kMaxColumns = 9;
  static constexpr std::uintptr_t kAutoScrollTimer = 5678;
  static constexpr std::uintptr_t kFilterTimer = 5679;
  // The longest a plain cell's text gets; longer texts are cut.
  static constexpr int kPlainCellLimit = 199;
  // Codes a formatted cell keeps open at once; further ones are not kept.
  static constexpr int kCodeStackLimit = 100;
  // How long one filtering slice runs by default, in milliseconds.
  static constexpr int kSliceMs = 20;

  // WM_LIST_NOTIFY events.
  enum Event : int {
    kDoubleClick = 1,
    kEnter = 2,
    kEscape = 4,
    kMoved = 8,
    kPressed = 16,
    kReleased = 32,
    kFilterDone = 64,
    kFilterStarted = 128,
    kFilterSlice = 256,
    kOverHotSpot = 512,
    kHotSpotUp = 1024,
    kHotSpotDown = 2048,
    kOffHotSpots = 4096,
  };
  // The kinds of Move.
  enum MoveKind : int { kNextRow = 0, kPreviousRow = 1, kPageDown = 2, kPageUp = 3, kGoTo = 4 };

  // A direct list. Without a scroll bar it makes its own plain one.
  KxListBox(KxSuperList* source, int fontNumber, KxSuperScrollBar* scrollBar, bool centred,
            foundation::Language language, int helpId, int secondFontNumber);
  // A pooled list, configured by its item.
  KxListBox();
  ~KxListBox() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);

  // 1, or 0 when nine columns exist. A negative font number means the
  // list's own (ownFont) or second (otherFont) font number.
  int AddColumn(int alignment, int width, int ownFont, foundation::Language language, const KxColor (&colors)[12],
                int otherFont);
  // The twelve colours of a plain column: its background and text, the
  // system's menu and highlight colours, and the last three, which a list
  // keeps black and a popup lighter.
  struct ColumnColours {
    KxColor colours[12];
  };
  static ColumnColours PlainColumnColours(KxColor background, KxColor text, KxColor ninth, KxColor tenth,
                                          KxColor eleventh);
  void SetColors(KxColor background, KxColor text);
  void SetBackImage(KxImage* image) { backImage_ = image; }
  void SetHoverSelect(bool on) { hoverSelect_ = on; }
  void SetHotSpotCursor(platform::HCURSOR cursor) { hotSpotCursor_ = cursor; }
  // How long a filtering slice may run on the window system's clock.
  void SetSliceTime(int ms) { sliceMs_ = ms; }

  // What the list item asks of its window.
  int AddColumn(const KxListColumn& column) override;
  // Formatted, diacritic placement, selection fill over the image, row
  // lines, column lines, hot spots, range marking.
  void SetOptions(int formatted, int diacritics, int fillOverImage, int rowLines, int columnLines, int hotSpots,
                  int rangeMarking) override;
  int GetCurRow() override;
  int GetTopRow() override;
  // 0 for a row outside the records.
  int SetCurRow(int row) override;
  std::string GetCurText() override;
  void SetSource(KxSuperList* source) override;
  void SetMask(std::string_view pattern) override;
  void ClearMask() override;

  int AddInform(platform::Window* window, std::uint16_t mask);
  void Inform(int event);

  // The list's steps: a move of a kind; the platform list filled from a
  // first row (0 when the row lies outside the records); the scroll
  // position set without the list following it; range dragging's timer.
  int Move(int kind, int row);
  int LoadRows(int first);
  void SetScrollPos(int row);
  void StartAutoScroll();
  void StopAutoScroll();

  // State, for owners and tests.
  int TopRow() const { return topRow_; }
  int VisibleRows() const { return visibleRows_; }
  int RecordCount() const { return recordCount_; }
  int RowHeight() const { return rowHeight_; }
  int TextHeight() const { return textHeight_; }
  int RangeAnchor() const { return rangeAnchor_; }
  int RangeEnd() const { return rangeEnd_; }
  bool IsMarked(int row) const;
  std::uint32_t HotSpotId() const { return hotSpotId_; }
  const std::vector<KxHotkeySense>& HotSpots() const { return hotSpots_; }
  int ColumnCount() const { return columnCount_; }
  int ColumnAlignment(int column) const { return columns_[static_cast<std::size_t>(column)].alignment; }
  int ColumnWidth(int column) const { return columns_[static_cast<std::size_t>(column)].width; }
  int MeasuredWidth(int column) const { return columns_[static_cast<std::size_t>(column)].measured; }
  const KxFontRecord& ColumnFont(int column) const {
    const Column& c = columns_[static_cast<std::size_t>(column)];
    return c.FontOf(c.language);
  }
  bool IsFiltering() const { return filtering_; }
  // The slices the last filter took so far, the one setting the mask runs
  // among them.
  int FilterSlices() const { return filterSlices_; }
  KxSuperList* Source() const { return source_; }
  KxSuperScrollBar* ScrollBar() const { return scrollBar_; }
  bool IsPooled() const { return pooled_; }
  KxTabListBox* Item() const;

  // A plain cell's text as drawn `width` pixels wide in a font: at most
  // 199 bytes, and when wider than the cell (and marks are not placed
  // glyph by glyph) cut with the language's ellipsis. Its width in
  // `drawnWidth`; `fullWidth` the width before the cut.
  std::string FitPlainCell(std::string text, const KxFontRecord& font, foundation::Language language, int width,
                           int& fullWidth, int& drawnWidth) const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 protected:
  void DrawItem(const platform::DRAWITEMSTRUCT& item) override;
  void MeasureItem(platform::MEASUREITEMSTRUCT& item) override;
  void Notify(int code) override;

 private:
  struct Column {
    std::array<KxColor, 12> colors{};
    KxFontRecord rtlFont;      // Persian and Arabic
    KxFontRecord englishFont;  // English
    int alignment = 0;         // 0 centred, 1 left, 2 right
    int measured = 0;          // width of the cell's text last measured
    int width = 0;
    foundation::Language language = foundation::Language::Persian;  // English, else right to left

    const KxFontRecord& FontOf(foundation::Language lang) const {
      return lang == foundation::Language::English ? englishFont : rtlFont;
    }
  };
  // What one DrawItem call works with.
  struct Cell {
    platform::DC* dc = nullptr;
    platform::RECT rect{};
    int column = 0;
    foundation::Language language = foundation::Language::Persian;
    const KxFontRecord* font = nullptr;
    KxFontRecord borrowed;  // a \T font
    int penX = 0;
    int penY = 0;
    int startX = 0;
    int ellipsisWidth = 0;
    KxColor background, text, mark;
    std::uint8_t previousBase = ' ';
  };
  struct OpenCode {
    char code;
    platform::RECT spot;
    std::uint32_t id;
  };

  void Init();
  int OnCreate();
  void AddDefaultColumn();
  bool LoadFontRecord(int number, foundation::Language language, KxFontRecord& record) const;
  void OnAttach(KxTabListBox* item);
  void OnDetach();
  void OnSize();
  int Count() const;
  int Entry() const;
  int RowAt(int y) const;
  void ResetRange();
  void OnScrollNotify(int code, platform::LPARAM sender);
  // Following an edit's text (kxlistboxfollow.cpp).
  void OnEditNotify(int event, platform::LPARAM sender);
  void OnKeyDown(int key, int repeat, int flags);
  void KeyToBar(int key, int repeat, int flags);
  void OnButtonDown(platform::POINT p);
  void OnButtonUp(platform::POINT p);
  void OnMouseMove(platform::POINT p, platform::WPARAM keys);
  void OnWheel(int delta);
  foundation::TimeUp SliceTest() const;
  // Posts the filter's next slice, to come as soon as the input and paints
  // waiting before it are done; the tick that only ends a filter whose work
  // is done comes ahead of the paints. A new chain of slices (a mask set,
  // an attach) leaves the messages of the chain before it unheeded, so that
  // one chain runs at a time.
  void PostFilterSlice(bool newChain);
  void OnFilterTick(platform::LPARAM chain);
  KxProgress* Progress() const;
  void FillMissingRows();
  int HotSpotAt(platform::POINT p, std::uint32_t& id) const;

  // Drawing.
  void MeasureFormatted(std::string_view row);
  // `letters` flags the text's Latin letters that its glyphs cannot tell.
  void DrawPlainCell(Cell& cell, std::string text, bool transparent, std::vector<bool> letters = {});
  // A right-to-left plain cell with Latin runs, drawn in the English face;
  // false, nothing drawn, when the cell has none.
  bool DrawLatinCell(Cell& cell, std::string text, std::vector<bool> letters, bool transparent);
  void DrawFormattedCell(Cell& cell, controls::ListRowReader& reader, bool transparent);
  void DrawGlyph(Cell& cell, std::uint8_t glyph);
  void DrawFocusFrame(platform::DC* dc, const platform::RECT& r) const;
  void FillBelowRows(platform::DC* dc, int fromY);
  int Advance(const KxFontRecord& font, foundation::Language language, std::uint8_t glyph) const;
  int TextWidth(const KxFontRecord& font, foundation::Language language, std::string_view text) const;
  static std::string Ellipsis(foundation::Language language);

  // Options.
  bool hoverSelect_ = false;
  bool formatted_ = false;
  bool diacritics_ = false;
  bool fillOverImage_ = false;
  bool rowLines_ = false;
  bool columnLines_ = false;
  bool hotSpotsOn_ = false;
  bool rangeMarking_ = false;
  bool centred_ = false;

  bool columnsDefined_ = false;
  bool pooled_ = false;
  bool ownsScrollBar_ = false;
  toolkit::InformList listeners_;
  std::vector<KxHotkeySense> hotSpots_;
  std::uint32_t hotSpotId_ = 0;
  platform::Brush brush_;
  KxColor background_;
  KxColor text_;
  std::array<Column, 10> columns_{};
  int columnCount_ = 0;
  KxFontRecord font_;
  int fontNumber_ = 0;
  int secondFontNumber_ = 0;
  foundation::Language language_ = foundation::Language::Persian;
  KxImage* backImage_ = nullptr;
  KxSuperList* source_ = nullptr;
  KxSuperScrollBar* scrollBar_ = nullptr;
  platform::WeakRef<KxTabItem> item_;
  int recordCount_ = 0;
  int topRow_ = INT_MAX;
  int visibleRows_ = 0;
  int rowHeight_ = -1;
  int textHeight_ = -1;
  int largestAscent_ = 0;
  int helpId_ = 0;
  KxFontRecord latinFace_;  // for Latin runs, fitting latinFaceFor_'s height
  int latinFaceFor_ = -1;

  // Selection and input.
  int rangeAnchor_ = -1;
  int rangeEnd_ = -1;
  bool extendUp_ = false;
  bool extendDown_ = false;
  bool buttonDown_ = false;
  bool doubleClickPending_ = false;
  bool hasFocus_ = false;
  bool positionLock_ = false;
  bool informing_ = false;
  bool autoScrolling_ = false;
  bool filtering_ = false;
  int filterSlices_ = 0;
  platform::LPARAM filterChain_ = 0;  // the chain of slices that runs
  int sliceMs_ = kSliceMs;
  toolkit::HoverCursor cursor_;
  platform::HCURSOR hotSpotCursor_ = 0;
};
