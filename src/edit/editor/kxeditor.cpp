// The editor's construction, its state exchange with items, its rows and
// caret record, scroll positions and the operations of a whole text.
#include "edit/editor/kxeditor.h"

#include <algorithm>
#include <utility>

#include "foundation/glyphkeyboard.h"
#include "foundation/kxfarsi.h"
#include "foundation/kxfontmanager.h"
#include "platform/caret.h"
#include "platform/focus.h"
#include "toolkit/kxsuperscrollbar.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"

namespace {

constexpr int kFirstBlock = 0x4000;
constexpr int kFirstSingleLineBlock = 4096;

}  // namespace

KxEditor::KxEditor() { InitCommon(); }

KxEditor::KxEditor(KxSuperScrollBar* vertical, KxSuperScrollBar* horizontal, bool singleLine, bool leftToRight,
                   std::unique_ptr<KxFontManager> fonts)
    : ownsBuffer_(true), ownFonts_(std::move(fonts)), vbar_(vertical), hbar_(horizontal) {
  st_.singleLine = singleLine;
  st_.leftToRight = leftToRight;
  st_.language = leftToRight ? edit::Keyboard::Latin : edit::Keyboard::Persian;
  st_.wordWrap = !singleLine;
  if (vbar_ && !singleLine) vbar_->AddPartner(this);
  if (hbar_) hbar_->AddPartner(this);
  // A failed allocation is not reported here; EnsureBuffer tries again when text is to be put in.
  if (auto block = edit::TextBlock::Allocate(singleLine ? kFirstSingleLineBlock : kFirstBlock))
    st_.block = std::move(*block);
  InitCommon();
}

KxEditor::~KxEditor() {
  if (IsAlive()) DestroyWindow();
}

void KxEditor::InitCommon() {
  // The metrics come first, because Reindex builds the rows with them.
  LoadFontMetrics();
  cursor_ = platform::LoadCursor(platform::IDC_IBEAM);
  Reindex();
}

const std::array<std::uint8_t, 95>& KxEditor::KeyTable() const {
  // Static, so that the reference returned for any type but 0 and 1 stays valid after the call.
  static const std::array<std::uint8_t, 95> none{};
  if (st_.keyboardType != 0 && st_.keyboardType != 1) return none;
  // Read at each key, so that a layout chosen in the options types at once.
  const int layout = foundation::TheFarsi().GetKeyboard();
  return glyph::StorageKeyTable(st_.keyboardType == 1 ? glyph::DigitsShiftedLayout(layout) : layout);
}

void KxEditor::SetKeyboardType(int type) { st_.keyboardType = type; }

bool KxEditor::GetFontRecord(KxFontRecord& record) const {
  record = KxFontRecord{};
  // An editor with a font manager of its own asks only that one; the shared services are for
  // editors without.
  if (ownFonts_) return ownFonts_->GetFont(st_.font, record, foundation::FontLock::No, foundation::Language::Persian);
  return toolkit::Services::Get().LoadFont(st_.font, foundation::Language::Persian, record);
}

void KxEditor::LoadFontMetrics() {
  KxFontRecord record;
  // These defaults hold when the font cannot be loaded: every byte is 0 wide and a row is 16 high.
  charWidths_.fill(0);
  lineHeight_ = 16;
  if (GetFontRecord(record) && record.widths) {
    // Both corrections come off each width, and the result stops at 0: a width of 9 with
    // corrections 2 and 1 gives 6.
    for (int b = 0; b < 256; ++b)
      charWidths_[static_cast<std::size_t>(b)] =
          std::max(0, record.widths[b] - record.firstCorrection - record.secondCorrection);
    // At least 1, since the page size below divides by it.
    lineHeight_ = std::max(1, static_cast<int>(record.height));
  }
  rowsPerPage_ = st_.ySize / lineHeight_;
}

// Null goes back to the editor's own converter, so notes_ is not null after this call.
void KxEditor::SetConverter(edit::NotesConverter* converter) { notes_ = converter ? converter : &coreNotes_; }

