// Text in and out as a whole: the selection deleted, texts inserted, the
// clipboard, find, replace and replace-all.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit/editor/desktoptext.h"
#include "edit/editor/joinedforms.h"
#include "edit/editor/kxeditor.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesinform.h"
#include "edit/editor/notestext.h"
#include "foundation/kxsystem.h"
#include "toolkit/toolkitservices.h"

void KxEditor::EditEnding(const edit::CaretRecord& before) {
  LocateCaret();
  ComputeCaretX();
  UpdateScrollRanges();
  bool repaint = false;
  ScrollCaretIntoViewH(repaint);
  MarkChanged();
  ClearSelection();
  ReportCaretMove(before);
}

void KxEditor::DeleteSel() {
  if (!HasSelection() || !HasBuffer()) return;
  const edit::CaretRecord before = st_.caret;
  const int start = std::max(0, st_.selStart), end = std::min(st_.selEnd, Len());
  if (!EditBytes(start, end - start, {})) return;
  st_.caret.bufPtr = start;
  LocateCaret();
  if (st_.caret.lineNo < st_.startLine) st_.startLine = st_.caret.lineNo;
  EditEnding(before);
  bool repaint = false;
  ScrollCaretLineIntoView(0, repaint);
}

int KxEditor::Clear() {
  if (!HasSelection()) return 0;
  DeleteSel();
  Invalidate();
  return 1;
}

int KxEditor::Copy() {
  if (!HasSelection() || !HasBuffer()) return 0;
  return KxSetClipboardUtf8(this, SelectionClipboardText()) ? 1 : 0;
}

// What the user selects is offered to the desktop as its primary
// selection, as the programs there do: a middle click pastes it elsewhere.
// Its text is built only when another program asks for it, from what is
// selected then: turning and converting a whole long note at each select
// all or Shift selection stopped the window for most of a second. Once
// the selection is gone (deleted, typed over, the caret moved) or the
// editor holds another item's text, there is nothing to give.
void KxEditor::OfferSelection() {
  if (!HasSelection() || !HasBuffer()) return;
  const platform::WeakRef<KxEditor> self(this);
  const unsigned serial = offerSerial_;
  KxOfferSelectedText(this, [self, serial]() -> std::optional<std::string> {
    const KxEditor* editor = self.Get();
    if (!editor || editor->offerSerial_ != serial || !editor->HasSelection() || !editor->HasBuffer())
      return std::nullopt;
    return editor->SelectionClipboardText();
  });
}

std::string KxEditor::SelectionClipboardText() const {
  // Each stretch's own characters, where the text knows where it came from.
  const edit::NotesOrigins none(Text().size());
  const edit::NotesOrigins& origins = st_.origins && st_.origins->Length() == Text().size() ? *st_.origins : none;
  return edit::DesktopTextOf(Text(), static_cast<std::size_t>(std::max(st_.selStart, 0)),
                             static_cast<std::size_t>(std::max(st_.selEnd, 0)), origins, !st_.leftToRight,
                             toolkit::Services::Get().Language(), *notes_);
}

int KxEditor::CopyAndDelete() {
  if (!Copy()) return 0;
  DeleteSel();
  return 1;
}

int KxEditor::Cut() {
  if (!CopyAndDelete()) return 0;
  Invalidate();
  return 1;
}

int KxEditor::CutToScope(int length) const {
  if (st_.hasScope && static_cast<long long>(st_.bufferScope) < static_cast<long long>(length) + BufLen())
    return st_.bufferScope - BufLen() - 1;
  return length;
}

// The bytes go in at the caret, which moves behind them; false when the
// scope leaves no room or the block cannot grow. A text the scope cuts is
// reported to the listeners (event kCutToScope).
bool KxEditor::InsertAtCaret(std::string bytes, const edit::PutIn& what) {
  const edit::CaretRecord before = st_.caret;
  const int wanted = static_cast<int>(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(INT32_MAX / 2)));
  const int length = CutToScope(wanted);
  if (length < 1) {
    if (wanted > 0 && st_.hasScope) Inform(kCutToScope);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(length));
  const int at = st_.caret.bufPtr;
  if (!EditBytes(at, 0, bytes, Written{0, 0, what})) return false;
  st_.caret.bufPtr = at + length;
  LocateCaret();
  if (st_.caret.lineNo >= st_.startLine + rowsPerPage_)
    st_.startLine = std::max(0, st_.caret.lineNo - rowsPerPage_ + 1);
  EditEnding(before);
  if (length < wanted) Inform(kCutToScope);
  return true;
}

