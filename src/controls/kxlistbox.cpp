/*
 * Drives a list whose current row lives in a scroll bar. Keys, wheel steps and auto-scroll ticks
 * end up at that bar, and the bar's notifications come back through WindowProc to OnScrollNotify,
 * which turns them into Move calls. A direct list gets its source and bar in the constructor and
 * finishes in OnCreate; a pooled one stays idle until OnAttach copies its item's settings, and
 * OnDetach hands the rows back. Mouse and Shift handling share the range ends and the two extend
 * flags, which also steer the timer. A topRow_ of INT_MAX means that no page is loaded. Listeners
 * are told through Inform and may destroy the list, so callers check a WindowRef before going on.
 */
#include "controls/kxlistbox.h"
#include "controls/nextcontrol.h"

#include <algorithm>

#include "foundation/kxfontmanager.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "platform/sysmetrics.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxprogress.h"
#include "toolkit/kxscrollbar.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabprogress.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

// Init has to run first because it only sets default colours, while the count read next decides
// the bar's range. A bar passed in gets the range 0 to count - 1, or 0 to 0 for an empty or null
// source. Without one the list makes its own and notes that it owns it; that bar gets its window
// later, in OnCreate.
KxListBox::KxListBox(KxSuperList* source, int fontNumber, KxSuperScrollBar* scrollBar, bool centred,
                     foundation::Language language, int helpId, int secondFontNumber)
    : centred_(centred),
      fontNumber_(fontNumber),
      secondFontNumber_(secondFontNumber),
      language_(language),
      source_(source),
      scrollBar_(scrollBar),
      helpId_(helpId) {
  Init();
  recordCount_ = source_ ? source_->GetCount() : 0;
  if (scrollBar_) {
    scrollBar_->SetRange(0, std::max(recordCount_ - 1, 0), true);
  } else {
    scrollBar_ = new KxScrollBar(0, recordCount_ - 1, 10);
    ownsScrollBar_ = true;
  }
}

// With pooled_ set, OnCreate and OnSize do nothing until OnAttach supplies an item.
KxListBox::KxListBox() : pooled_(true) { Init(); }

void KxListBox::Init() {
  background_ = KxColor(GetSysColor(COLOR_WINDOW));
  text_ = KxColor(GetSysColor(COLOR_WINDOWTEXT));
  brush_ = Brush::Solid(background_);
}

// Only a bar made by the constructor is destroyed here, its window before the object. A bar passed
// in stays with its owner.
KxListBox::~KxListBox() {
  if (ownsScrollBar_) {
    if (auto* bar = dynamic_cast<Window*>(scrollBar_)) bar->DestroyWindow();
    delete scrollBar_;
  }
}

// LBS_OWNERDRAWVARIABLE makes the platform ask MeasureItem and DrawItem for the rows, and
// LBS_NOTIFY is what brings the double click to Notify. Dropping either style cuts off that path.
bool KxListBox::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return CreateControl(style | WS_TABSTOP | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, rect, parent, id);
}

KxTabListBox* KxListBox::Item() const { return static_cast<KxTabListBox*>(item_.Get()); }

int KxListBox::Count() const { return GetCount(); }

// The current platform entry; the first when none is current.
int KxListBox::Entry() const { return std::max(0, GetCurSel()); }

// Maps a client y to a record number, or -1 when no page is loaded or rows have no height. Points
// outside the page are pulled to its nearest row: with top row 100, height 20 and 5 visible rows,
// y 130 gives 6, clamped to 4, so row 104; a negative y gives row 100.
int KxListBox::RowAt(int y) const {
  if (topRow_ == INT_MAX || rowHeight_ <= 0) return -1;
  return topRow_ + std::clamp(y / rowHeight_, 0, std::max(0, visibleRows_ - 1));
}