// A window added twice is told twice, since nothing looks for duplicates.
void KxEditor::AddListener(platform::Window* window) {
  if (window) listenerWnds_.emplace_back(window);
}

void KxEditor::Inform(int event) {
  // While an attached item is alive its host passes the event on, and the editor's own listeners
  // are not told.
  if (host_ && hostItem_.Get()) {
    host_->InformListeners(event);
    return;
  }
  // The loop runs over a copy, because a listener may call AddListener while it handles the
  // message, which could move the vector's elements.
  const std::vector<platform::WindowRef> listeners = listenerWnds_;
  for (const platform::WindowRef& ref : listeners)
    if (platform::Window* w = ref.Get())
      w->SendMessage(WM_EDITOR_NOTIFY, static_cast<platform::WPARAM>(event), reinterpret_cast<platform::LPARAM>(this));
}

// ---- State exchange with items ----

void KxEditor::Attach(edit::EditorState state, KxTabItem* item, edit::EditorHost* host) {
  StopAutoScroll();
  ++offerSerial_;
  // The state has to be in place before SetFontNumber below, which works out metrics, rows and
  // caret position from it.
  st_ = std::move(state);
  hostItem_ = platform::WeakRef<KxTabItem>(item);
  host_ = host;
  buttonDown_ = false;
  dragging_ = false;
  // A keyboard type the item brings takes effect at once.
  SetFontNumber(st_.font);
}

edit::EditorState KxEditor::Detach() {
  StopAutoScroll();
  ++offerSerial_;
  // Timer, drag flags and mouse capture end before the state leaves, so that no drag goes on over
  // a text that is gone.
  if (dragTimerRunning_) KillTimer(kDragTimer);
  dragTimerRunning_ = false;
  buttonDown_ = dragging_ = false;
  if (platform::GetCapture() == this) platform::ReleaseCapture();
  edit::EditorState out = std::move(st_);
  // The block went with the state; the options stay as they were.
  st_.block = edit::TextBlock();
  st_.wordWrap = true;
  host_ = nullptr;
  hostItem_ = platform::WeakRef<KxTabItem>();
  // rows_ still describes the text that was moved out, so it is built again over the empty block.
  Reindex();
  return out;
}

// ---- Rows and the caret record ----

int KxEditor::GetCharWidth(std::uint8_t b) const { return Metrics().Width(b); }

// Builds every row anew, for a new text, font or wrapping; EditBytes updates the rows from the
// changed range instead.
void KxEditor::Reindex() { rows_.Build(Text(), Metrics()); }

bool KxEditor::EnsureBuffer() {
  if (HasBuffer()) return true;
  auto block = edit::TextBlock::Allocate(st_.singleLine ? kFirstSingleLineBlock : kFirstBlock);
  if (!block) return false;
  st_.block = std::move(*block);
  return true;
}

bool KxEditor::ReserveBuffer(int n) {
  if (!EnsureBuffer()) return false;
  // Room for n more bytes and one to spare, summed as long long so that a large n cannot overflow
  // an int.
  return st_.block.Fit(static_cast<long long>(BufLen()) + n + 1);
}