int KxEditor::PasteText() {
  const std::optional<std::string> desktop = KxGetClipboardUtf8(this);
  if (!desktop) return 0;
  // The whole clipboard text is taken; only the scope may cut it. It is
  // read as a UTF-8 file of it is, and kept beside the notes: its own
  // characters are what a save or a copy of it gives.
  std::u32string unheld;
  edit::NotesSource::Reading how;
  how.rightToLeft = !st_.leftToRight;
  std::optional<edit::NotesSource::Read> read =
      edit::NotesSource::ReadUtf8(*desktop, how, toolkit::Services::Get().Language(), &unheld);
  if (!read) return 0;
  int pasted = 0;
  if (!read->glyphs.empty() && EnsureBuffer()) {
    DeleteSel();
    pasted = InsertAtCaret(std::move(read->glyphs), edit::PutIn::Pasted(std::move(read->source))) ? 1 : 0;
  }
  // What the notes could not take is said, not left out without a word.
  lastPasteUnheld_ = std::move(unheld);
  if (!lastPasteUnheld_.empty()) Inform(kPasteUnheld);
  return pasted;
}

int KxEditor::Paste() {
  if (!PasteText()) return 0;
  Invalidate();
  return 1;
}

int KxEditor::InsertText(const char* text, bool reverseLines) {
  if (!text || !*text || !EnsureBuffer()) return 0;
  std::string copy(text);
  if (reverseLines) edit::ReverseLines(copy, st_.setEndLineChar ? edit::LineEnds::ParagraphCrLf : edit::LineEnds::CrLf);
  if (!InsertAtCaret(std::move(copy))) return 0;
  bool repaint = false;
  ScrollCaretLineIntoView(0, repaint);
  Invalidate();
  return 1;
}

// ---- Find and replace ----

std::string KxEditor::FindKeys(const edit::LetteredText& text) {
  return edit::FindKeysOf(text, edit::SharedLettersOf(text.glyphs, TypedLetters()));
}

edit::SharedLetterReader KxEditor::LetterReader() const {
  return edit::SharedLetterReader(Text(), st_.origins.get(), *notes_);
}

edit::LetteredText KxEditor::GetLetteredText() const { return LetterReader().Lettered(); }

namespace {

// What a glyph of the notes is compared by: its letter's free glyph, and
// for a glyph two letters share (`shared`) each letter's free glyph.
struct FindTable {
  std::array<std::uint8_t, 256> fold{}, persian{}, arabic{};
  std::array<bool, 256> shared{};
};
const FindTable& FindTableOf() {
  static const FindTable table = [] {
    FindTable t;
    t.fold = edit::FormFoldTable();
    for (int g = 0; g < 256; ++g)
      if (const edit::SharedPair pair = edit::SharedLetters(static_cast<std::uint8_t>(g))) {
        t.shared[static_cast<std::size_t>(g)] = true;
        t.persian[static_cast<std::size_t>(g)] = edit::LetterKey(pair.persian);
        t.arabic[static_cast<std::size_t>(g)] = edit::LetterKey(pair.arabic);
      }
    return t;
  }();
  return table;
}

// Whether `keys` match the glyphs of `text` from `at` (room for them there).
// The glyphs first; a glyph two letters share only asks which it is where
// the rest matched (the letter may mean reading its line again).
bool MatchesIn(std::string_view text, std::string_view keys, std::size_t at, const FindTable& t,
               edit::SharedLetterReader& letters) {
  bool shared = false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const auto g = static_cast<std::uint8_t>(text[at + k]), key = static_cast<std::uint8_t>(keys[k]);
    if (!t.shared[g]) {
      if (t.fold[g] != key) return false;
    } else if (key != t.persian[g] && key != t.arabic[g]) {
      return false;
    } else {
      shared = true;
    }
  }
  for (std::size_t k = 0; shared && k < keys.size(); ++k) {
    if (!t.shared[static_cast<std::uint8_t>(text[at + k])]) continue;
    const char32_t letter = letters.LetterAt(at + k);
    if (letter != 0 && edit::LetterKey(letter) != static_cast<std::uint8_t>(keys[k])) return false;
  }
  return true;
}

}  // namespace

