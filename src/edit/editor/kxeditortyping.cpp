// Typing: keys become glyphs through the keyboard table and are shaped with
// their neighbours into the forms that join them; Latin bytes and digits are
// stored as typed, so that a Latin word or a number typed into a
// right-to-left note is stored reversed and reads left to right on screen.
#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "edit/editor/kxeditor.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtable.h"
#include "foundation/kxfarsi.h"
#include "foundation/latinorder.h"
#include "platform/focus.h"
#include "platform/keys.h"

namespace {

constexpr std::uint8_t kLamAlef = KxFarsi::kLamAlef;
constexpr std::uint8_t kLamJoining = KxFarsi::kLamJoining;

bool IsAlef(std::uint8_t b) { return KxFarsi::IsAlef(b); }
bool IsMark(std::uint8_t b) { return edit::IsZeroWidthMark(b); }

// What ends the word of the letter before it: anything but a letter that
// joins it (or a tatweel, which joins both sides) and the marks, which stand
// on a letter: a blank, a tab, a line end, a sign, a digit, a Latin letter,
// a character the notes show as '?'.
bool EndsWord(std::uint8_t b) {
  if (b == 0 || IsMark(b)) return false;
  const glyph::Joining j = glyph::StorageJoining(b);
  return j != glyph::Joining::Dual && j != glyph::Joining::Right && j != glyph::Joining::Causing;
}

foundation::Language KeyboardLetters() { return KxEditor::TypedLetters(); }

// The letters before a place of the text, past its marks, into `c`:
// `place(k)` is where the k-th byte back stands (-1: none), `at` a byte.
template <class Context, class Place, class At>
void LookBackInto(Context& c, const Place& place, const At& at) {
  const StorageBefore before = KxFarsi::LookBack([&](int k) { return at(place(k)); });
  c.b1At = place(before.b1);
  c.b2At = place(before.b2);
  c.b1 = at(c.b1At);
  c.b2 = at(c.b2At);
  c.b3 = at(place(before.b3));
}

}  // namespace

foundation::Language KxEditor::TypedLetters() { return glyph::LayoutLetters(foundation::TheFarsi().GetKeyboard()); }

void KxEditor::MarkChanged() {
  if (st_.changed) return;
  Inform(kFirstChange);
  st_.changed = true;
}

bool KxEditor::ScopeRefuses(int key) const { return st_.hasScope && key != 8 && BufLen() > st_.bufferScope; }

