// Jumps of the text view's caret (to a line, a position, an anchor, a
// word, a mark or a highlight) and the marks set at the caret.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/devreport.h"
#include "foundation/kxparagraph.h"
#include "view/kxview.h"
#include "view/viewevent.h"

namespace {

// Jumps past the source's end are reported; negative ones fail quietly.
bool CheckParag(std::int32_t parag, int count) {
  if (count <= 0) return false;
  if (parag >= 0 && parag < count) return true;
  if (parag > 0)
    foundation::DevReport("Paragraph Error : Paragraph number is out of range\nParagraph number : " +
                          std::to_string(parag));
  return false;
}

}  // namespace

// After a jump within the visible lines: the caret's paragraph colours
// move with it, and the listeners hear of a new paragraph or word.
void KxView::JumpedInView(const KxViewCaret& old) {
  if (caret_.parag != old.parag) {
    if (State().GetCurParagMode()) Invalidate(false);
    Notify(view::kViewParagChanged);
  }
  if (WordsBefore(caret_) != WordsBefore(old)) Notify(view::kViewWordChanged);
}

// A jump that laid the window out from the caret's line.
void KxView::JumpedAndScrolled(std::int32_t parag, std::int32_t line, int mode) {
  SetScrollPos(parag, true, true);
  FillWindow(view::LayoutEngine::kForward, parag, line);
  PlaceCaret(mode);
  Notify(view::kViewParagChanged);
  Notify(view::kViewWordChanged);
  Invalidate(false);
}

bool KxView::GoTo(std::int32_t parag, std::int32_t line, bool force) {
  if (!CheckParag(parag, ParagCount())) return false;
  const int index = Data().FindLineInfo(parag, line);
  const KxViewCaret old = caret_;
  if (!force && index >= 0 && index >= Engine().GetFirstVisLine() && index <= Engine().GetLastVisLine()) {
    caret_.parag = parag;
    caret_.line = line;
    caret_.charInLine = 0;
    PlaceCaret(kPlaceKeep);
    JumpedInView(old);
    return true;
  }
  JumpedAndScrolled(parag, line, kPlaceFirstVisible);
  return true;
}

void KxView::FillTextOffset(KxVPos& pos) const {
  const int index = Data().FindLineInfo(pos);
  if (index < 0) return;
  const KxLineInfo& line = LineAt(index);
  if (pos.charInLine < 0 || pos.charInLine > line.count) return;
  const KxGlyphEntry& entry = line.Entry(pos.charInLine);
  pos.textOffset = entry.textOffset >= 0 ? entry.textOffset : line.textEnd;
}

// A paragraph that is not laid out is laid out for the answer and dropped
// again, so the window's lines stay as they were.
void KxView::SetLineFromAbsolute(KxVPos& pos) {
  if (pos.parag < 0 || pos.parag >= ParagCount()) return;
  const bool laidOut = Data().FindParagLine(pos.parag, true) >= 0;
  if (!laidOut) Engine().MeasureParagraph(pos.parag);
  if (pos.absChar < 0 && pos.line >= 0 && pos.charInLine >= 0)
    Data().SetAbsoluteFromLine(pos);
  else
    Data().SetLineFromAbsolute(pos);
  FillTextOffset(pos);
  if (!laidOut) Data().RemoveParag(pos.parag);
}

bool KxView::GoToPos(KxVPos pos, bool force) {
  if (!CheckParag(pos.parag, ParagCount())) return false;
  SetLineFromAbsolute(pos);
  const KxViewCaret old = caret_;
  caret_ = KxViewCaret(pos);
  const int index = Data().FindLineInfo(pos);
  if (force || index < Engine().GetFirstVisLine() || index > Engine().GetLastVisLine()) {
    JumpedAndScrolled(pos.parag, pos.line, kPlaceKeep);
    return true;
  }
  PlaceCaret(kPlaceKeep);
  JumpedInView(old);
  return true;
}