bool KxEditor::MatchesAt(std::string_view keys, int at, edit::SharedLetterReader& letters) const {
  if (at < 0 || static_cast<long long>(at) + static_cast<long long>(keys.size()) > Len()) return false;
  return MatchesIn(Text(), keys, static_cast<std::size_t>(at), FindTableOf(), letters);
}

std::optional<int> KxEditor::FindFrom(std::string_view keys, int from, edit::SharedLetterReader& letters) const {
  const FindTable& table = FindTableOf();
  const std::string_view text = Text();
  const int last = Len() - static_cast<int>(keys.size());
  for (int at = std::max(from, 0); at <= last; ++at)
    if (MatchesIn(text, keys, static_cast<std::size_t>(at), table, letters)) return at;
  return std::nullopt;
}

// Keeps the caret out of the avoid rectangle: above it when a row fits
// there, else just below it.
void KxEditor::ApplyAvoidRect(int pointY) {
  const platform::RECT& a = avoid_;
  if (a.Width() <= 0 || a.Height() <= 0) return;
  const int row = st_.caret.lineNo;
  const int x = st_.caret.posX - (st_.wordWrap ? 0 : GetHScrollPos());
  if (x < a.left || x >= a.right || pointY < a.top || pointY >= a.bottom) return;
  if (lineHeight_ < a.top)
    st_.startLine = row;
  else
    st_.startLine = std::max(0, std::max(row - rowsPerPage_, row - a.Height() / lineHeight_));
  st_.caret.posY = (row - st_.startLine) * lineHeight_;
}

void KxEditor::ShowFound(int screenRow, int pointOffset) {
  const int row = st_.caret.lineNo;
  if (row < st_.startLine || row >= st_.startLine + rowsPerPage_) st_.startLine = std::max(row - screenRow, 0);
  st_.caret.posY = (row - st_.startLine) * lineHeight_;
  ApplyAvoidRect(st_.caret.posY + pointOffset);
}

int KxEditor::Find(const char* text, bool wrap) { return text ? Find(edit::LetteredText{text, {}}, wrap) : 0; }

int KxEditor::Find(const edit::LetteredText& text, bool wrap) {
  if (text.glyphs.empty() || !HasBuffer()) return 0;
  const std::string keys = FindKeys(text);
  edit::SharedLetterReader letters = LetterReader();
  std::optional<int> at = FindFrom(keys, st_.caret.bufPtr, letters);
  if (!at && wrap) at = FindFrom(keys, 0, letters);
  if (!at) return 0;
  const int screenRow = st_.caret.lineNo - st_.startLine;
  st_.caret.bufPtr = *at + static_cast<int>(keys.size());
  LocateCaret();
  ComputeCaretX();
  st_.selStart = *at;
  st_.selEnd = st_.caret.bufPtr;
  ShowFound(screenRow, lineHeight_);
  UpdateCaret();
  SetVScrollPos(st_.startLine);
  bool repaint = false;
  ScrollCaretIntoViewH(repaint);
  Invalidate();
  return 1;
}

// A replacement's letters: those its box was typed with, else those two
// languages share as the letters of its own word-final glyphs, where it has
// any, else as the keyboard's.
edit::PutIn KxEditor::ReplacementOf(const edit::LetteredText& with) {
  return edit::PutIn::Typed(with.glyphs, edit::SharedLettersOf(with.glyphs, TypedLetters()), 0, with.Told());
}

int KxEditor::Replace(const char* find, const char* replacement) {
  if (!find) return 0;
  return Replace(edit::LetteredText{find, {}}, edit::LetteredText{replacement ? replacement : "", {}});
}

