/*
 * Runs a one-line edit whose text_ is stored in the order it stands on the screen, left to right;
 * for a right-to-left edit GetText reverses it into reading order. SetText, Undo, EM_REPLACESEL
 * and WM_CLEAR all end in ReplaceSelText, which applies the limit, records the undo step, keeps
 * the Latin flags parallel to the text and redraws. Horizontal positions are measured from one
 * known point, the pair caretIndex_ and caretX_, so the two must always be changed together. Text
 * is measured and drawn in pieces of one face each: the edit's own, a Latin one or a mark face.
 */
#include "edit/kxsuperedit.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "foundation/fonttable.h"
#include "foundation/glyphclasses.h"
#include "foundation/kxfontmanager.h"
#include "foundation/glyphtable.h"
#include "foundation/latinorder.h"
#include "foundation/textcut.h"
#include "platform/caret.h"
#include "platform/focus.h"
#include "platform/paint.h"
#include "platform/sysmetrics.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// The selection's colours while the engine has the focus.
constexpr KxColor kSelectedText = foundation::kWhite;
constexpr KxColor kSelectedBack{0, 0, 113};

}  // namespace

KxSuperEdit::KxSuperEdit(const KxFontRecord* font, foundation::Language fontLanguage, int bufferSize,
                         foundation::Language language, int inputMode, bool readOnly, bool hideSelection)
    : hideSelection_(hideSelection),
      readOnly_(readOnly),
      language_(language),
      inputMode_(inputMode),
      fontLanguage_(fontLanguage),
      bufferSize_(bufferSize < 1 ? kDefaultBuffer : bufferSize) {
  // Arabic is not allowed with left-to-right input.
  assert(!(language == foundation::Language::Arabic && inputMode == kLeftToRight));
  if (font) font_ = *font;
  // Comes after font_ is set, since the Latin and mark faces are chosen to fit its height.
  LoadLatinFont();
}

KxSuperEdit::~KxSuperEdit() {
  if (IsAlive()) DestroyWindow();
}

bool KxSuperEdit::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  // Kept for Recreate, which makes the window again with the same style and id.
  style_ = style;
  id_ = id;
  RegisterClass({kClassName, CS_DBLCLKS, Brush::Null(), IDC_IBEAM});
  DWORD full = style | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  if (!hideSelection_) full |= kNoHideSelection;
  const bool made = Window::Create(kClassName, "KxSuperEdit", full, rect, parent, id);
  // In a right-to-left edit index 0 is the left end, where reading ends. ResetText uses this flag
  // to leave the caret at the reading end in either direction.
  caretAtStart_ = RightToLeft();
  // The anchor goes with the direction: a window made again for the other
  // direction must not keep the old one's.
  if (made) {
    SetAnchorRight(RightToLeft());
    SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    anchorRight_ = RightToLeft();
  }
  return made;
}

// The window is made again where it stood; text and settings live in the
// object and stay.
void KxSuperEdit::Recreate() {
  if (!IsAlive()) return;
  // Parent, place and style are read first, because the window can no longer be asked once it is
  // destroyed.
  Window* parent = GetParent();
  const RECT rect = GetRectInParent();
  const DWORD style = style_;
  DestroyWindow();
  Create(style, rect, parent, id_);
}

void KxSuperEdit::SetFont(const KxFontRecord& font, foundation::Language fontLanguage, bool redraw) {
  font_ = font;
  fontLanguage_ = fontLanguage;
  LoadLatinFont();
  // The runs depend on whether a Latin face was found and on the face's layout, so they are worked
  // out after LoadLatinFont.
  FindLatinRuns();
  if (redraw && IsAlive()) Redraw(true);
}

// Colours go first because SetColors does not redraw by itself. SetDirection and SetHideSelection
// may make the window again, and SetLimitText may shorten the text. A null font keeps the present
// one.
void KxSuperEdit::Configure(const Settings& settings) {
  SetColors(settings.background, settings.text);
  SetLanguage(settings.language);
  SetDirection(settings.inputMode);
  SetLimitText(settings.bufferSize);
  if (settings.font) SetFont(*settings.font, settings.fontLanguage, true);
  SetHideSelection(settings.hideSelection);
  SetPasswordChar(settings.mask);
  SetTakesMarks(settings.takesMarks);
}