// The record is reset before anything can fail, so a missing manager or a negative number leaves a
// default record and not the previous font. Any language other than English is looked up as
// Persian.
bool KxListBox::LoadFontRecord(int number, foundation::Language language, KxFontRecord& record) const {
  record = KxFontRecord{};
  KxFontManager* fonts = toolkit::Services::Get().fonts;
  if (!fonts || number < 0) return false;
  // Locked: the list draws with the record's widths for as long as it lives.
  return fonts->GetFont(
      number, record, foundation::FontLock::Yes,
      language == foundation::Language::English ? foundation::Language::English : foundation::Language::Persian);
}

// Loads a font for both scripts, so a column can draw text of the other language too: ownFont
// fills the slot of the column's language and otherFont the opposite one. The text height grows to
// the tallest own font, and the ascent is taken from that same record so the two stay matched.
// Fonts of the other script do not count towards the height.
int KxListBox::AddColumn(int alignment, int width, int ownFont, foundation::Language language,
                         const KxColor (&colors)[12], int otherFont) {
  columnsDefined_ = true;
  if (columnCount_ >= kMaxColumns) return 0;
  Column& c = columns_[static_cast<std::size_t>(columnCount_)];
  c = Column{};
  c.alignment = alignment;
  c.width = width;
  c.language = language;
  for (std::size_t i = 0; i < 12; ++i) c.colors[i] = colors[i];
  const int own = ownFont < 0 ? fontNumber_ : ownFont;
  const int other = otherFont < 0 ? secondFontNumber_ : otherFont;
  const bool english = language == foundation::Language::English;
  LoadFontRecord(own, english ? foundation::Language::English : foundation::Language::Persian,
                 english ? c.englishFont : c.rtlFont);
  LoadFontRecord(other, english ? foundation::Language::Persian : foundation::Language::English,
                 english ? c.rtlFont : c.englishFont);
  const KxFontRecord& ownRecord = c.FontOf(language);
  if (ownRecord.height > textHeight_) {
    textHeight_ = ownRecord.height;
    largestAscent_ = ownRecord.ascent;
  }
  ++columnCount_;
  return 1;
}

// Picks which of the item's two fonts is the column's own from its language; a stored value that
// is no language counts as Persian. It then goes through the other AddColumn, so the column limit
// holds here as well.
int KxListBox::AddColumn(const KxListColumn& column) {
  // The item keeps alignment as the column's type and the language beside it.
  KxColor colors[12];
  for (std::size_t i = 0; i < 12; ++i) colors[i] = column.palette.colors[i];
  const foundation::Language language =
      foundation::LanguageFromStored(column.alignment).value_or(foundation::Language::Persian);
  const bool english = language == foundation::Language::English;
  const int own = (english ? column.englishFont : column.persianFont).number;
  const int other = (english ? column.persianFont : column.englishFont).number;
  const int added = AddColumn(column.type, column.width, own, language, colors, other);
  if (added && IsAlive()) Invalidate(true);
  return added;
}

KxListBox::ColumnColours KxListBox::PlainColumnColours(KxColor background, KxColor text, KxColor ninth, KxColor tenth,
                                                       KxColor eleventh) {
  return {{background, text, foundation::kRed, KxColor(GetSysColor(COLOR_MENU)), KxColor(GetSysColor(COLOR_BTNTEXT)),
           foundation::kYellow, KxColor(GetSysColor(COLOR_HIGHLIGHT)), KxColor(GetSysColor(COLOR_HIGHLIGHTTEXT)),
           foundation::kYellow, ninth, tenth, eleventh}};
}

// Gives a direct list without columns a single one as wide as the client area, left aligned for
// English and right aligned otherwise. It needs the window and a loaded font_, whose height and
// ascent replace the ones AddColumn worked out.
void KxListBox::AddDefaultColumn() {
  const ColumnColours colors =
      PlainColumnColours(background_, text_, foundation::kBlack, foundation::kBlack, foundation::kBlack);
  AddColumn(language_ == foundation::Language::English ? 1 : 2, GetClientRect().Width(), fontNumber_, language_,
            colors.colours, secondFontNumber_);
  textHeight_ = font_.height;
  largestAscent_ = font_.ascent;
}

void KxListBox::SetColors(KxColor background, KxColor text) {
  background_ = background;
  text_ = text;
  brush_ = Brush::Solid(background_);
}

