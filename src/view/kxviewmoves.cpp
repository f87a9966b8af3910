// The caret of the text view: its place in a line, steps by character,
// word and line, paging and line scrolling. A move answers whether the
// whole view must be repainted (it was laid out again, or the caret left
// its paragraph while the caret's paragraph has colours of its own).
#include <algorithm>

#include "foundation/kxparagraph.h"
#include "platform/caret.h"
#include "view/kxview.h"
#include "view/viewevent.h"

using namespace platform;

namespace {

constexpr int kBlank = 32;

bool IsBlank(const KxLineInfo& line, int k) { return k >= 0 && k < line.count && line.Entry(k).character == kBlank; }

// Back in the text over a blank before ch, then to the start of the word.
int WordStartBack(const KxLineInfo& line, int ch) {
  if (IsBlank(line, ch - 1)) --ch;
  while (ch > 0 && !IsBlank(line, ch - 1)) --ch;
  return ch;
}

// Forward over a blank at ch, the word, and the blank after it (to the
// line's end when that blank ends the line).
int WordEndForward(const KxLineInfo& line, int ch) {
  if (IsBlank(line, ch)) ++ch;
  while (ch < line.count && !IsBlank(line, ch)) ++ch;
  if (IsBlank(line, ch)) ch = ch == line.count - 1 ? line.count : ch + 1;
  return ch;
}

}  // namespace

void KxView::FillWindow(int direction, std::int32_t parag, std::int32_t line) {
  Engine().FillWindow(direction, parag, line);
}

const KxLineInfo& KxView::LineAt(int index) const { return Data().GetLineInfo(index); }

int KxView::CaretLineIndex() const { return Data().FindLineInfo(caret_); }

int KxView::LineStartChar(int index) const {
  const KxLineInfo& line = LineAt(index);
  int start = 0;
  for (int k = index - 1; k >= 0 && LineAt(k).parag == line.parag; --k) start += LineAt(k).count;
  return start;
}

int KxView::WordsBefore(const KxVPos& pos) const { return Data().CountWordsBefore(pos); }

// A caret whose line is not laid out (the window was laid out elsewhere
// since) starts again at the first visible line.
void KxView::EnsureCaretLine() {
  if (CaretLineIndex() >= 0) return;
  const int first = Engine().GetFirstVisLine();
  if (first < 0 || first >= Data().GetLineCount()) return;
  caret_.parag = LineAt(first).parag;
  caret_.line = LineAt(first).lineNo;
  caret_.charInLine = 0;
}

bool KxView::PlaceCaret(int mode, int x) {
  const int width = State().GetSize().cx;
  if (ParagCount() == 0) {
    caret_.point = {width - State().GetRightMargin() - 2, 2};
    caret_.height = 20;
    UpdateCaret();
    return false;
  }
  const int first = Engine().GetFirstVisLine();
  if (mode == kPlaceFirstVisible && first >= 0 && first < Data().GetLineCount()) {
    caret_.parag = LineAt(first).parag;
    caret_.line = LineAt(first).lineNo;
  }
  EnsureCaretLine();
  const int index = CaretLineIndex();
  if (index < 0) return false;
  const KxLineInfo& line = LineAt(index);
  const bool ltr = Data().GetParagLanguage(caret_) == foundation::Language::English;
  const int left = Data().GetParagLeftMargin(caret_);
  const int right = Data().GetParagRightMargin(caret_);
  const int count = line.count;
  int ch = std::clamp(caret_.charInLine, 0, count);
  switch (mode) {
    case kPlaceLineEnd:
      ch = count;
      break;
    case kPlaceForward:
      // A blank that ends the line takes no room: past it is the line's end.
      if (ch == count - 1 && IsBlank(line, ch)) ch = count;
      if (ch >= count) return false;
      ++ch;
      break;
    case kPlaceBack:
      if (ch == count && IsBlank(line, count - 1)) ch = count - 1;
      if (ch <= 0) return false;
      --ch;
      break;
    case kPlaceNearestX: {
      // The entry edge nearest to x, the later one on a tie.
      const int target = ltr ? x - left : width - right - x - 2;
      int found = 0;
      while (found < count && line.Entry(found).x < target) ++found;
      if (found > 0 && target - line.Entry(found - 1).x < line.Entry(found).x - target) --found;
      ch = found;
      break;
    }
    case kPlaceKeep:
      break;
    default:
      ch = 0;
      break;
  }
  caret_.charInLine = std::clamp(ch, 0, count);
  const KxGlyphEntry& entry = line.Entry(caret_.charInLine);
  caret_.height = line.height - 4;
  caret_.point.x = ltr ? entry.x + left : width - right - entry.x - 2;
  int y = 2;
  if (first >= 0) {
    for (int k = first; k < index; ++k) y += LineAt(k).height;
    for (int k = index; k < first; ++k) y -= LineAt(k).height;
  }
  caret_.point.y = y;
  caret_.absChar = LineStartChar(index) + caret_.charInLine;
  caret_.textOffset = entry.textOffset >= 0 ? entry.textOffset : line.textEnd;
  UpdateCaret();
  return true;
}