// The packed value means start 0 and end 65535, which SetSelRange lowers to the text's length, so
// everything is selected first; the second call then drops the selection and brings index 0 into
// view.
void KxSuperEdit::ShowFromStart() {
  SetSel(0xFFFF0000u, false);
  SetSelRange(0, 0, false);
}

void KxSuperEdit::SetColors(KxColor background, KxColor text) {
  background_ = background;
  textColor_ = text;
}

void KxSuperEdit::SetDirection(int inputMode) {
  // Taken before inputMode_ changes, so that the window is made again only when the direction
  // really turns.
  const bool wasRightToLeft = RightToLeft();
  inputMode_ = inputMode;
  if (wasRightToLeft != RightToLeft()) Recreate();
}

void KxSuperEdit::SetHideSelection(bool hide) {
  if (hide == hideSelection_) return;
  // The bit must also leave style_, since Create builds on that style when the window is made
  // again and would otherwise bring it back.
  hideSelection_ = hide;
  if (hide)
    style_ &= ~kNoHideSelection;
  else
    style_ |= kNoHideSelection;
  Recreate();
}

// The size counts a closing zero, so a buffer of 256 takes 255 characters; a size below 1 means
// the default. Without a window nothing is sent, and WM_CREATE passes the limit on later.
void KxSuperEdit::SetLimitText(int bufferSize) {
  bufferSize_ = bufferSize < 1 ? kDefaultBuffer : bufferSize;
  lastNotified_.clear();
  if (IsAlive()) SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(bufferSize_ - 1));
}

void KxSuperEdit::AddInform(Window* window, std::uint16_t mask) { listeners_.AddWindow(window, mask); }

void KxSuperEdit::Inform(int event) {
  listeners_.Notify(WM_SUPEREDIT_NOTIFY, event, reinterpret_cast<LPARAM>(this),
                    toolkit::InformList::Select::MaskMatches);
}

void KxSuperEdit::SetText(std::string_view text, bool notify) {
  // Ends at the first zero byte or at the buffer's room, whichever comes first: with a buffer of
  // 5, "abcdefg" becomes "abcd".
  text = text.substr(0, std::min(text.find('\0'), static_cast<std::size_t>(bufferSize_ - 1)));
  lastNotified_.clear();
  const std::string copy(text);
  ResetText(copy);
  if (notify) Inform(kChanged);
}

void KxSuperEdit::ResetText(std::string_view text) {
  // Copied because the view may point into text_, which ReplaceSelText rewrites.
  const std::string copy(text);
  selStart_ = 0;
  selEnd_ = GetTextLength();
  ReplaceSelText(copy);
  if (caretAtStart_) SetSelRange(0, 0, false);
}

std::string KxSuperEdit::GetText(bool readingOrder) const {
  std::string out = text_.substr(0, static_cast<std::size_t>(bufferSize_));
  if (readingOrder && RightToLeft()) std::reverse(out.begin(), out.end());
  return out;
}

// Returns the number of bytes and writes no closing zero. A negative maximum means the whole text,
// and a null buffer just asks for the count: with 10 characters, a maximum of 4 gives 4 and -1
// gives 10.
int KxSuperEdit::CopyText(char* buffer, int maximum) const {
  const int n = GetTextLength();
  const int count = maximum < 0 || maximum > n ? n : maximum;
  if (buffer && count > 0) std::memcpy(buffer, text_.data(), static_cast<std::size_t>(count));
  return count;
}

// Negative values stand for the text's end. With 10 characters, (7, 3) selects 3 to 7, (4, -1)
// selects 4 to 10, (-2, 4) also selects 4 to 10, and a start of -1 puts an empty selection at 10.
// The caret goes to one end of the selection, which Paint relies on; caretFlag swaps the end that
// caretAtStart_ would choose.
void KxSuperEdit::SetSelRange(int start, int end, bool caretFlag) {
  const int n = GetTextLength();
  const int s = std::min(start, n), e = std::min(end, n);
  if (s == -1) {
    selStart_ = selEnd_ = n;
  } else if (s < -1) {
    selStart_ = e >= 0 ? e : n;
    selEnd_ = n;
  } else if (e >= 0) {
    selStart_ = std::min(s, e);
    selEnd_ = std::max(s, e);
  } else {
    selStart_ = s;
    selEnd_ = n;
  }
  SetCaretIndex(caretAtStart_ != caretFlag ? selStart_ : selEnd_);
  Redraw(false);
}