int KxEditor::Replace(const edit::LetteredText& find, const edit::LetteredText& replacement) {
  if (find.glyphs.empty() || !HasSelection() || !HasBuffer()) return 0;
  const std::string keys = FindKeys(find);
  edit::SharedLetterReader letters = LetterReader();
  if (st_.selEnd - st_.selStart != static_cast<int>(keys.size()) || !MatchesAt(keys, st_.selStart, letters)) return 0;
  const edit::CaretRecord before = st_.caret;
  const std::string& with = replacement.glyphs;
  const int r = static_cast<int>(with.size()), s = st_.selEnd - st_.selStart, at = st_.selStart;
  if (!EditBytes(at, s, with, Written{0, 0, ReplacementOf(replacement)})) return 0;
  // The letters at both ends of the replacement join what stands around it.
  edit::ReshapeSeam(st_.block.Data(), Len(), at);
  edit::ReshapeSeam(st_.block.Data(), Len(), at + r);
  Reindex();
  st_.caret.bufPtr = std::max(0, st_.caret.bufPtr + r - s);
  const int screenRow = before.lineNo - st_.startLine;
  LocateCaret();
  ComputeCaretX();
  ShowFound(screenRow, 0);
  EditEnding(before);
  Invalidate();
  return 1;
}

int KxEditor::ReplaceAll(const char* find, const char* replacement) {
  if (!find) return 0;
  return ReplaceAll(edit::LetteredText{find, {}}, edit::LetteredText{replacement ? replacement : "", {}});
}

int KxEditor::ReplaceAll(const edit::LetteredText& find, const edit::LetteredText& replacement) {
  if (find.glyphs.empty() || !HasBuffer()) return 0;
  const std::string keys = FindKeys(find);
  const std::string& with = replacement.glyphs;
  const int l = static_cast<int>(keys.size()), r = static_cast<int>(with.size());
  std::vector<int> matches;
  {
    edit::SharedLetterReader letters = LetterReader();
    for (std::optional<int> at = FindFrom(keys, 0, letters); at; at = FindFrom(keys, *at + l, letters))
      matches.push_back(*at);
  }
  if (matches.empty()) return 0;
  const edit::CaretRecord before = st_.caret;
  const long long newLength = Len() + static_cast<long long>(r - l) * static_cast<long long>(matches.size());
  // A text that would outgrow the editor's scope or its block is refused
  // whole, and said so apart from a text that is not there.
  if (newLength > INT32_MAX - 2) return kReplaceRefused;
  if (st_.hasScope && newLength + 1 > static_cast<long long>(st_.bufferScope)) return kReplaceRefused;
  std::string text;
  std::vector<int> seams;
  text.reserve(static_cast<std::size_t>(newLength));
  int from = 0, beforeCaret = 0;
  for (const int at : matches) {
    text.append(Text().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(at - from)));
    seams.push_back(static_cast<int>(text.size()));
    text += with;
    seams.push_back(static_cast<int>(text.size()));
    from = at + l;
    if (at < before.bufPtr) ++beforeCaret;
  }
  text.append(Text().substr(static_cast<std::size_t>(from)));
  for (const int seam : seams) edit::ReshapeSeam(text.data(), static_cast<int>(text.size()), seam);
  // The new block is made whole before the old one goes.
  auto block = edit::TextBlock::FromText(
      text, static_cast<int>(std::min<long long>(
                (static_cast<long long>(text.size()) + 2 + edit::kBlockStep - 1) / edit::kBlockStep * edit::kBlockStep,
                INT32_MAX)));
  if (!block) return kReplaceRefused;
  MarkChanged();
  if (st_.origins)
    st_.origins->ReplaceEvery(matches, static_cast<std::size_t>(l), with.size(), ReplacementOf(replacement));
  st_.block = std::move(*block);
  Reindex();
  st_.caret.bufPtr = std::max(0, st_.caret.bufPtr + (r - l) * beforeCaret);
  const int screenRow = before.lineNo - st_.startLine;
  LocateCaret();
  ComputeCaretX();
  st_.startLine = std::max(st_.caret.lineNo - screenRow, 0);
  EditEnding(before);
  Invalidate();
  return static_cast<int>(matches.size());
}