void KxView::UpdateCaret() {
  if (!hasFocus_ || !textWnd_.IsAlive()) return;
  CreateCaret(&textWnd_, CaretShape::Solid, 2, std::max(1, caret_.height));
  SetCaretPos(caret_.point.x, caret_.point.y);
  if (caretEnabled_) ShowCaret(&textWnd_);
}

void KxView::GetCaretPoint(POINT& point, int& height) const {
  point = {caret_.point.x, caret_.point.y + State().GetTopMargin() - 2};
  height = caret_.height + 4;
}

// The visible line at y (text coordinates): lines start 2 pixels down, and
// a point above or below the visible lines takes the first or the last.
void KxView::CaretToLineAt(int y) {
  const int first = Engine().GetFirstVisLine();
  const int last = std::min(Engine().GetLastVisLine(), Data().GetLineCount() - 1);
  if (first < 0 || last < first) return;
  int top = 2;
  int k = first;
  while (k < last && top + LineAt(k).height <= y) top += LineAt(k++).height;
  caret_.parag = LineAt(k).parag;
  caret_.line = LineAt(k).lineNo;
}

bool KxView::SetCaretFromPoint(int x, int y) {
  const std::int32_t parag = caret_.parag;
  CaretToLineAt(y);
  PlaceCaret(kPlaceNearestX, x);
  return caret_.parag != parag && State().GetCurParagMode();
}

bool KxView::CaretUp() {
  EnsureCaretLine();
  const int index = CaretLineIndex();
  if (index < 0) return false;
  const std::int32_t parag = caret_.parag;
  const int x = caret_.point.x;
  bool repaint = false;
  if (index > 0) {
    const KxLineInfo& above = LineAt(index - 1);
    caret_.parag = above.parag;
    caret_.line = above.lineNo;
    if (index == Engine().GetFirstVisLine()) {
      Engine().FillWindowFrom(view::LayoutEngine::kForward, above.parag, above.lineNo);
      repaint = true;
    }
  } else {
    if (parag == 0) return false;
    FillWindow(view::LayoutEngine::kForward, parag - 1, -1);
    const KxLineInfo& top = LineAt(Engine().GetFirstVisLine());
    caret_.parag = top.parag;
    caret_.line = top.lineNo;
    repaint = true;
  }
  PlaceCaret(kPlaceNearestX, x);
  return repaint || (caret_.parag != parag && State().GetCurParagMode());
}

bool KxView::CaretDown() {
  EnsureCaretLine();
  const int index = CaretLineIndex();
  if (index < 0) return false;
  const std::int32_t parag = caret_.parag;
  const int x = caret_.point.x;
  bool repaint = false;
  if (index == Data().GetLineCount() - 1) {
    if (parag >= ParagCount() - 1) return false;
    FillWindow(view::LayoutEngine::kBackward, parag + 1, 0);
    const KxLineInfo& bottom = LineAt(Engine().GetLastVisLine());
    caret_.parag = bottom.parag;
    caret_.line = bottom.lineNo;
    repaint = true;
  } else {
    const KxLineInfo& below = LineAt(index + 1);
    caret_.parag = below.parag;
    caret_.line = below.lineNo;
    if (index == Engine().GetLastVisLine()) {
      Engine().FillWindowFrom(view::LayoutEngine::kBackward, below.parag, below.lineNo);
      repaint = true;
    }
  }
  PlaceCaret(kPlaceNearestX, x);
  return repaint || (caret_.parag != parag && State().GetCurParagMode());
}

// Left and right follow the screen: in right-to-left text left is forward.
bool KxView::CaretLeft() {
  EnsureCaretLine();
  return CaretAcross(Data().GetParagLanguage(caret_) != foundation::Language::English);
}

bool KxView::CaretRight() {
  EnsureCaretLine();
  return CaretAcross(Data().GetParagLanguage(caret_) == foundation::Language::English);
}

// One entry forward or back in the text; at a line's end (start) to the
// start of the next line (the end of the one before), but not past the
// source's ends.
bool KxView::CaretAcross(bool forward) {
  if (PlaceCaret(forward ? kPlaceForward : kPlaceBack)) return false;
  if (forward) {
    if (CaretLineIndex() == Data().GetLineCount() - 1 && caret_.parag == ParagCount() - 1) return false;
    const bool repaint = CaretDown();
    CaretLineStart();
    return repaint;
  }
  if (CaretLineIndex() == 0 && caret_.parag == 0) return false;
  const bool repaint = CaretUp();
  CaretLineEnd();
  return repaint;
}

// By a word in the text: back to the start of the word, or forward past
// it and the blank after it; at a line's end, one step across the line.
bool KxView::CaretWordStep(bool forward, bool (KxView::*crossLine)()) {
  EnsureCaretLine();
  const int index = CaretLineIndex();
  if (index < 0) return false;
  const KxLineInfo& line = LineAt(index);
  const int ch = std::clamp(caret_.charInLine, 0, line.count);
  if (ch == (forward ? line.count : 0)) return (this->*crossLine)();
  caret_.charInLine = forward ? WordEndForward(line, ch) : WordStartBack(line, ch);
  PlaceCaret(kPlaceKeep);
  return false;
}