// The low word is the start and the high word the end, so 0x00050002 selects 2 to 5. Neither can
// be negative here.
void KxSuperEdit::SetSel(std::uint32_t packed, bool caretFlag) {
  SetSelRange(static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16), caretFlag);
}

// The undo record is a range, undoStart_ to undoEnd_, that undoing takes out, and undoText_, which
// it puts back there. The text, its Latin flags and this record must change together, so edits
// belong here and not in text_ directly.
void KxSuperEdit::ReplaceSelText(std::string_view text) {
  const int n = GetTextLength();
  const int start = selStart_, end = selEnd_;
  const std::string removed = text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  std::string added(text);
  // The room the limit leaves once the selection is gone (unsigned: an
  // edit without a limit never cuts).
  const auto kept = static_cast<std::uint32_t>(n - (end - start));
  // With a limit of 10, 9 characters and 2 of them selected, 7 stay and 3 may come in, so "abcde"
  // is cut to "abc". When nothing fits, the selection is left as it was.
  if (kept + added.size() > limit_) {
    const std::uint32_t room = limit_ > kept ? limit_ - kept : 0;
    added.resize(std::min<std::size_t>(added.size(), room));
    if (added.empty()) return;
  }
  const int insertedEnd = start + static_cast<int>(added.size());
  latinLetters_.resize(static_cast<std::size_t>(n), false);
  if (start != end) {
    // Deletions that touch join into one step; an earlier insertion or a deletion elsewhere starts
    // a new one. In "abcd", Backspace at the end records "d" at 3, and a second one records "c" at
    // 2 and puts it in front, giving "cd". A cut that starts at undoStart_, as the Delete key
    // makes, is appended instead.
    if (undoStart_ < undoEnd_ || (undoStart_ != start && undoStart_ != end)) {
      undoStart_ = undoEnd_ = start;
      undoText_.clear();
      undoLatin_.clear();
    }
    const std::vector<bool> removedLatin(latinLetters_.begin() + start, latinLetters_.begin() + end);
    // Brought to the length of undoText_ before that grows, so the new flags land beside their own
    // letters.
    undoLatin_.resize(undoText_.size(), false);
    undoLatin_.insert(undoStart_ == start ? undoLatin_.end() : undoLatin_.begin(), removedLatin.begin(),
                      removedLatin.end());
    undoText_ = undoStart_ == start ? undoText_ + removed : removed + undoText_;
    undoStart_ = undoEnd_ = start;
  }
  if (!added.empty()) {
    // A stretching insertion may fall anywhere inside the recorded range and widens it. Otherwise
    // the insertion must start where the range ends, which also holds right after the deletion
    // above, so replaced text and its replacement undo as one step.
    if (undoStretch_ && start == end && undoStart_ <= start && start <= undoEnd_) {
      undoEnd_ += static_cast<int>(added.size());
    } else {
      if (undoEnd_ != start) {
        undoStart_ = undoEnd_ = start;
        undoText_.clear();
        undoLatin_.clear();
      }
      undoEnd_ = insertedEnd;
    }
  }
  // Holds for one replacement only.
  undoStretch_ = false;
  // Must come before the text changes: what stands left of start stays the same, so the caret's
  // position remains a valid point to measure from.
  SetCaretIndex(start);
  // The text set again as it was (a resize does), or cut to a limit, keeps
  // its Latin letters.
  const bool again = start == 0 && end == n && insertingLatin_.empty() && text_.compare(0, added.size(), added) == 0;
  text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), added);
  if (again) {
    latinLetters_.resize(added.size());
  } else {
    latinLetters_.erase(latinLetters_.begin() + start, latinLetters_.begin() + end);
    std::vector<bool> inserted = insertingLatin_;
    inserted.resize(added.size(), false);
    latinLetters_.insert(latinLetters_.begin() + start, inserted.begin(), inserted.end());
  }
  FindLatinRuns();
  bool full = false;
  const int width = ClientWidth();
  // The text leaves a gap at one side. An edit anchored right puts the text's end back on the
  // right edge; otherwise a deletion would leave the text standing away from it.
  if (PosFromChar(GetTextLength()) < width || PosFromChar(0) > 0) {
    full = start != end;
    if (anchorRight_) {
      caretIndex_ = GetTextLength();
      caretX_ = width;
    }
  }
  selStart_ = selEnd_ = insertedEnd;
  SetCaretIndex(insertedEnd);
  Redraw(full);
}