void KxListBox::SetOptions(int formatted, int diacritics, int fillOverImage, int rowLines, int columnLines,
                           int hotSpots, int rangeMarking) {
  formatted_ = formatted != 0;
  diacritics_ = diacritics != 0;
  fillOverImage_ = fillOverImage != 0;
  rowLines_ = rowLines != 0;
  columnLines_ = columnLines != 0;
  hotSpotsOn_ = hotSpots != 0;
  rangeMarking_ = rangeMarking != 0;
  if (IsAlive()) Invalidate(true);
}

// The order matters: font_ is loaded before AddDefaultColumn reads it, and the columns settle
// textHeight_ before a row height still at -1 takes it over. The own bar starts at a placeholder
// position and is put beside the list by OnSize.
int KxListBox::OnCreate() {
  if (pooled_) return 0;
  if (ownsScrollBar_) scrollBar_->Create(SBS_VERT, {-20, -20, 10, 10}, GetParent(), 5000);
  scrollBar_->AddPartner(this);
  LoadFontRecord(fontNumber_, language_, font_);
  if (!columnsDefined_) AddDefaultColumn();
  if (rowHeight_ < 0) rowHeight_ = textHeight_;
  return 0;
}

// A row height not yet set is -1, which must not reach the platform's unsigned field.
void KxListBox::MeasureItem(MEASUREITEMSTRUCT& item) { item.itemHeight = std::max(0, rowHeight_); }

void KxListBox::Notify(int code) {
  // Only noted here; OnButtonUp reports it when the button is released.
  if (code == LBN_DBLCLK) doubleClickPending_ = true;
}

int KxListBox::AddInform(Window* window, std::uint16_t mask) {
  listeners_.AddWindow(window, mask);
  return 1;
}

// Sends an event to the item's listeners when there is an item, otherwise to the list's own.
// Events raised while one is being delivered are dropped, so a listener that moves the list does
// not start a loop. The flag is reset only if the list outlived the call.
void KxListBox::Inform(int event) {
  if (informing_) return;
  informing_ = true;
  const WindowRef self(this);
  if (KxTabListBox* item = Item())
    item->NotifyListeners(event);
  else
    listeners_.Notify(WM_LIST_NOTIFY, event, reinterpret_cast<LPARAM>(this), toolkit::InformList::Select::MaskMatches);
  if (self.Get()) informing_ = false;
}

KxProgress* KxListBox::Progress() const {
  KxTabListBox* item = Item();
  KxTabProgress* progress = item ? item->Progress() : nullptr;
  return progress ? dynamic_cast<KxProgress*>(progress->GetWindow()) : nullptr;
}

// Rebuilds all item-dependent state, since nothing of a previous configuration may remain. The
// columns are added from zero with textHeight_ at -1, so the tallest font can serve as row height
// when the item gives a negative one. Only after that do the item's own metrics replace
// textHeight_ and largestAscent_.
void KxListBox::OnAttach(KxTabListBox* item) {
  item_ = WeakRef<KxTabItem>(item);
  topRow_ = INT_MAX;
  source_ = item->Source();
  recordCount_ = source_ ? source_->GetCount() : 0;
  centred_ = item->ConstructorValue() != 0;
  hoverSelect_ = false;
  SetOptions(item->Option(1), item->Option(2), item->Option(3), item->Option(4), item->Option(5), item->Option(6),
             item->Option(7));
  language_ = item->Language();
  fontNumber_ = item->FontNumber();
  secondFontNumber_ = item->SecondFontNumber();
  LoadFontRecord(fontNumber_, language_, font_);
  columnCount_ = 0;
  columnsDefined_ = true;
  textHeight_ = -1;
  for (int i = 0; i < item->ColumnCount(); ++i) AddColumn(item->Column(i));
  rowHeight_ = item->RowHeight() >= 0 ? item->RowHeight() : textHeight_;
  largestAscent_ = item->SecondMetric();
  textHeight_ = item->FontHeight();
  SetColors(item->Background(), item->TextColor());
  buttonDown_ = extendUp_ = extendDown_ = false;
  StopAutoScroll();
  const WindowRef self(this);
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  if (!self.Get()) return;
  // Called directly because the platform sends no WM_SIZE when the move leaves the size unchanged,
  // and the visible rows depend on the new row height as well.
  OnSize();
  if (KxTabScrollBar* bar = item->ScrollBar()) {
    bar->SetRange(0, std::max(recordCount_ - 1, 0), false);
    bar->SetPos(item->StoredCurrentRow(), true);
  }
  // Filtering the page left half done goes on where it stopped.
  if (self.Get() && source_ && !source_->IsReady()) {
    filtering_ = true;
    PostFilterSlice(true);
  }
}