bool KxView::CaretWordLeft() {
  EnsureCaretLine();
  return CaretWordStep(Data().GetParagLanguage(caret_) != foundation::Language::English, &KxView::CaretLeft);
}

bool KxView::CaretWordRight() {
  EnsureCaretLine();
  return CaretWordStep(Data().GetParagLanguage(caret_) == foundation::Language::English, &KxView::CaretRight);
}

// Where the word at the caret starts or ends, or its line, without moving
// the caret; never across the caret's line. A word's end is the blank after
// it.
KxViewCaret KxView::FindCaretStop(int kind) {
  EnsureCaretLine();
  KxViewCaret stop = caret_;
  const int index = CaretLineIndex();
  if (index < 0) return stop;
  const KxLineInfo& line = LineAt(index);
  const int count = line.count;
  int ch = std::clamp(caret_.charInLine, 0, count);
  int absShift = 0;
  switch (kind) {
    case kWordStart:
      if ((ch > 0 && !IsBlank(line, ch - 1)) || ch == count) ch = WordStartBack(line, ch);
      break;
    case kWordEnd:
      if (ch < count && !IsBlank(line, ch)) ch = WordEndForward(line, ch);
      if (ch > 0 && IsBlank(line, ch - 1)) {
        if (ch == count)
          absShift = -1;  // the blank that ends the line stays the line's end
        else
          --ch;
      }
      break;
    case kLineStart:
      ch = 0;
      break;
    default:
      ch = count;
      break;
  }
  stop.charInLine = ch;
  stop.absChar = LineStartChar(index) + ch + absShift;
  const KxGlyphEntry& entry = line.Entry(ch);
  stop.textOffset = entry.textOffset >= 0 ? entry.textOffset : line.textEnd;
  PlaceCaret(kPlaceKeep);
  return stop;
}

// Paging keeps the caret's place on the screen: the last visible line
// becomes the first (or the first the last). On the last page (the first)
// only the caret moves, to the text's last line (first line).
bool KxView::PageStep(bool down) {
  const int edge = down ? Engine().GetLastVisLine() : Engine().GetFirstVisLine();
  if (edge < 0 || edge >= Data().GetLineCount()) return false;
  const POINT at = caret_.point;
  const std::int32_t parag = caret_.parag;
  const KxLineInfo& line = LineAt(edge);
  const bool atEnd =
      down ? edge == Data().GetLineCount() - 1 && line.parag == ParagCount() - 1 : line.parag == 0 && line.lineNo == 0;
  if (atEnd) {
    caret_.parag = line.parag;
    caret_.line = line.lineNo;
    PlaceCaret(kPlaceNearestX, at.x);
    return caret_.parag != parag && State().GetCurParagMode();
  }
  FillWindow(down ? view::LayoutEngine::kForward : view::LayoutEngine::kBackward, line.parag, line.lineNo);
  CaretToLineAt(at.y);
  PlaceCaret(kPlaceNearestX, at.x);
  return true;
}

// One line of text more at the bottom (or top); the caret goes to the
// start of the first visible line.
void KxView::ScrollLineDown() {
  const int last = Engine().GetLastVisLine();
  if (ParagCount() == 0 || last < 0 || last >= Data().GetLineCount()) return;
  const KxLineInfo& bottom = LineAt(last);
  if (last == Data().GetLineCount() - 1 && bottom.parag == ParagCount() - 1) return;
  std::int32_t parag = bottom.parag + 1, line = 0;
  if (last + 1 < Data().GetLineCount()) {
    parag = LineAt(last + 1).parag;
    line = LineAt(last + 1).lineNo;
  }
  const KxViewCaret old = caret_;
  FillWindow(view::LayoutEngine::kBackward, parag, line);
  PlaceCaret(kPlaceFirstVisible);
  NotifyCaretMove(old);
  Invalidate(false);
}

void KxView::ScrollLineUp() {
  const int first = Engine().GetFirstVisLine();
  if (ParagCount() == 0 || first < 0 || first >= Data().GetLineCount()) return;
  const KxLineInfo& top = LineAt(first);
  if (top.parag == 0 && top.lineNo == 0) return;
  std::int32_t parag = top.parag - 1, line = -1;
  if (first > 0) {
    parag = LineAt(first - 1).parag;
    line = LineAt(first - 1).lineNo;
  }
  const KxViewCaret old = caret_;
  FillWindow(view::LayoutEngine::kForward, parag, line);
  PlaceCaret(kPlaceFirstVisible);
  NotifyCaretMove(old);
  Invalidate(false);
}

void KxView::NotifyCaretMove(const KxViewCaret& old) {
  if (caret_.parag != old.parag) {
    SetScrollPos(caret_.parag, true, true);
    Notify(view::kViewParagChanged);
  }
  if (caret_.parag >= 0 && old.parag >= 0 && WordsBefore(caret_) != WordsBefore(old)) Notify(view::kViewWordChanged);
}