// Replaces `removed` bytes at `at` with `bytes`, keeping origins, text and rows in step. The range
// is not checked here, so the caller must pass one that lies inside the text. False means there
// was no room, and then text, origins and rows are as they were. The caret is left to the caller,
// who has to locate it again.
bool KxEditor::EditBytes(int at, int removed, std::string_view bytes, const Written* written,
                         const std::vector<std::size_t>* from) {
  if (!EnsureBuffer()) return false;
  const long long inserted = static_cast<long long>(bytes.size());
  if (!st_.block.Fit(BufLen() + inserted - removed + 1)) return false;
  // The bytes kept at the two ends must fit into both the old and the new stretch; otherwise
  // `written` is ignored and the origins are found by comparing the bytes.
  if (written && (written->before < 0 || written->after < 0 || written->before + written->after > removed ||
                  written->before + written->after > inserted))
    written = nullptr;
  // The origins go before the block's splice, because Reshape reads the old bytes out of the text.
  // `from` is used only when it has one entry for each new byte.
  if (st_.origins) {
    const auto first = static_cast<std::size_t>(at);
    if (from && from->size() == bytes.size()) {
      st_.origins->Rearrange(first, static_cast<std::size_t>(removed), *from);
    } else if (!written) {
      st_.origins->Reshape(first, Text().substr(first, static_cast<std::size_t>(removed)), bytes);
    } else {
      // Only the middle gets a new origin: with 5 bytes removed, 6 inserted, 2 kept before and 1
      // after, the splice starts at first + 2, takes out 2 and puts in 3.
      const int kept = written->before + written->after;
      st_.origins->Splice(first + static_cast<std::size_t>(written->before), static_cast<std::size_t>(removed - kept),
                          static_cast<std::size_t>(inserted - kept), written->what);
    }
  }
  MarkChanged();
  st_.block.Splice(at, removed, bytes);
  // Update reads the text as it is after the splice, so it cannot come earlier.
  rows_.Update(Text(), Metrics(), at, removed, static_cast<int>(inserted));
  // A whole block left spare goes back.
  if (inserted < removed) st_.block.Fit(BufLen() + 1);
  return true;
}

int KxEditor::GetRowStart(int row) const { return row < 0 || row >= rows_.Count() ? -1 : rows_.Start(row); }

int KxEditor::GetRowLength(int row) const { return row < 0 || row >= rows_.Count() ? 0 : rows_.Length(row); }

// The last row does not break, as no row follows it.
bool KxEditor::RowBreaks(int row) const { return row >= 0 && row + 1 < rows_.Count(); }

bool KxEditor::IsRowEnd(int pos) const {
  if (pos < 0 || pos >= Len()) return false;
  // Judged by the caret's row and not by the row of pos, so the caret record must be current; a
  // pos in another row gives false.
  const int row = st_.caret.lineNo;
  return RowBreaks(row) && RowEnd(row) == pos + 1;
}

// Rows that run right to left start at the right edge and their x falls from there. Unwrapped,
// that edge lies kUnwrappedSpan further right, which is also the horizontal scroll range
// SetWordWrap sets.
int KxEditor::RowStartX() const {
  if (st_.leftToRight) return 0;
  return st_.wordWrap ? st_.xSize : st_.xSize + kUnwrappedSpan;
}

// bufPtr decides, and the other fields follow from it: 25 in a row that starts at 20 gives
// letterNo 5. posX is not touched, so ComputeCaretX has to come after.
void KxEditor::LocateCaret() {
  edit::CaretRecord& c = st_.caret;
  c.bufPtr = std::clamp(c.bufPtr, 0, std::max(0, Len()));
  c.lineNo = rows_.RowOf(c.bufPtr);
  c.linePtr = rows_.Start(c.lineNo);
  c.letterNo = c.bufPtr - c.linePtr;
}

// Only the caret is worked out here; rows_ must already match the text.
void KxEditor::RelayoutFromRow(int) {
  LocateCaret();
  ComputeCaretX();
  UpdateCaret();
}

// Needs linePtr and letterNo to be right. From a row start of 300, right to left, two glyphs 8 and
// 6 wide put the caret at 286.
void KxEditor::ComputeCaretX() {
  edit::CaretRecord& c = st_.caret;
  int x = RowStartX();
  const int end = std::min(c.linePtr + c.letterNo, Len());
  for (int i = std::max(0, c.linePtr); i < end; ++i) x += st_.leftToRight ? GetCharWidth(At(i)) : -GetCharWidth(At(i));
  c.posX = x;
}

// The row must exist: GetRowStart gives -1 for any other, and that would become the caret's
// position.
void KxEditor::CaretToRowStart(int row) {
  edit::CaretRecord& c = st_.caret;
  c.lineNo = row;
  c.linePtr = GetRowStart(row);
  c.bufPtr = c.linePtr;
  c.letterNo = 0;
  c.posX = RowStartX();
}

void KxEditor::ReportCaretMove(const edit::CaretRecord& saved) {
  if (saved.bufPtr != st_.caret.bufPtr || saved.lineNo != st_.caret.lineNo) Inform(kCaretMoved);
}