int KxListBox::GetTopRow() { return topRow_ == INT_MAX ? GetCurRow() : topRow_; }

void KxListBox::OnDetach() {
  // The rows must be read while item_ is still set, because GetCurRow takes the position from the
  // item's bar.
  if (KxTabListBox* item = Item()) item->StoreRows(GetTopRow(), GetCurRow());
  item_ = {};
  filtering_ = false;
  StopAutoScroll();
  if (hotSpotsOn_) hotSpots_.clear();
}

// Counts whole rows only: a height of 110 with rows of 20 gives 5, and the own bar is then made
// 100 high to end with the last whole row. The page is marked as not loaded before the current row
// is set again, since it was filled for the old size.
void KxListBox::OnSize() {
  if (pooled_ && !Item()) return;
  visibleRows_ = rowHeight_ > 0 ? GetClientRect().Height() / rowHeight_ : 0;
  topRow_ = INT_MAX;
  if (KxTabListBox* item = Item()) {
    if (KxTabScrollBar* bar = item->ScrollBar()) bar->SetPageSize(visibleRows_);
  } else if (scrollBar_) {
    scrollBar_->SetPageSize(visibleRows_);
    if (ownsScrollBar_) {
      const RECT r = GetRectInParent();
      scrollBar_->Move(r.right, r.top, 18, visibleRows_ * rowHeight_, true);
    }
  }
  SetCurRow(GetCurRow());
}

int KxListBox::GetCurRow() {
  if (KxTabListBox* item = Item()) return item->ScrollBar() ? item->ScrollBar()->GetPos() : 0;
  return scrollBar_ ? scrollBar_->GetPos() : 0;
}

// Rows outside the records are refused with 0 and change nothing. An empty list lets row 0
// through, so that SetSource and ClearMask can still reset the bar and the page when there is
// nothing to show.
int KxListBox::SetCurRow(int row) {
  if (row < 0 || (row >= recordCount_ && recordCount_ != 0)) return 0;
  SetScrollPos(row);
  Move(kGoTo, row);
  return 1;
}

// The platform list's entry is an index into the loaded page, so the record is the sum of both:
// top row 100 and entry 3 read record 103. Empty without a page, a source or entries.
std::string KxListBox::GetCurText() {
  if (topRow_ == INT_MAX || !source_ || Count() == 0) return {};
  return std::string(source_->GetKey(topRow_ + Entry(), 1000));
}

void KxListBox::ResetRange() {
  KxTabListBox* item = Item();
  if (KxTabScrollBar* bar = item ? item->ScrollBar() : nullptr)
    bar->SetRange(0, std::max(recordCount_ - 1, 0), true);
  else if (!item && scrollBar_)
    scrollBar_->SetRange(0, std::max(recordCount_ - 1, 0), true);
}

// Drag state and the timer are dropped first because they refer to rows of the old source. The
// bar's range must match the new count before row 0 is set. The source is only pointed to; this
// class does not delete it.
void KxListBox::SetSource(KxSuperList* source) {
  source_ = source;
  buttonDown_ = extendUp_ = extendDown_ = positionLock_ = false;
  StopAutoScroll();
  topRow_ = INT_MAX;
  recordCount_ = source_ ? source_->GetCount() : 0;
  if (hotSpotsOn_) hotSpots_.clear();
  ResetRange();
  SetCurRow(0);
}