bool KxView::GoToAnchor(std::int32_t parag, std::int32_t id, bool force, int linesAbove) {
  if (!CheckParag(parag, ParagCount())) return false;
  FillWindow(view::LayoutEngine::kForward, parag, 0);
  KxVPos anchor;
  if (!Data().FindAnchor(parag, id, anchor)) return false;
  Data().SetAbsoluteFromLine(anchor);
  // Laid out from its paragraph's first line, the window may show the
  // anchor already: the paragraph then reads from its start, not from a
  // line or two into it.
  const int line = Data().FindLineInfo(anchor);
  if (line >= Engine().GetFirstVisLine() && line <= Engine().GetLastVisLine()) {
    SetLineFromAbsolute(anchor);
    caret_ = KxViewCaret(anchor);
    JumpedAndScrolled(parag, 0, kPlaceKeep);
    return true;
  }
  if (!GoToPos(anchor, force)) return false;
  for (int i = 0; i < linesAbove; ++i) ScrollLineUp();
  for (int i = 0; i < linesAbove && caret_.parag <= anchor.parag; ++i) CaretDown();
  if (caret_.parag > anchor.parag) CaretUp();
  return true;
}

bool KxView::GoToWord(std::int32_t parag, int word, bool force) {
  if (!CheckParag(parag, ParagCount())) return false;
  FillWindow(view::LayoutEngine::kForward, parag, 0);
  return GoToPos(Data().FindWordPos(parag, word), force);
}

bool KxView::SelectCaretWord() {
  if (!selectionEnabled_ || ParagCount() == 0) return false;
  const KxViewCaret start = FindCaretStop(kWordStart), end = FindCaretStop(kWordEnd);
  const KxVPos& from = start;
  const KxVPos& to = end;
  if (!(from < to)) return false;
  selStart_ = from;
  selEnd_ = to;
  selectionActive_ = true;
  InvalidateSelection(true);
  return true;
}

// The caret is at a mark's or highlight's position (by paragraph and
// absolute character); the window scrolls when its line is not visible.
bool KxView::GoToTarget(bool found, const KxViewCaret& old) {
  if (!found) {
    caret_ = old;
    return false;
  }
  KxVPos target = caret_;
  SetLineFromAbsolute(target);
  caret_ = KxViewCaret(target);
  const int index = Data().FindLineInfo(caret_);
  if (index < Engine().GetFirstVisLine() || index > Engine().GetLastVisLine()) {
    FillWindow(view::LayoutEngine::kForward, caret_.parag, caret_.line);
    Invalidate(false);
  }
  PlaceCaret(kPlaceKeep);
  NotifyCaretMove(old);
  return true;
}

bool KxView::GoToHilit(std::int32_t id) {
  if (ParagCount() == 0) return false;
  const KxViewCaret old = caret_;
  return GoToTarget(Data().GetHilitPos(id, caret_), old);
}

bool KxView::GoToBookmark(std::int32_t id) {
  if (ParagCount() == 0) return false;
  const KxViewCaret old = caret_;
  return GoToTarget(Data().GetBookmarkPos(id, caret_), old);
}

bool KxView::GoToAnnotMark(std::int32_t id) {
  if (ParagCount() == 0) return false;
  const KxViewCaret old = caret_;
  return GoToTarget(Data().GetAnnotMarkPos(id, caret_), old);
}

std::int32_t KxView::GoToNextMark() {
  if (ParagCount() == 0) return 0;
  const KxViewCaret old = caret_;
  std::int32_t id = 0;
  return GoToTarget(Data().StepMark(id, caret_, true), old) ? id : 0;
}

std::int32_t KxView::GoToPrevMark() {
  if (ParagCount() == 0) return 0;
  const KxViewCaret old = caret_;
  std::int32_t id = 0;
  return GoToTarget(Data().StepMark(id, caret_, false), old) ? id : 0;
}

// Marks take room in their line, so an added one lays the text out again.
std::int32_t KxView::AddAtCaret(int kind, bool (KxVDataManager::*add)(KxViewCaret, std::int32_t),
                                std::int32_t& counter) {
  if (ParagCount() == 0) return 0;
  const KxViewCaret at = FindCaretStop(kind);
  const std::int32_t id = counter;
  if (!(Data().*add)(at, id)) return 0;
  Refresh(false);
  ++counter;
  return id;
}