void KxEditor::ClampCaret() {
  edit::CaretRecord& c = st_.caret;
  const int lines = rows_.Count();
  // Values that came from an item (and from the profile) are brought inside
  // the text.
  if (c.bufPtr < 0 || c.bufPtr > Len() || c.lineNo < 0 || c.lineNo >= lines || c.letterNo < 0 ||
      c.letterNo > GetRowLength(c.lineNo)) {
    // Setting bufPtr is enough, since LocateCaret below derives row and letter from it. One bad
    // field therefore sends the caret to the end of the text.
    c.bufPtr = Len();
  }
  // The text's length itself is allowed, because selEnd stands after the last selected byte.
  auto inText = [&](int p) { return p >= 0 && p <= Len(); };
  if (!inText(st_.selStart) || !inText(st_.selEnd) || st_.selStart > st_.selEnd) ClearSelection();
  st_.startLine = std::clamp(st_.startLine, 0, std::max(0, lines - 1));
  LocateCaret();
  ComputeCaretX();
  UpdateScrollRanges();
  UpdateCaret();
  Inform(kCaretMoved);
}

// ---- Scroll positions ----

KxTabScrollBar* KxEditor::BarItem(bool vertical) const {
  if (!host_ || !hostItem_.Get()) return nullptr;
  return vertical ? host_->VerticalBarItem() : host_->HorizontalBarItem();
}

// The attached item's scroll-bar item, else the editor's own bar; 0 without either.
int KxEditor::ScrollPos(bool vertical) const {
  if (KxTabScrollBar* item = BarItem(vertical)) return item->GetPos();
  const KxSuperScrollBar* own = vertical ? vbar_ : hbar_;
  return own ? own->GetPos() : 0;
}

void KxEditor::SetScrollPos(bool vertical, int pos) {
  if (KxTabScrollBar* item = BarItem(vertical))
    item->SetPos(pos, true);
  else if (KxSuperScrollBar* own = vertical ? vbar_ : hbar_)
    own->SetPos(pos, true, false);
}

void KxEditor::SetScrollRange(bool vertical, int min, int max, bool reset) {
  if (KxTabScrollBar* item = BarItem(vertical))
    item->SetRange(min, max, reset);
  else if (KxSuperScrollBar* own = vertical ? vbar_ : hbar_)
    own->SetRange(min, max, reset);
}

void KxEditor::HScrollPageUp() {
  if (KxTabScrollBar* item = HBarItem())
    item->PageUp();
  else if (hbar_)
    hbar_->PageUp();
}

void KxEditor::HScrollPageDown() {
  if (KxTabScrollBar* item = HBarItem())
    item->PageDown();
  else if (hbar_)
    hbar_->PageDown();
}

void KxEditor::UpdateScrollRanges() {
  if (st_.singleLine) return;
  // The top position is the first row of the last full page: 50 rows at 20 a page give 0 to 30. A
  // text shorter than a page gives 0 to 0.
  SetVScrollRange(0, std::max(rows_.Count() - rowsPerPage_, 0), true);
  SetVScrollPos(st_.startLine);
}

// ---- Whole-text operations ----

void KxEditor::NewFile() {
  st_.changed = false;
  // A new object and not a cleared one, so that whoever shares the old origins keeps them
  // unchanged. An editor that had none still has none.
  if (st_.origins) st_.origins = std::make_shared<edit::NotesOrigins>();
  st_.fileLook = edit::FileLook::Whole;
  buttonDown_ = dragging_ = false;
  StopAutoScroll();
  st_.lastPrevLeter = 0;
  ClearSelection();
  st_.startLine = 0;
  st_.language = st_.leftToRight ? edit::Keyboard::Latin : edit::Keyboard::Persian;
  autoScrollDir_ = 3;
  // The new block comes first: without it the old text stays.
  if (auto block = edit::TextBlock::Allocate(kFirstBlock)) st_.block = std::move(*block);
  st_.block.SetBufLen(1);
  Reindex();
  CaretToRowStart(0);
  UpdateCaret();
  UpdateScrollRanges();
  // Unwrapped rows that run right to left begin at the far end of the span, so the view starts
  // there.
  if (!st_.wordWrap) SetHScrollPos(st_.leftToRight ? 0 : kUnwrappedSpan);
  Invalidate();
  Inform(kCaretMoved);
}