// The source's mask goes before the count is read, so that the range covers the unfiltered records
// again.
void KxListBox::ClearMask() {
  filtering_ = false;
  if (source_) source_->ClearMask();
  topRow_ = INT_MAX;
  recordCount_ = source_ ? source_->GetCount() : 0;
  ResetRange();
  SetCurRow(0);
  Invalidate(true);
}

// The range may run either way: anchor 7 and end 4 mark rows 4 to 7, both included. Equal ends
// mark nothing, so a plain click on one row is no range.
bool KxListBox::IsMarked(int row) const {
  if (!rangeMarking_ || rangeAnchor_ == rangeEnd_) return false;
  return row >= std::min(rangeAnchor_, rangeEnd_) && row <= std::max(rangeAnchor_, rangeEnd_);
}

// The first rectangle holding the point wins when several overlap. On a miss id keeps its old
// value.
int KxListBox::HotSpotAt(POINT p, std::uint32_t& id) const {
  for (const KxHotkeySense& s : hotSpots_)
    if (s.rect.Contains(p)) {
      id = s.id;
      return 1;
    }
  return 0;
}

void KxListBox::OnButtonDown(POINT p) {
  const WindowRef self(this);
  if (hotSpotsOn_ && HotSpotAt(p, hotSpotId_)) {
    Inform(kHotSpotDown);
    if (!self.Get()) return;
  }
  rangeEnd_ = -1;
  rangeAnchor_ = RowAt(p.y);
  buttonDown_ = true;
  Inform(kPressed);
}

void KxListBox::OnButtonUp(POINT p) {
  const WindowRef self(this);
  if (doubleClickPending_) {
    doubleClickPending_ = false;
    Inform(kDoubleClick);
    return;
  }
  // After a drag past an edge the range already ends where auto-scroll brought it, and a release
  // without a press here belongs to no drag. In both cases the row under the pointer is not taken.
  if (extendUp_ || extendDown_ || !buttonDown_) {
    extendUp_ = extendDown_ = false;
  } else if (const int row = RowAt(p.y); row >= 0) {
    rangeEnd_ = row;
    SetScrollPos(row);
    Inform(kMoved);
    if (!self.Get()) return;
  }
  Invalidate(false);
  if (hotSpotsOn_) {
    HotSpotAt(p, hotSpotId_);
    Inform(kHotSpotUp);
    if (!self.Get()) return;
  }
  buttonDown_ = false;
  StopAutoScroll();
  Inform(kReleased);
}

// Without the button down this tracks hot spots and hover selection; with it down it extends the
// range. Leaving the client area at the top or bottom starts the timer once, and the extend flags
// keep further moves on that side from starting it again.
void KxListBox::OnMouseMove(POINT p, WPARAM) {
  const WindowRef self(this);
  const RECT client = GetClientRect();
  if (hotSpotsOn_ && !buttonDown_) {
    if (HotSpotAt(p, hotSpotId_)) {
      cursor_.Hold(hotSpotCursor_);
      Inform(kOverHotSpot);
    } else {
      cursor_.Clear();
      Inform(kOffHotSpots);
    }
    if (!self.Get()) return;
  }
  if (buttonDown_) {
    if (topRow_ == INT_MAX) return;
    if (p.y < 0) {
      if (!extendUp_) {
        SetScrollPos(topRow_);
        StartAutoScroll();
        extendUp_ = true;
        extendDown_ = false;
      }
    } else if (p.y >= client.bottom) {
      if (!extendDown_) {
        // Puts the bar on the last visible row so that the next tick's VK_DOWN leaves the page at
        // once: with top row 100 and 5 visible rows the bar stands at 104 and steps to 105.
        SetScrollPos(topRow_ + visibleRows_ - 1);
        StartAutoScroll();
        extendDown_ = true;
        extendUp_ = false;
      }
    } else {
      extendUp_ = extendDown_ = false;
      rangeEnd_ = RowAt(p.y);
      // Compared before SetScrollPos changes the bar, as GetCurRow reads that same position; the
      // other way round a change would never be seen.
      if (GetCurRow() != rangeEnd_) Invalidate(false);
      SetScrollPos(rangeEnd_);
      StopAutoScroll();
    }
    return;
  }
  if (hoverSelect_ && topRow_ != INT_MAX && rowHeight_ > 0) {
    const int entry = p.y / rowHeight_;
    if (entry >= 0 && entry < Count() && entry != GetCurSel()) {
      SetCurSel(entry);
      SetScrollPos(topRow_ + entry);
      Inform(kMoved);
    }
  }
}