std::int32_t KxView::AddMark() { return AddAtCaret(kWordStart, &KxVDataManager::AddMark, Counters()[0]); }

std::int32_t KxView::AddAnnotMark() { return AddAtCaret(kWordEnd, &KxVDataManager::AddAnnotMark, Counters()[1]); }

std::int32_t KxView::AddBookmark() { return AddAtCaret(kWordStart, &KxVDataManager::AddBookmark, Counters()[3]); }

std::int32_t KxView::AddHilit(KxColor colour) {
  if (!selStart_.IsValid()) return 0;
  // The id is spent even when the data manager drops the highlight.
  const std::int32_t id = Counters()[2]++;
  Data().AddHilit(selStart_, selEnd_, colour, id);
  pendingHilit_ = KxHilit(selStart_, selEnd_, colour, id);
  selStart_.Reset();
  selEnd_.Reset();
  InvalidateSelection(true);
  pendingHilit_.start.Reset();
  pendingHilit_.end.Reset();
  selectionActive_ = false;
  return id;
}

std::int32_t KxView::RemoveMarkAtCaret() {
  if (ParagCount() == 0) return 0;
  const KxViewCaret start = FindCaretStop(kWordStart);
  const KxViewCaret end = FindCaretStop(kWordEnd);
  // The word runs from its start up to the blank after it.
  const std::int32_t limit = std::max(end.absChar, start.absChar + 1);
  std::vector<KxVPosId>& marks = Data().MutableMarks();
  for (auto it = marks.begin(); it != marks.end(); ++it) {
    if (*it < start) continue;
    if (it->parag != start.parag || it->absChar >= limit) break;
    const std::int32_t id = it->id;
    marks.erase(it);
    Refresh(false);
    return id;
  }
  return 0;
}

const std::vector<KxVPosId>* KxView::MarkList(int type) const {
  return type == view::kMarkPlain      ? &Data().Marks()
         : type == view::kMarkAnnot    ? &Data().AnnotMarks()
         : type == view::kMarkBookmark ? &Data().Bookmarks()
                                       : nullptr;
}

std::int32_t KxView::GetMarkIdAtCaret(int type) const {
  const std::vector<KxVPosId>* list = MarkList(type);
  if (!list) return 0;
  for (const KxVPosId& mark : *list)
    if (mark == caret_) return mark.id;
  return 0;
}

std::int32_t KxView::GetMarkIdFromCaret(int type) const {
  const std::vector<KxVPosId>* list = MarkList(type);
  if (!list) return 0;
  // The list is kept in text order: the first mark at or after the caret.
  const auto first = std::lower_bound(list->begin(), list->end(), caret_,
                                      [](const KxVPos& mark, const KxVPos& caret) { return mark < caret; });
  return first != list->end() ? first->id : 0;
}

// Positions loaded from the marks file carry paragraph and absolute
// character only; those in laid-out paragraphs get their line here, the
// others when a jump needs them.
void KxView::ResolveMarkLines(int kinds) {
  auto resolve = [&](KxVPos& pos) {
    if (Data().FindParagLine(pos.parag, true) < 0) return;
    Data().SetLineFromAbsolute(pos);
    FillTextOffset(pos);
  };
  if (kinds & view::kMarkPlain)
    for (KxVPosId& mark : Data().MutableMarks()) resolve(mark);
  if (kinds & view::kMarkAnnot)
    for (KxVPosId& mark : Data().MutableAnnotMarks()) resolve(mark);
  if (kinds & view::kMarkBookmark)
    for (KxVPosId& mark : Data().MutableBookmarks()) resolve(mark);
  if (kinds & view::kMarkHilit)
    for (KxHilit& hilit : Data().MutableHilits()) {
      resolve(hilit.start);
      resolve(hilit.end);
    }
}