void KxEditor::SelectAll() {
  const edit::CaretRecord saved = st_.caret;
  // The caret goes to the start of the text, not to the end of the selection, and the view follows
  // it to the top.
  CaretToRowStart(0);
  st_.selStart = 0;
  st_.selEnd = Len();
  bool repaint = false;
  if (st_.startLine > 0) {
    st_.startLine = 0;
    SetVScrollPos(0);
  }
  ScrollCaretIntoViewH(repaint);
  UpdateCaret();
  Invalidate(false);
  ReportCaretMove(saved);
  OfferSelection();
}

int KxEditor::SetBufferScope(int n) {
  // A refused value leaves the earlier scope in force.
  if (n < 1) return 0;
  st_.hasScope = true;
  st_.bufferScope = n;
  return 1;
}

void KxEditor::SetColors(KxColor text, KxColor background) {
  st_.fgColor = text;
  st_.bgColor = background;
}

void KxEditor::SetSelColors(KxColor text, KxColor background) {
  st_.selFgColor = text;
  st_.selBgColor = background;
}

void KxEditor::SetFontNumber(int font) {
  st_.font = font;
  // The order matters: widths first, then the rows built with them, then the caret's row, and last
  // its x within that row.
  LoadFontMetrics();
  Reindex();
  LocateCaret();
  ComputeCaretX();
  if (st_.wordWrap) {
    RelayoutFromRow(0);
    UpdateScrollRanges();
  }
  Invalidate(false);
}

int KxEditor::SetAvoidRect(const platform::RECT& rect) {
  // Like with like: the rectangle's width against the text's, its height
  // against the text's less a row.
  if (rect.Width() >= st_.xSize || rect.Height() >= st_.ySize - lineHeight_) return 0;
  avoid_ = rect;
  return 1;
}

void KxEditor::SetWordWrap(bool wrap) {
  st_.wordWrap = wrap;
  // The rows are built for the new wrapping before the caret is put at the start of row 0. The
  // caret's old place in the text is not kept.
  Reindex();
  CaretToRowStart(0);
  st_.startLine = 0;
  UpdateCaret();
  UpdateScrollRanges();
  if (wrap) {
    SetHScrollRange(0, 0, true);
  } else {
    SetHScrollRange(0, kUnwrappedSpan, true);
    if (!st_.leftToRight) SetHScrollPos(kUnwrappedSpan);
  }
  Invalidate(false);
}

int KxEditor::GetText(char* buffer, int size) const {
  // A buffer that is null or too small is left untouched, and the size needed is returned all the
  // same, so a caller can ask for it first.
  if (buffer && size >= BufLen()) {
    const std::string_view text = Text();
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
  }
  return BufLen();
}

void KxEditor::GetCaretPos(int& column, int& line) const {
  // Both count from 1: bufPtr 25 in a row that starts at 20 is column 6.
  column = st_.caret.bufPtr - st_.caret.linePtr + 1;
  line = st_.caret.lineNo + 1;
}

int KxEditor::GetSelText(char* buffer, int size) const {
  if (!HasSelection() || !HasBuffer()) return 0;
  // The result counts the closing zero: a selection from 3 to 8 gives 6, and 0 means there is
  // nothing selected. A buffer too small is not written to.
  const int length = st_.selEnd - st_.selStart;
  if (buffer && size >= length + 1) {
    const std::string_view text =
        Text().substr(static_cast<std::size_t>(st_.selStart), static_cast<std::size_t>(length));
    std::copy(text.begin(), text.end(), buffer);
    buffer[length] = '\0';
  }
  return length + 1;
}

int KxEditor::SendKey(int key) {
  // The sign bit marks a key press and is masked off, so 0x80000025 reaches OnKeyDown as 0x25; a
  // value without it is a character.
  if (key < 0) {
    OnKeyDown(key & 0x7FFFFFFF);
  } else {
    OnChar(key);
  }
  return 1;
}