void KxSuperEdit::ReplaceSel(std::string_view text, bool caretBefore) {
  // The message carries a plain C string, so the view needs a copy with a closing zero.
  const std::string copy(text);
  if (IsAlive())
    SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(copy.c_str()));
  else
    ReplaceSelText(copy);
  if (caretBefore) {
    // The caret stands after the insertion, so stepping back by its length finds the start: 3
    // characters put in at 5 end at 8 and lead back to 5.
    const int at = std::max(0, selEnd_ - static_cast<int>(copy.size()));
    SetSelRange(at, at, false);
  }
}

// The flags go by storage index, as in text_; missing ones count as not Latin and surplus ones are
// dropped.
void KxSuperEdit::MarkLatin(const std::vector<bool>& letters) {
  latinLetters_ = letters;
  latinLetters_.resize(text_.size(), false);
  FindLatinRuns();
  // The widths change: the text stands again from its anchored end.
  SetAnchorRight(anchorRight_);
}

bool KxSuperEdit::ClearSelection() {
  if (selStart_ == selEnd_) return false;
  if (IsAlive())
    SendMessage(WM_CLEAR);
  else
    ReplaceSelText({});
  return true;
}

// ReplaceSelText records this change in turn, so a second Undo brings the edit back. If "abc"
// replaced "x", the record is "x" over 0 to 3; undoing puts "x" back and leaves "abc" over 0 to 1.
void KxSuperEdit::Undo() {
  if (undoText_.empty() && undoStart_ == undoEnd_) return;
  // Copied out first, because the record is cleared here and rewritten by ReplaceSelText.
  const std::string restore = undoText_;
  std::vector<bool> latin = undoLatin_;
  latin.resize(restore.size(), false);
  undoText_.clear();
  undoLatin_.clear();
  SetSelRange(undoStart_, undoEnd_, false);
  // The letters come back as the Latin letters they were.
  insertingLatin_ = std::any_of(latin.begin(), latin.end(), [](bool b) { return b; }) ? latin : std::vector<bool>{};
  ReplaceSelText(restore);
  insertingLatin_.clear();
  // Leaves the restored letters selected.
  SetSelRange(undoStart_, caretIndex_, false);
}

// Measuring from the anchor.