// One row per full notch, downwards for a negative delta: -240 makes two steps down, and a delta
// below one notch makes none. At either end SetCurRow refuses the step. The list is checked before
// each step because a move may reach listeners.
void KxListBox::OnWheel(int delta) {
  const int notches = std::abs(delta / WHEEL_DELTA);
  const WindowRef self(this);
  for (int i = 0; i < notches && self.Get(); ++i) SetCurRow(GetCurRow() + (delta < 0 ? 1 : -1));
}

void KxListBox::KeyToBar(int key, int repeat, int flags) {
  if (KxTabListBox* item = Item()) {
    if (KxTabScrollBar* bar = item->ScrollBar()) bar->HandleKey(key, repeat, flags);
  } else if (scrollBar_) {
    scrollBar_->HandleKey(key, repeat, flags);
  }
}

// Tab, Enter and Escape are handled here and do not reach the bar; other keys go on to it. With
// Shift the anchor is set only when no extension is under way, so from row 10 three Shift+Down
// presses keep anchor 10 while OnScrollNotify moves the end to 13. Moving without Shift clears the
// flags, and the end stops following.
void KxListBox::OnKeyDown(int key, int repeat, int flags) {
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (key) {
    case VK_TAB:
      controls::TabToNextControl(this);
      return;
    case VK_RETURN:
      Inform(kEnter);
      return;
    case VK_ESCAPE:
      Inform(kEscape);
      return;
    case VK_PRIOR:
    case VK_HOME:
    case VK_UP:
    case VK_NEXT:
    case VK_END:
    case VK_DOWN: {
      const bool up = key == VK_PRIOR || key == VK_HOME || key == VK_UP;
      if (shift) {
        if (!extendUp_ && !extendDown_) rangeAnchor_ = GetCurRow();
        extendUp_ = up;
        extendDown_ = !up;
        Invalidate(false);
      } else {
        extendUp_ = extendDown_ = false;
      }
      break;
    }
    default:
      break;
  }
  KeyToBar(key, repeat, flags);
}

// The sender's type depends on pooled_, so the cast must match the kind of bar that notifies. The
// range end is updated before the lock is tested: a locked position still extends a range but
// neither moves the list nor takes the focus.
void KxListBox::OnScrollNotify(int code, LPARAM sender) {
  int position = 0;
  if (pooled_)
    position = sender ? reinterpret_cast<KxTabScrollBar*>(sender)->GetPos() : GetCurRow();
  else
    position = sender ? reinterpret_cast<KxSuperScrollBar*>(sender)->GetPos() : GetCurRow();
  if (extendUp_ || extendDown_) rangeEnd_ = position;
  if (positionLock_) return;
  const WindowRef self(this);
  // Taking the focus runs WM_SETFOCUS, which informs listeners, hence the check after it.
  if (code != SB_THUMBPOSITION && GetFocus() != this) {
    SetFocus();
    if (!self.Get()) return;
  }
  switch (code) {
    case SB_LINEUP:
      Move(kPreviousRow, 0);
      break;
    case SB_LINEDOWN:
      Move(kNextRow, 0);
      break;
    case SB_PAGEUP:
      Move(kPageUp, 0);
      break;
    case SB_PAGEDOWN:
      Move(kPageDown, 0);
      break;
    case SB_THUMBPOSITION:
      Move(kGoTo, position);
      break;
    case SB_TOP:
      Move(kGoTo, 0);
      break;
    case SB_BOTTOM:
      Move(kGoTo, std::max(recordCount_ - 1, 0));
      break;
    case SB_THUMBTRACK:
    case SB_ENDSCROLL:
      if (!pooled_ && scrollBar_ && scrollBar_->IsAtMax(position))
        SetCurRow(recordCount_ - 1);
      else
        Move(kGoTo, position);
      break;
    default:
      break;
  }
}