void KxEditor::OnChar(int key) {
  using namespace platform;
  if (key == 0 || (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) return;
  if (key == 27) {
    Inform(kEscape);
    return;
  }
  if (ScopeRefuses(key)) return;
  const edit::CaretRecord saved = st_.caret;
  TypeChar(key);
  ReportCaretMove(saved);
}

KxEditor::Context KxEditor::GetTypingContext(int key) const {
  const int c = st_.caret.bufPtr;
  Context ctx;
  ctx.t = static_cast<std::uint8_t>(key);
  auto after = [&](int from) {
    int m = from;
    while (m < Len() && IsMark(At(m))) ++m;
    ctx.n = At(m);
    ctx.nAt = m < Len() ? m : -1;
  };
  // The glyph next to the caret (next to the glyph Backspace or Delete
  // takes) and the way the glyphs before it go: back in the text, or on in
  // the reversed right-to-left run of a left-to-right note.
  int next = c - 1, step = -1;
  if (key == 8) {
    next = c - 2;
    after(c);
  } else if (key == kDeleteKey) {
    after(c + 1);
  } else if (st_.leftToRight && st_.language == edit::Keyboard::Persian) {
    next = c, step = 1;
    ctx.n = At(c - 1);
    ctx.nAt = c >= 1 ? c - 1 : -1;
  } else {
    ctx.n = At(c);
    ctx.nAt = c < Len() ? c : -1;
  }
  auto place = [&](int k) { return k == 0 ? -1 : next + step * (k - 1); };
  LookBackInto(ctx, place, [&](int i) { return At(i); });
  return ctx;
}

// The glyphs around the caret through the program's one shaper, which the
// Persian edits type with too.
void KxEditor::ShapeContext(Context& c, bool mapKey) const {
  if (mapKey && c.t > 31 && c.t < 127) c.t = KeyTable()[static_cast<std::size_t>(c.t - 32)];
  const StorageStep step = c.t == 8 || c.t == kDeleteKey      ? StorageStep::Erase
                           : c.t == 13 || c.t == edit::kBlank ? StorageStep::EndWord
                                                              : StorageStep::Glyph;
  StorageTyping typing{c.b3, c.b2, c.b1, c.t, c.n};
  KxFarsi::ShapeStorage(typing, step, false, KeyboardLetters());
  c.b3 = typing.b3;
  c.b2 = typing.b2;
  c.b1 = typing.b1;
  c.t = typing.t;
  c.n = typing.n;
}

void KxEditor::TypeChar(int key) {
  if (!EnsureBuffer()) return;
  bool repaint = false, deletedSelection = false;
  if (HasSelection()) {
    DeleteSel();
    deletedSelection = repaint = true;
  }
  ScrollCaretLineIntoView(0, repaint);
  Context ctx = GetTypingContext(key);
  std::uint8_t code = static_cast<std::uint8_t>(key);
  // A word ended before a blank or a line end by the key before this one.
  const EndedWord ended = std::exchange(endedWord_, {});
  switch (key) {
    case 8:
      if (deletedSelection) break;
      // Straight after typing into a run, Backspace takes what was typed
      // last; elsewhere (after a click, say) the glyph before the caret.
      if (!st_.leftToRight && FollowsTypedRun(st_.lastPrevLeter)) {
        if (const int erased = EraseFromRun(); erased >= 0) {
          code = static_cast<std::uint8_t>(erased);
          break;
        }
      }
      if (st_.caret.bufPtr == 0) break;
      code = At(st_.caret.bufPtr - 1);
      DeletePrevChar(ctx, ended);
      break;
    case 9:
      break;
    case 13:
      if (st_.singleLine) {
        Inform(kEnterInSingleLine);
        break;
      }
      // A line ends after the number or the Latin phrase typed last.
      if (!st_.leftToRight && FollowsTypedRun(st_.lastPrevLeter)) SkipOppositeRun();
      SplitRunAtCaret();
      ctx = GetTypingContext(key);
      InsertLineBreak(ctx);
      break;
    case kDeleteKey:
      if (st_.caret.bufPtr >= Len()) break;
      code = At(st_.caret.bufPtr);
      DeleteNextChar(ctx, ended);
      break;
    default: {
      const bool persian = st_.language != edit::Keyboard::Latin;
      // What the key types decides the path: on the keyboard with shifted
      // digits a digit comes from a sign key, and a digit key types a sign.
      const std::uint8_t typed = persian && key > 31 && key < 127 ? KeyTable()[static_cast<std::size_t>(key - 32)]
                                                                  : static_cast<std::uint8_t>(key);
      if (persian && (typed == 0 || key > 255)) break;
      const std::uint8_t last = st_.lastPrevLeter;
      if (persian && !edit::IsDigit(typed)) {
        if (!st_.leftToRight && FollowsTypedRun(last)) SkipOppositeRun();
        // A blank goes into a run as any sign of it does.
        if (typed != edit::kBlank) SplitRunAtCaret();
        ctx = GetTypingContext(key);
        code = InsertGlyph(ctx, typed, ended);
      } else {
        if (st_.leftToRight && (edit::IsRtlChar(last) || last == edit::kBlank)) {
          SkipOppositeRun();
          ctx = GetTypingContext(key);
        }
        ctx.t = typed;
        InsertPlainChar(ctx, DigitZeroOfKey(key));
        code = typed;
      }
      UpdateScrollRanges();
      break;
    }
  }
  st_.lastPrevLeter = code;
  AutoScrollH();
  ScrollCaretIntoViewH(repaint);
  if (repaint) Invalidate(false);
  UpdateCaret();
  Inform(kCharTyped);
}

void KxEditor::WriteShaped(edit::KeyEdit& edit, const Context& c) {
  if (c.b2At >= 0) edit.Set(c.b2At, c.b2);
  if (c.b1At >= 0) edit.Set(c.b1At, c.b1);
  if (c.nAt >= 0) edit.Set(c.nAt, c.n);
}

char32_t KxEditor::DigitZeroOfKey(int key) const {
  using namespace platform;
  // The number pad types the desktop's digits, whichever keyboard: its key
  // is down while its character comes.
  const bool pad = key >= '0' && key <= '9' && (GetKeyState(VK_NUMPAD0 + (key - '0')) & 0x8000);
  if (st_.language == edit::Keyboard::Latin || pad) return U'0';
  return glyph::LayoutDigitZero(foundation::TheFarsi().GetKeyboard());
}

bool KxEditor::Apply(const edit::KeyEdit& edit, char32_t digitZero) {
  const int removed = edit.To() - edit.From();
  const edit::KeyEdit::Change& change = edit.KeysChange();
  if (change.at < 0) return EditBytes(edit.From(), removed, edit.Bytes());
  // The key's glyph (or what it erased) as the letter the keyboard types;
  // the glyphs around it only took new forms.
  Written written;
  written.before = change.at - edit.From();
  written.after = removed - written.before - change.removed;
  written.what = edit::PutIn::Typed(std::string_view(edit.Bytes())
                                        .substr(static_cast<std::size_t>(std::max(written.before, 0)),
                                                static_cast<std::size_t>(std::max(change.inserted, 0))),
                                    KeyboardLetters(), digitZero);
  return EditBytes(edit.From(), removed, edit.Bytes(), written);
}

// After an insertion at the caret's row: the caret record and the rows from
// the one above it are painted again.
void KxEditor::AfterInsertion(int row) {
  LocateCaret();
  ComputeCaretX();
  InvalidateLines(std::max(row - 1, 0), st_.wordWrap ? -1 : st_.caret.lineNo);
}

std::uint8_t KxEditor::InsertGlyph(Context c, std::uint8_t typed, const EndedWord& ended) {
  const int at = st_.caret.bufPtr;
  const bool ltr = st_.leftToRight && st_.language == edit::Keyboard::Persian;
  const int row = st_.caret.lineNo;
  edit::KeyEdit edit(Text(), at);
  // The word goes on: a letter that joins the one before it (or a typed
  // tatweel, which joins both), typed after the letter a blank or a line end
  // ended, gives that letter its joining form again, as if the word had not
  // been ended.
  const glyph::Joining joining = glyph::StorageJoining(typed);
  if ((joining == glyph::Joining::Dual || joining == glyph::Joining::Right || joining == glyph::Joining::Causing) &&
      Holds(ended)) {
    edit.Set(ended.at, ended.joined);
    if (c.b1At == ended.at) c.b1 = ended.joined;
    if (c.b2At == ended.at) c.b2 = ended.joined;
  }
  ShapeContext(c, true);
  WriteShaped(edit, c);
  int caret = at;
  // Lam and alef typed one after the other become the one lam-alef glyph.
  if (c.t == kLamAlef && c.b1 == kLamJoining) {
    edit.Put(c.b1At, kLamAlef);
  } else if (c.t == kLamAlef && IsAlef(c.n)) {
    edit.Put(c.nAt, kLamAlef);
  } else {
    // The right-to-left run of a left-to-right note grows in reversed order.
    edit.Insert(at, std::string(1, static_cast<char>(c.t)));
    if (!ltr) caret = at + 1;
  }
  const std::optional<EndedWord> ends = EndWordIn(edit, caret);
  if (!Apply(edit)) return c.t;
  st_.caret.bufPtr = caret;
  KeepEndedWord(ends, ended);
  AfterInsertion(row);
  return c.t;
}

// A letter typed right before anything that does not join it (a blank, a
// tab, a line end, a sign, a digit, a Latin letter), or left there by
// Backspace, is the last of its word until more is typed: it takes the form
// a blank typed after it would give it, so that the text, and every file,
// copy and printout of it, ends the word there whether or not more is
// typed (the conversions would join it to the sign with a tatweel). Its form that joins is kept for the letter typed
// next, which goes on with the word (InsertGlyph). At the very end of the text the letter stays joined while the typing
// goes on, as the word's end is not known. `caret` is where the key leaves the caret in the text `edit` makes; the
// letter's new form goes into `edit`, so that the key stays one splice.
std::optional<KxEditor::EndedWord> KxEditor::EndWordIn(edit::KeyEdit& edit, int caret) const {
  if (st_.leftToRight || caret >= edit.Length() || !EndsWord(edit.At(caret))) return std::nullopt;
  auto place = [&](int k) { return k == 0 ? -1 : caret - k; };
  const StorageBefore before = KxFarsi::LookBack([&](int k) { return edit.At(caret - k); });
  StorageTyping c{edit.At(place(before.b3)), edit.At(place(before.b2)), edit.At(place(before.b1)), edit::kBlank, 0};
  KxFarsi::ShapeStorage(c, StorageStep::EndWord, false, KeyboardLetters());
  // The letter itself, or the letter under the marks typed last.
  for (const auto& [k, now] : {std::pair{before.b1, c.b1}, std::pair{before.b2, c.b2}}) {
    const int at = place(k);
    const std::uint8_t was = edit.At(at);
    if (at < 0 || now == was) continue;
    edit.Set(at, now);
    return EndedWord{at, caret, was, now};
  }
  return std::nullopt;
}

// After the key: the word it ended, else the one the key before ended while
// only marks were typed on its letter or taken from it.
void KxEditor::KeepEndedWord(const std::optional<EndedWord>& now, const EndedWord& before) {
  const EndedWord still{before.at, st_.caret.bufPtr, before.joined, before.ended};
  endedWord_ = now ? *now : Holds(still) ? still : EndedWord{};
}

// Whether the caret still stands after the ended word's letter, marks
// between and nothing else.
bool KxEditor::Holds(const EndedWord& word) const {
  const int at = st_.caret.bufPtr;
  if (word.at < 0 || word.at >= at || word.caret != at || At(word.at) != word.ended) return false;
  for (int k = word.at + 1; k < at; ++k)
    if (!IsMark(At(k))) return false;
  return true;
}

void KxEditor::InsertPlainChar(Context c, char32_t digitZero) {
  const int at = st_.caret.bufPtr, row = st_.caret.lineNo;
  const char typed = static_cast<char>(c.t);
  edit::KeyEdit edit(Text(), at);
  if (!st_.leftToRight) {
    // The glyphs around take the forms of a word that ends (or starts) here.
    ShapeContext(c, false);
    WriteShaped(edit, c);
  }
  edit.Insert(at, std::string(1, typed));
  if (!Apply(edit, digitZero)) return;
  st_.caret.bufPtr = st_.leftToRight ? at + 1 : at;
  if (!st_.leftToRight) {
    // A right-to-left note keeps its Latin runs and numbers turned round, to
    // read left to right from the right, by the run rule of the glyph text
    // that its files and the clipboard turn them back with: the byte goes
    // into the reading order of the signs, letters and digits around it and
    // they are turned again. The caret stays at the right end of a run, where
    // the next byte of it goes.
    // Each byte's origin goes with it: the digit typed keeps its own, and
    // the digits of the number it went into keep theirs, whatever their
    // values.
    const auto [from, to] = RunSegmentAround(at + 1);
    if (from <= at && at < to) {
      const auto typedAt = static_cast<std::size_t>(at - from);
      std::string segment(Text().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
      segment.erase(typedAt, 1);
      std::vector<std::size_t> places;
      const std::size_t caret = glyph::TypeIntoRightToLeftOrder(segment, typedAt, typed, &places);
      // (Places in the segment without the byte typed, which stands at `typedAt`.)
      for (std::size_t& p : places) p = p == segment.size() - 1 ? typedAt : p + (p >= typedAt ? 1 : 0);
      bool same = Text().substr(static_cast<std::size_t>(from), segment.size()) == segment;
      for (std::size_t k = 0; k < places.size() && same; ++k) same = places[k] == k;
      if (same || EditBytes(from, to - from, segment, places)) st_.caret.bufPtr = from + static_cast<int>(caret);
    }
  }
  AfterInsertion(row);
}

// Backspace where typing goes on after a number or a Latin run of a
// right-to-left note (the caret at its right end) or inside one: the byte
// before the caret in reading order goes, the one typed last, and the run
// is laid out again. The byte erased, or -1 when the caret stands at no run.
int KxEditor::EraseFromRun() {
  const int at = st_.caret.bufPtr, row = st_.caret.lineNo;
  const auto [from, to] = RunSegmentAround(at);
  std::string segment(Text().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
  std::vector<bool> letters = glyph::StorageLatinLetters(segment);
  std::vector<std::size_t> places;
  const std::optional<glyph::RunErasure> erased =
      glyph::EraseFromRightToLeftOrder(segment, letters, true, static_cast<std::size_t>(at - from), &places);
  if (!erased) return -1;
  if (segment.empty()) {
    // The run's only byte: an ordinary delete, which shapes the letters
    // either side again as they stand without it.
    st_.caret.bufPtr = from;
    DeleteNextChar(GetTypingContext(kDeleteKey), {});
    return static_cast<std::uint8_t>(erased->byte);
  }
  // (The byte erased goes with its origin, not another of its value.)
  if (!EditBytes(from, to - from, segment, places)) return -1;
  st_.caret.bufPtr = from + static_cast<int>(erased->caret);
  LocateCaret();
  ComputeCaretX();
  InvalidateLines(std::max(std::min(row, st_.caret.lineNo) - 1, 0), -1);
  UpdateScrollRanges();
  return static_cast<std::uint8_t>(erased->byte);
}

// The stretch of a line around the boundary `at` that the run rule reads as
// one: ASCII signs, letters, digits and blanks, and the Arabic number
// separators; no further than kRunReach bytes either way, so that a key
// costs the same in a line of thousands of signs.
std::pair<int, int> KxEditor::RunSegmentAround(int at) const {
  auto inSegment = [&](int i) {
    const std::uint8_t b = At(i);
    return glyph::InRunStretch(b, edit::IsLatinLetter(b), true);
  };
  const int low = std::max(at - kRunReach, 0), high = std::min(at + kRunReach, Len());
  int from = at, to = at;
  while (from > low && inSegment(from - 1)) --from;
  while (to < high && inSegment(to)) ++to;
  return {from, to};
}

// Whether the key typed last went into a run that reads left to right: a
// Latin letter, a digit or a Latin sign, after which the caret stands at the
// run's right end.
bool KxEditor::FollowsTypedRun(std::uint8_t last) {
  return edit::IsLatinLetter(last) || edit::IsDigit(last) || (edit::IsLatinPunct(last) && last > edit::kBlank);
}

// Backspace and Delete: the glyphs either side of the glyph erased take the
// forms they would have had if typed so, the letter before (under its marks)
// too: it joins the letter after it (the blank between two words erased
// joins them, as typing them without it does) or ends its word there. A
// word ended before a blank, a tab or a line end is kept, so that a letter
// typed next goes on with it.
void KxEditor::DeletePrevChar(Context c, const EndedWord& ended) {
  const int at = st_.caret.bufPtr, row = st_.caret.lineNo;
  const std::uint8_t r = At(at - 1);
  edit::KeyEdit edit(Text(), at);
  int from = at - 1;
  std::optional<EndedWord> ends;
  if (r == edit::kLF) {
    if (from > 0 && At(from - 1) == edit::kCR) --from;
    // A paragraph line end goes as a whole.
    if (st_.setEndLineChar && from > 0 && At(from - 1) == edit::kParagraphMark) --from;
    ends = EraseLineEnd(edit, from, at - from);
  } else {
    // The glyph goes with the marks after it.
    c.t = 8;
    ends = EraseShaped(edit, c, from, (c.nAt >= 0 ? c.nAt : Len()) - from);
  }
  if (!Apply(edit)) return;
  st_.caret.bufPtr = from;
  KeepEndedWord(ends, ended);
  LocateCaret();
  ComputeCaretX();
  if (st_.caret.lineNo < st_.startLine) st_.startLine = st_.caret.lineNo;
  InvalidateLines(std::max(std::min(row, st_.caret.lineNo) - 1, 0), -1);
  UpdateScrollRanges();
}

void KxEditor::DeleteNextChar(Context c, const EndedWord& ended) {
  const int at = st_.caret.bufPtr, len = Len();
  const std::uint8_t r = At(at);
  int lineEnd = 0;
  if (r == edit::kCR) lineEnd = at + 1 < len && At(at + 1) == edit::kLF ? 2 : 1;
  if (r == edit::kLF) lineEnd = 1;
  if (st_.setEndLineChar && r == edit::kParagraphMark && At(at + 1) == edit::kCR && At(at + 2) == edit::kLF)
    lineEnd = 3;
  edit::KeyEdit edit(Text(), at);
  std::optional<EndedWord> ends;
  if (lineEnd) {
    ends = EraseLineEnd(edit, at, lineEnd);
  } else {
    c.t = kDeleteKey;
    ends = EraseShaped(edit, c, at, (c.nAt >= 0 ? c.nAt : len) - at);
  }
  if (!Apply(edit)) return;
  KeepEndedWord(ends, ended);
  LocateCaret();
  ComputeCaretX();
  InvalidateLines(std::max(st_.caret.lineNo - 1, 0), -1);
  UpdateScrollRanges();
}

// The `count` bytes from `from` go (a glyph and its marks), the caret stands
// at `from` after them, and the glyphs around take their new forms. The word
// the erase ends before a blank, a tab or a line end, if any: EndWordIn reads
// its letter's joining form before the new forms go in.
std::optional<KxEditor::EndedWord> KxEditor::EraseShaped(edit::KeyEdit& edit, Context c, int from, int count) const {
  ShapeContext(c, false);
  edit.Erase(from, count);
  if (c.nAt >= 0) c.nAt = from;
  const std::optional<EndedWord> ends = EndWordIn(edit, from);
  WriteShaped(edit, c);
  return ends;
}

// A line end erased, as the blank between two words is: the letters either
// side take the forms typing gives them, the word before it joined to the
// one after it. (Marks at the start of the line after leave them as they
// stand.)
std::optional<KxEditor::EndedWord> KxEditor::EraseLineEnd(edit::KeyEdit& edit, int from, int count) const {
  const int after = from + count;
  if (after < Len() && IsMark(At(after))) {
    edit.Erase(from, count);
    return EndWordIn(edit, from);
  }
  Context c;
  c.t = 8;
  c.n = At(after);
  c.nAt = after < Len() ? after : -1;
  auto place = [&](int k) { return k == 0 ? -1 : from - k; };
  LookBackInto(c, place, [&](int i) { return At(i); });
  return EraseShaped(edit, c, from, count);
}

void KxEditor::InsertLineBreak(Context c) {
  c.t = 13;
  ShapeContext(c, false);
  const std::string lineEnd = st_.setEndLineChar ? "\xB1\r\n" : "\r\n";
  const int at = st_.caret.bufPtr, row = st_.caret.lineNo;
  edit::KeyEdit edit(Text(), at);
  WriteShaped(edit, c);
  edit.Insert(at, lineEnd);
  if (!Apply(edit)) return;
  st_.caret.bufPtr = at + static_cast<int>(lineEnd.size());
  LocateCaret();
  ComputeCaretX();
  int first = row - 2;
  if (st_.caret.lineNo >= st_.startLine + rowsPerPage_) {
    st_.startLine = st_.caret.lineNo - rowsPerPage_ + 1;
    first = st_.startLine;
    Invalidate(false);
  }
  InvalidateLines(std::max(first, 0), -1);
  UpdateScrollRanges();
}

// Before a letter or a line break typed into a run of a right-to-left note
// that is laid out on rows of its own in its reading order: the run is
// split where the caret is drawn in that order, its part before the caret
// (its first rows) set ahead of the rest, and the caret between them, so
// that what is typed lands where the caret was drawn. Typed into the run's
// turned bytes as they stand, it would stand between the run's two parts
// in the other order: its first rows after it.
void KxEditor::SplitRunAtCaret() {
  if (st_.leftToRight || !st_.wordWrap || !rows_.Row(st_.caret.lineNo).run) return;
  const auto [begin, end] = rows_.RunBytes(st_.caret.lineNo);
  const int at = st_.caret.bufPtr;
  if (at < begin || at >= end) return;
  // The bytes from the caret to the run's end are its first `end - at` in
  // reading order. Each part is turned again on its own, by the run rule
  // that reads it back: a sign the part ends in stands outside its run.
  std::string reading(Text().substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
  std::vector<bool> letters = glyph::StorageLatinLetters(reading);
  std::vector<std::size_t> places(reading.size());
  std::iota(places.begin(), places.end(), std::size_t{0});
  glyph::TurnIntoRightToLeftOrder(reading, letters, true, glyph::LineOrder::RightToLeft, &places);
  // Each part turned, its bytes' places with it.
  const std::size_t head = static_cast<std::size_t>(end - at);
  std::string split;
  std::vector<std::size_t> from;
  for (const auto& [first, length] : {std::pair{std::size_t{0}, head}, std::pair{head, reading.size() - head}}) {
    std::string part = reading.substr(first, length);
    std::vector<bool> flags = glyph::StorageLatinLetters(part);
    std::vector<std::size_t> partPlaces(places.begin() + static_cast<std::ptrdiff_t>(first),
                                        places.begin() + static_cast<std::ptrdiff_t>(first + length));
    glyph::TurnIntoRightToLeftOrder(part, flags, true, glyph::LineOrder::Reading, &partPlaces);
    split += part;
    from.insert(from.end(), partPlaces.begin(), partPlaces.end());
  }
  bool same = Text().substr(static_cast<std::size_t>(begin), split.size()) == split;
  for (std::size_t k = 0; k < from.size() && same; ++k) same = from[k] == k;
  if (!same && !EditBytes(begin, end - begin, split, from)) return;
  st_.caret.bufPtr = begin + static_cast<int>(head);
  LocateCaret();
  ComputeCaretX();
}

// Moves the caret over a run of the other direction, so that what is typed
// next stands after the whole run. In a right-to-left note the run is a Latin
// run or a number by the run rule of the glyph text, which the caret stands at
// the right end of (its start in the text) while it is typed; in a
// left-to-right note right-to-left glyphs and blanks, where blanks typed last
// (at the run's start in the text, as the run grows backwards) belong after
// it, and move there.
void KxEditor::SkipOppositeRun() {
  const int from = st_.caret.bufPtr;
  int p = from;
  if (!st_.leftToRight) {
    const auto [begin, end] = RunSegmentAround(from);
    const std::string segment(Text().substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
    for (const glyph::TextRun& run :
         glyph::RunsOf(segment, glyph::StorageLatinLetters(segment), true, glyph::LineOrder::RightToLeft))
      if (begin + static_cast<int>(run.begin) == from) p = begin + static_cast<int>(run.end);
  } else {
    auto inRun = [&](std::uint8_t b) { return b == edit::kBlank || edit::IsRtlChar(b); };
    int blanks = 0;
    while (from + blanks < Len() && At(from + blanks) == edit::kBlank) ++blanks;
    p = from + blanks;
    while (p < Len() && inRun(At(p))) ++p;
    if (blanks > 0 && p > from + blanks) {
      const std::string_view run =
          Text().substr(static_cast<std::size_t>(from + blanks), static_cast<std::size_t>(p - from - blanks));
      const std::string moved = std::string(run) + std::string(static_cast<std::size_t>(blanks), ' ');
      EditBytes(from, p - from, moved);
    }
  }
  if (p == from) return;
  st_.caret.bufPtr = p;
  LocateCaret();
  ComputeCaretX();
  InvalidateLines(st_.caret.lineNo, st_.caret.lineNo);
  bool repaint = false;
  ScrollCaretLineIntoView(0, repaint);
  if (repaint) Invalidate(false);
}