std::string KxSuperEdit::Shown(int from, int to) const {
  from = std::clamp(from, 0, GetTextLength());
  to = std::clamp(to, from, GetTextLength());
  // A masked edit measures and draws just the mask character, so neither the letters nor their
  // widths show.
  if (mask_) return std::string(static_cast<std::size_t>(to - from), mask_);
  return shown_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// Latin runs.

void KxSuperEdit::LoadLatinFont() {
  latinFont_ = KxFontRecord{};
  markFont_ = KxFontRecord{};
  storageFace_ = false;
  // Without a Latin face FindLatinRuns marks no runs, so an English edit draws everything in its
  // own font.
  if (fontLanguage_ == foundation::Language::English || !font_.font) return;
  storageFace_ = foundation::DrawsStorageLayout(font_.number);
  // The English face whose letters, capitals too, fit the line shown.
  toolkit::Services::Get().LoadFont(foundation::LatinFaceFitting(LineHeight()), foundation::Language::English,
                                    latinFont_);
  if (!storageFace_)
    toolkit::Services::Get().LoadFont(foundation::MarkFaceFitting(LineHeight()), foundation::Language::Persian,
                                      markFont_);
}

// In the storage layout the byte itself tells whether it is a Latin letter; in the other faces
// only the flags kept beside the text do.
std::vector<bool> KxSuperEdit::Letters() const {
  std::vector<bool> letters(text_.size(), false);
  for (std::size_t i = 0; i < text_.size(); ++i)
    letters[i] = storageFace_ ? glyph::StorageKind(static_cast<std::uint8_t>(text_[i])) == glyph::GlyphKind::Latin
                              : i < latinLetters_.size() && latinLetters_[i];
  return letters;
}

// Cut and turned just as GetText does it, so the flags match its characters index by index.
std::vector<bool> KxSuperEdit::LatinLetters(bool readingOrder) const {
  std::vector<bool> letters = Letters();
  letters.resize(std::min(letters.size(), static_cast<std::size_t>(bufferSize_)));
  if (readingOrder && RightToLeft()) std::reverse(letters.begin(), letters.end());
  return letters;
}

void KxSuperEdit::FindLatinRuns() {
  latinRun_.assign(text_.size(), false);
  shown_ = text_;
  if (!latinFont_.font) return;
  // Inside a run the English face draws what each byte stands for: the
  // Arabic edits' digit shapes as ASCII digits.
  // The text stands as the screen shows it, its runs reading left to right.
  const std::vector<bool> drawn = glyph::DrawnLatin(text_, Letters(), storageFace_, glyph::LineOrder::Reading, shown_);
  if (!drawn.empty()) latinRun_ = drawn;
}

bool KxSuperEdit::IsDrawnLatin(int index) const {
  return !mask_ && index >= 0 && index < static_cast<int>(latinRun_.size()) &&
         latinRun_[static_cast<std::size_t>(index)];
}

// An edit that holds marks (the query edits give their bytes to the
// operators) and draws screen glyphs: a mark its face would draw as a glyph
// of its own is drawn over its letter in the mark face, as the book faces
// and the notes draw it.
bool KxSuperEdit::IsDrawnMark(int index) const {
  if (mask_ || !takesMarks_ || !markFont_.font || index < 0 || index >= GetTextLength() || IsDrawnLatin(index))
    return false;
  const auto glyph = static_cast<std::uint8_t>(shown_[static_cast<std::size_t>(index)]);
  const KxFontManager* fonts = toolkit::Services::Get().fonts;
  return glyph::IsScreenMark(glyph) && fonts && !fonts->IsNonSpacing(glyph, font_.number, fontLanguage_);
}

KxSuperEdit::Face KxSuperEdit::FaceAt(int index) const {
  return IsDrawnLatin(index) ? Face::Latin : IsDrawnMark(index) ? Face::Mark : Face::Own;
}

const KxFontRecord& KxSuperEdit::FontAt(int index) const {
  switch (FaceAt(index)) {
    case Face::Latin:
      return latinFont_;
    case Face::Mark:
      return markFont_;
    case Face::Own:
      break;
  }
  return font_;
}

foundation::Language KxSuperEdit::FontLanguageAt(int index) const {
  switch (FaceAt(index)) {
    case Face::Latin:
      return foundation::Language::English;
    case Face::Mark:
      return foundation::Language::Persian;
    case Face::Own:
      break;
  }
  return fontLanguage_;
}

// Needs from below to and returns at least from + 1, so loops over pieces always move on. For
// faces own, own, Latin, Latin, own the pieces end at 2, 4 and 5.
int KxSuperEdit::PieceEnd(int from, int to) const {
  const Face face = FaceAt(from);
  int end = from + 1;
  while (end < to && FaceAt(end) == face) ++end;
  return end;
}

// Both ends are clamped, so a reversed range measures 0.
int KxSuperEdit::Extent(int from, int to) const {
  from = std::clamp(from, 0, GetTextLength());
  to = std::clamp(to, from, GetTextLength());
  int width = 0;
  for (int at = from; at < to;) {
    const int end = PieceEnd(at, to);
    width += toolkit::TextWidth(Shown(at, end), FontAt(at), FontLanguageAt(at));
    at = end;
  }
  return width;
}

int KxSuperEdit::AverageCharWidth() const { return font_.font ? font_.font->Metrics().tmAveCharWidth : 0; }

// One column is kept free for the caret at the right edge: 100 pixels give 99. Without a window
// the width is 0.
int KxSuperEdit::ClientWidth() const {
  constexpr int kCaretColumn = 1;
  return IsAlive() ? std::max(0, GetClientRect().Width() - kCaretColumn) : 0;
}

int KxSuperEdit::LineHeight() const {
  const int window = IsAlive() ? GetClientRect().Height() : 0;
  return window > 0 ? std::min(window, font_.height) : font_.height;
}

// With the caret at index 5 and x 40, and two glyphs of 8 pixels before it, index 3 stands at 24.
// Places scrolled off to the left are negative, and an index outside the text gives -1.
int KxSuperEdit::PosFromChar(int index) const {
  if (index < 0 || index > GetTextLength()) return -1;
  if (index < caretIndex_) return caretX_ - Extent(index, caretIndex_);
  return caretX_ + Extent(caretIndex_, index);
}

// Walks from the caret to the first boundary at or past x and takes the nearer of the last two.
// With the caret at 0 and boundaries at 0, 8 and 16, x 13 gives index 2, and the tie at 12 gives
// 1.
int KxSuperEdit::CharFromPos(int x) const {
  const int n = GetTextLength();
  if (n == 0) return 0;
  if (x < 0 || x > ClientWidth()) return -1;
  if (x == caretX_) return caretIndex_;
  int i = caretIndex_;
  int previous = i;
  if (x > caretX_) {
    while (PosFromChar(i) < x && i < n) previous = i++;
  } else {
    while (x < PosFromChar(i) && i > 0) previous = i--;
  }
  // A tie goes to the boundary nearer the anchor.
  return std::abs(x - PosFromChar(i)) < std::abs(x - PosFromChar(previous)) ? i : previous;
}

void KxSuperEdit::SetCaretIndex(int index) {
  index = std::clamp(index, 0, GetTextLength());
  // Worked out from the old pair, so it must be read before caretIndex_ changes.
  caretX_ = PosFromChar(index);
  caretIndex_ = index;
  const int width = ClientWidth();
  const int average = AverageCharWidth();
  // A caret that leaves the window comes back in by about a third of it, so the text moves in
  // steps and not at each letter. With a width of 99 and an average of 8, the step is 12 / 3 * 8 =
  // 32: past the right edge the caret lands at 67, or nearer the edge when less than 32 pixels of
  // text follow. An average of 0 would divide by zero, hence the test.
  const int third = average > 0 ? ((width / average) / 3) * average : 0;
  if (caretX_ > width)
    caretX_ = width - std::min(Extent(index, GetTextLength()), third);
  else if (caretX_ < 0)
    caretX_ = std::min(Extent(0, index), third);
}

void KxSuperEdit::SetAnchorRight(bool right) {
  anchorRight_ = right;
  const int keep = caretIndex_;
  // Sets the measuring point at the anchored edge, then moves the caret from there, which scrolls
  // only as far as it needs.
  if (right) {
    caretIndex_ = GetTextLength();
    caretX_ = ClientWidth();
  } else {
    caretIndex_ = caretX_ = 0;
  }
  SetCaretIndex(keep);
  Redraw(true);
}

// Painting.

void KxSuperEdit::Redraw(bool erase) {
  if (!IsAlive()) return;
  // The caret is hidden while the text beneath it is painted. Hiding counts up, so each HideCaret
  // needs its ShowCaret.
  HideCaret(this);
  Invalidate(erase);
  UpdateWindow();
  ShowCaret(this);
}

// x is the run's right edge when rightAligned and its left edge otherwise.
void KxSuperEdit::DrawRun(DC* dc, int from, int to, int x, bool rightAligned) {
  if (from >= to) return;
  const int width = Extent(from, to);
  const int left = rightAligned ? x - width : x;
  const RECT cell{left, 0, left + width, font_.height};
  // Filled once for the whole run: a fill for each piece would wipe out marks already drawn over
  // the letter that follows them.
  dc->FillSolidRect(cell, dc->GetBkColor());
  // Each piece in its face; a Latin one centred in the line shown.
  for (int at = from, pieceLeft = left; at < to;) {
    const int end = PieceEnd(at, to);
    if (FaceAt(at) == Face::Mark) {
      DrawMarks(dc, at, end, pieceLeft);
      at = end;
      continue;
    }
    const std::string piece = Shown(at, end);
    const KxFontRecord& font = FontAt(at);
    const foundation::Language language = FontLanguageAt(at);
    // A Latin face 16 high in a line of 20 starts at 2.
    const int top = IsDrawnLatin(at) ? (LineHeight() - font.height) / 2 : 0;
    toolkit::TextOut(dc, pieceLeft, top, piece, font, language);
    pieceLeft += toolkit::TextWidth(piece, font, language);
    at = end;
  }
}

// The marks [from, to), which take no room, over (or under) the letter they
// follow in reading order: the glyph right of them, whose left edge is
// `left`; each centred on it, as high as the mark face's placement data
// puts it over that letter, from the edit face's baseline.
void KxSuperEdit::DrawMarks(DC* dc, int from, int to, int left) const {
  const KxFontManager* fonts = toolkit::Services::Get().fonts;
  // Marks at the text's right end have no letter; they are centred on `left` itself with a width
  // of 0.
  const bool letter = to < GetTextLength();
  const int width = letter ? Extent(to, to + 1) : 0;
  const int base = letter ? static_cast<std::uint8_t>(Shown(to, to + 1)[0]) : 0;
  for (int at = from; at < to; ++at) {
    const std::string mark = Shown(at, at + 1);
    const int code = static_cast<std::uint8_t>(mark[0]);
    const foundation::ErabPlacement p =
        fonts ? fonts->GetErabOffsets(markFont_.number, markFont_.number, code, base) : foundation::ErabPlacement{};
    // Only the height is the placement data's: its across is for the mark
    // face's own letter, wider or narrower than the edit face's.
    int across = 0, y = 0;
    // Without a usable placement the two baselines are matched: ascents of 15 and 12 put the mark
    // 3 lower.
    if (!KxFontManager::MarkPoint(p, left, 0, font_.ascent, across, y)) y = font_.ascent - markFont_.ascent;
    const int x = left + (width - markFont_.font->CharWidth(static_cast<std::uint8_t>(code))) / 2;
    toolkit::TextOut(dc, x, y, mark, markFont_, foundation::Language::Persian);
  }
}

// Decides whether the text is shown shortened, which happens only without the focus, so that the
// whole text can be reached while editing. With a width of 99, 12 glyphs of 10 and a mark of 9, 9
// glyphs stay: 0 to 9 left to right, 3 to 12 right to left. Blanks next to the mark are dropped.
std::optional<KxSuperEdit::CutShown> KxSuperEdit::Cut() const {
  const int n = GetTextLength(), width = ClientWidth();
  if (mask_ || n == 0 || !font_.font || !IsAlive() || GetFocus() == this || Extent(0, n) <= width) return std::nullopt;
  CutShown cut;
  // The storage layout has no ellipsis dot: its full stops stand in.
  cut.mark = storageFace_ ? std::string("...") : foundation::ContinuationMark(fontLanguage_);
  cut.markWidth = toolkit::TextWidth(cut.mark, font_, fontLanguage_);
  const auto blank = [this](int i) { return text_[static_cast<std::size_t>(i)] == ' '; };
  if (RightToLeft()) {
    // The reading start is the right end; marks, which take no room, go
    // along with their letters.
    cut.from = cut.to = n;
    while (cut.from > 0 && Extent(cut.from - 1, n) + cut.markWidth <= width) --cut.from;
    while (cut.from < n && blank(cut.from)) ++cut.from;
  } else {
    while (cut.to < n && Extent(0, cut.to + 1) + cut.markWidth <= width) ++cut.to;
    while (cut.to > 0 && blank(cut.to - 1)) --cut.to;
  }
  return cut;
}

void KxSuperEdit::PaintCut(DC* dc, const CutShown& cut) {
  dc->FillSolidRect(GetClientRect(), background_);
  // Placed from the window's edges and not from the caret, whose position stays as it was.
  const int width = ClientWidth(), shown = Extent(cut.from, cut.to);
  const bool rtl = RightToLeft();
  DrawRun(dc, cut.from, cut.to, rtl ? width : 0, rtl);
  toolkit::TextOut(dc, rtl ? width - shown - cut.markWidth : shown, 0, cut.mark, font_, fontLanguage_);
}

void KxSuperEdit::AnchorAtReadingStart() {
  if (RightToLeft()) {
    caretIndex_ = GetTextLength();
    caretX_ = ClientWidth();
  } else {
    caretIndex_ = caretX_ = 0;
  }
}

void KxSuperEdit::Paint(DC* dc) {
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(textColor_);
  dc->SetBkColor(background_);
  if (const std::optional<CutShown> cut = Cut()) {
    PaintCut(dc, *cut);
    return;
  }
  // The selection, if there is one, is drawn from the caret, and the text on either side of it
  // from its two ends. Without the focus it takes the plain colours.
  if (selStart_ != selEnd_) {
    if (!focusLost_) {
      dc->SetTextColor(kSelectedText);
      dc->SetBkColor(kSelectedBack);
    }
    // The selected run grows from the caret towards its other end.
    DrawRun(dc, selStart_, selEnd_, caretX_, selStart_ != caretIndex_);
    dc->SetTextColor(textColor_);
    dc->SetBkColor(background_);
  }
  DrawRun(dc, 0, selStart_, PosFromChar(selStart_), true);
  DrawRun(dc, selEnd_, GetTextLength(), PosFromChar(selEnd_), false);
  PlaceCaret();
}

void KxSuperEdit::PlaceCaret() {
  // The system has one caret for the window with the focus, so an edit without it must not move
  // the caret.
  if (GetFocus() != this) return;
  SetCaretPos(caretX_, 0);
}

LRESULT KxSuperEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Means a point only for the mouse messages; the others carry something else in lParam.
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE:
      if (Window::WindowProc(msg, wParam, lParam) == -1) return -1;
      // Passes on a limit set before the window existed, and sets the text again for the window's
      // real width.
      SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(bufferSize_ - 1));
      Redraw(true);
      return 0;
    case WM_ERASEBKGND:
      reinterpret_cast<DC*>(wParam)->FillSolidRect(GetClientRect(), background_);
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_SIZE:
      Window::WindowProc(msg, wParam, lParam);
      // The Latin face goes with the height of the line the window shows.
      LoadLatinFont();
      // The text set again is measured for the new width; ReplaceSelText recognises it as the same
      // and keeps its Latin flags.
      ResetText(std::string(text_));
      return 0;
    case EM_LIMITTEXT: {
      const auto n = static_cast<std::intptr_t>(wParam);
      // A value below 1 takes the limit away; otherwise a text already longer is cut to it at
      // once.
      limit_ = n < 1 ? kNoLimit : static_cast<std::uint32_t>(n);
      const std::string kept = limit_ == kNoLimit ? text_ : text_.substr(0, limit_);
      ResetText(kept);
      return 0;
    }
    case EM_LINELENGTH:
      return GetTextLength();
    case EM_REPLACESEL:
      ReplaceSelText(lParam ? reinterpret_cast<const char*>(lParam) : "");
      return 0;
    case WM_CLEAR:
      ReplaceSelText({});
      return 0;
    case WM_CHAR:
      OnChar(static_cast<int>(wParam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_KEYUP:
      OnKeyUp();
      return 0;
    case WM_SYSKEYDOWN:
      OnSysKeyDown(static_cast<int>(wParam));
      // Still handed on, so that the system's own Alt keys go on working.
      return Window::WindowProc(msg, wParam, lParam);
    case WM_GETDLGCODE:
      // Characters come as US keys; the engine maps them to glyphs itself
      // and never touches the desktop's keyboard layout.
      return DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
      OnButtonDown(p);
      return 0;
    case WM_LBUTTONUP:
      // Only a capture this edit holds is released, never another window's.
      if (GetCapture() == this) ReleaseCapture();
      Inform(kLeftUp);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(p, wParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnDoubleClick();
      return 0;
    case WM_RBUTTONDOWN:
      Inform(kRightDown);
      return 0;
    case WM_RBUTTONUP:
      Inform(kRightUp);
      return 0;
    case WM_SETFOCUS:
      Window::WindowProc(msg, wParam, lParam);
      OnSetFocus();
      return 0;
    case WM_KILLFOCUS:
      Window::WindowProc(msg, wParam, lParam);
      OnKillFocus();
      return 0;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}