bool KxListBox::PreTranslateMessage(MSG& msg) {
  // F1 shows the help topic the list was made with, before any window
  // around it takes the key for its own help; a topic the help does not
  // hold leaves the key to them.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && msg.hwnd == this && helpId_ > 0) {
    if (toolkit::ContextHelp* help = toolkit::Services::Get().help; help && help->HasTopic(helpId_)) {
      help->ShowTopic(helpId_);
      return true;
    }
  }
  // Marks all records from first to last without moving the current row. The key is not swallowed
  // and still goes to the base class.
  if (msg.message == WM_KEYDOWN && msg.wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
    rangeAnchor_ = 0;
    rangeEnd_ = recordCount_ - 1;
    Invalidate(false);
  }
  return ListBoxCtl::PreTranslateMessage(msg);
}

// For mouse messages the platform list acts first, and the list's own handler follows only if the
// window survived that. WM_KEYDOWN and the wheel are kept from the platform list, which knows just
// the loaded page and would move its own selection apart from the bar.
LRESULT KxListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE: {
      const LRESULT r = ListBoxCtl::WindowProc(msg, wParam, lParam);
      OnCreate();
      return r;
    }
    case WM_ERASEBKGND:
      // Erases only the part below the entries, as rows paint their own background: 3 entries of
      // height 20 start the fill at y 60. An empty list is filled from the top.
      FillBelowRows(reinterpret_cast<DC*>(wParam), recordCount_ > 0 ? Count() * std::max(0, rowHeight_) : 0);
      return 1;
    case WM_PAINT:
      if (recordCount_ > 0) return ListBoxCtl::WindowProc(msg, wParam, lParam);
      PaintWith(*this, [this](DC* dc) { FillBelowRows(dc, 0); });
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_LBUTTONDOWN: {
      const WindowRef self(this);
      ListBoxCtl::WindowProc(msg, wParam, lParam);
      if (self.Get()) OnButtonDown(p);
      return 0;
    }
    case WM_LBUTTONUP: {
      const WindowRef self(this);
      ListBoxCtl::WindowProc(msg, wParam, lParam);
      if (self.Get()) OnButtonUp(p);
      return 0;
    }
    case WM_MOUSEMOVE: {
      const WindowRef self(this);
      ListBoxCtl::WindowProc(msg, wParam, lParam);
      if (self.Get()) OnMouseMove(p, wParam);
      return 0;
    }
    case WM_MOUSEWHEEL:
      OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_SETCURSOR:
      return cursor_.Show() ? 1 : ListBoxCtl::WindowProc(msg, wParam, lParam);
    case WM_SETFOCUS:
      ListBoxCtl::WindowProc(msg, wParam, lParam);
      hasFocus_ = true;
      Inform(kMoved);
      return 0;
    case WM_KILLFOCUS:
      ListBoxCtl::WindowProc(msg, wParam, lParam);
      hasFocus_ = false;
      return 0;
    case WM_SIZE:
      ListBoxCtl::WindowProc(msg, wParam, lParam);
      OnSize();
      return 0;
    case WM_TIMER:
      if (wParam == kAutoScrollTimer) {
        // Sent straight to the bar and not through OnKeyDown, which would clear the extend flags
        // when Shift is up and so end the drag. With the flags kept, the bar's notification moves
        // the range end along.
        if (extendDown_)
          KeyToBar(VK_DOWN, 1, 0);
        else if (extendUp_)
          KeyToBar(VK_UP, 1, 0);
      } else if (wParam == kFilterTimer) {
        OnFilterTick(lParam);
      }
      return 0;
    case WM_SCROLL_NOTIFY:
      OnScrollNotify(static_cast<int>(wParam), lParam);
      return 0;
    case WM_EDIT_NOTIFY:
      OnEditNotify(static_cast<int>(wParam), lParam);
      return 0;
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabListBox*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      OnDetach();
      return 0;
    default:
      return ListBoxCtl::WindowProc(msg, wParam, lParam);
  }
}
