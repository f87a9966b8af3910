// Typing, keys, the clipboard, the mouse and the focus of the edit engine.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "edit/editkeys.h"
#include "edit/kxsuperedit.h"
#include "foundation/latinorder.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtable.h"
#include "foundation/kxfarsi.h"
#include "foundation/kxsystem.h"
#include "platform/caret.h"
#include "platform/clipboard.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/sysmetrics.h"
#include "toolkit/interfacenumber.h"

using namespace platform;

namespace {

constexpr int kCtrlA = 1;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEscape = 27;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
// How far a drag outside the window scrolls per mouse message.
constexpr int kDragStep = 10;

bool Held(int vk) { return GetKeyState(vk) & 0x8000; }

bool IsIn(const std::string& set, int code) {
  return code > 0 && code < 256 && set.find(static_cast<char>(code)) != std::string::npos;
}

}  // namespace

void KxSuperEdit::InsertAt(int at, std::uint8_t glyph) {
  SetSelRange(at, at, false);
  ReplaceSel(std::string(1, static_cast<char>(glyph)), false);
}

void KxSuperEdit::ReplaceAt(int at, std::uint8_t glyph) {
  SetSelRange(at, at + 1, true);
  ReplaceSel(std::string(1, static_cast<char>(glyph)), false);
}

void KxSuperEdit::DeleteBeforeCaret() {
  if (selStart_ == selEnd_ && caretIndex_ > 0) SetSelRange(caretIndex_ - 1, caretIndex_, false);
  ClearSelection();
}

// Where no shaping is wanted: the plain behaviour of an edit.
void KxSuperEdit::DefaultChar(int key) {
  if (readOnly_) return;
  switch (key) {
    case kCtrlC:
      Copy();
      return;
    case kBackspace:
      DeleteBeforeCaret();
      return;
    case kCtrlV:
      Paste();
      return;
    default:
      // A single line holds no control characters (Enter, Escape, Tab).
      if (key >= 32 && key != 127 && key < 256 && !Held(VK_CONTROL))
        ReplaceSel(std::string(1, static_cast<char>(key)), false);
      return;
  }
}

void KxSuperEdit::OnChar(int key) {
  // Ctrl+A selects the text (OnKeyDown) and types nothing.
  if (readOnly_ || key == kCtrlA) return;
  const int layout = foundation::TheFarsi().GetKeyboard();
  const int digit = latinKeys_ ? (key >= '0' && key <= '9' ? key - '0' : -1) : edit::DigitOfKey(key, layout);
  // A left-to-right edit of Latin text (an English edit holds a path or a
  // name) takes the keys as they come; the shaper is for Arabic script.
  if (inputMode_ == kLeftToRight && language_ == foundation::Language::English) {
    DefaultChar(key);
    return;
  }
  if (language_ == foundation::Language::Persian) {
    if (inputMode_ == kLeftToRight) {
      DefaultChar(key);
      return;
    }
    if (digit >= 0) {
      if (inputMode_ == kRightToLeft && !Held(VK_CONTROL)) {
        ClearSelection();
        FollowRightwardRun();
        const int at = selStart_, length = GetTextLength();
        DefaultChar('0' + digit);
        if (GetTextLength() > length) PlaceInReadingOrder(at);
      } else {
        DefaultChar('0' + digit);
      }
      return;
    }
    if (inputMode_ == kNumber) {
      if (key == kBackspace || key == kEscape || key == kTab) DefaultChar(key);
      return;
    }
  } else if (inputMode_ == kNumber) {
    if (key == kBackspace)
      DeleteBeforeCaret();
    else if (digit >= 0)
      ReplaceSel(toolkit::InterfaceNumber(digit), false);
    else if (key == kEscape || key == kTab)
      DefaultChar(key);
    return;
  }
  if (key == kBackspace) {
    // The key-down handler took the glyph (Backspace, or Delete, which
    // sends this): the letters it stood between take the forms typing them
    // side by side gives.
    if (inputMode_ == kTypedLtr) return;
    Shape(kBackspace);
    if (language_ != foundation::Language::Persian) EndScreenWordBeforeCaret();
    return;
  }
  if (key == kTab) {
    DefaultChar(key);
    return;
  }
  const bool caps = latinKeys_ || (GetKeyState(VK_CAPITAL) & 1);
  // With Caps Lock the letter keys type Latin letters, which run left to
  // right like digits.
  if (caps && key < 128 && std::isalpha(key)) {
    Shape(' ', key, true);
    return;
  }
  // What may go on with a run that reads left to right goes in rightwards,
  // in case more of the run follows: with Caps Lock a blank or a sign after
  // a Latin letter («notes.txt»), and a number's separator after a digit.
  const bool printable = key >= 32 && key < 127;
  const std::uint8_t sign = !printable           ? 0
                            : latinKeys_         ? static_cast<std::uint8_t>(key)
                            : RuleReadsStorage() ? glyph::StorageKeyTable(layout)[static_cast<std::size_t>(key - 32)]
                                                 : glyph::ScreenKeyRow(layout)[static_cast<std::size_t>(key - 32)];
  // An edit that holds no marks: the key types nothing, and the word goes
  // on from the letter before the caret as it stood.
  if (!takesMarks_ && !latinKeys_ && printable &&
      (RuleReadsStorage() ? glyph::IsStorageMark(sign) : glyph::IsScreenMark(sign)))
    return;
  const bool goesOn = inputMode_ == kRightToLeft && selStart_ == selEnd_ && printable &&
                      ((caps && FollowsLatinLetter(selStart_)) ||
                       (selStart_ > 0 && IsDigitGlyph(selStart_ - 1) && IsNumberSeparator(sign)));
  // Latin keys type their own signs; the neighbours part as before a blank.
  if (latinKeys_ && printable)
    Shape(' ', sign, goesOn);
  else
    Shape(key, 0, goesOn || digit >= 0);
}

// Whether the glyph at `index` is a sign or a blank a run that reads left
// to right may hold.
bool KxSuperEdit::IsRunSign(int index) const {
  const char32_t c = RuleCharacter(static_cast<std::uint8_t>(text_[static_cast<std::size_t>(index)]));
  return (c >= 0x20 && c < 0x7F && !std::isalnum(static_cast<int>(c))) || c == 0x066B || c == 0x066C;
}

// Whether a Latin letter stands left of `at`, with only signs and blanks
// between.
bool KxSuperEdit::FollowsLatinLetter(int at) const {
  const std::vector<bool> letters = Letters();
  while (at > 0 && !letters[static_cast<std::size_t>(at - 1)] && IsRunSign(at - 1)) --at;
  return EndsLatinLetter(at);
}

bool KxSuperEdit::RuleReadsStorage() const { return storageFace_ || language_ == foundation::Language::Persian; }

char32_t KxSuperEdit::RuleCharacter(std::uint8_t glyph) const {
  return glyph::LatinRuleCharacter(glyph, false, RuleReadsStorage());
}

bool KxSuperEdit::IsNumberSeparator(std::uint8_t glyph) const {
  const char32_t c = RuleCharacter(glyph);
  return c == '.' || c == ',' || c == '/' || c == ':' || c == 0x066B || c == 0x066C;
}

bool KxSuperEdit::IsDigitGlyph(int index) const {
  const char32_t c = RuleCharacter(static_cast<std::uint8_t>(text_[static_cast<std::size_t>(index)]));
  return c >= '0' && c <= '9';
}

// Whether the glyph left of `at` is a Latin letter.
bool KxSuperEdit::EndsLatinLetter(int at) const {
  const std::vector<bool> letters = Letters();
  return at > 0 && at <= static_cast<int>(letters.size()) && letters[static_cast<std::size_t>(at - 1)];
}

// Where the number, or the Latin run, that ends at `end` begins in the text
// as it stands; `end` when none does.
int KxSuperEdit::RightwardRunStart(int end) const {
  // The text as the screen shows it: its runs read left to right.
  for (const glyph::TextRun& run : glyph::RunsOf(text_, Letters(), RuleReadsStorage(), glyph::LineOrder::Reading))
    if (static_cast<int>(run.end) == end) return static_cast<int>(run.begin);
  return end;
}

// Digits and Latin letters run rightwards inside right-to-left text, the
// caret right of them, at the run's end in reading order. What is typed
// next in the text's own direction follows the whole run: it goes in at
// the run's left end, and the blanks and signs typed after the run (right
// of it, before the caret) go there first, between the run and what
// follows.
void KxSuperEdit::FollowRightwardRun() {
  const int s = selStart_;
  int end = s;
  while (end > 0 && IsRunSign(end - 1)) --end;
  const int begin = RightwardRunStart(end);
  if (begin == end) return;
  if (end < s) {
    const auto b = static_cast<std::size_t>(begin), e = static_cast<std::size_t>(end);
    const std::string moved = text_.substr(e, static_cast<std::size_t>(s) - e) + text_.substr(b, e - b);
    const std::vector<bool> letters = Letters();
    std::vector<bool> flags(letters.begin() + end, letters.begin() + s);
    flags.insert(flags.end(), letters.begin() + begin, letters.begin() + end);
    SetSelRange(begin, s, false);
    insertingLatin_ = flags;
    ReplaceSel(moved, false);
    insertingLatin_.clear();
  }
  SetSelRange(begin, begin, false);
}

// Whether Shape types a byte of a number or a Latin run into right-to-left
// text: a digit, or a letter with Caps Lock.
bool KxSuperEdit::TypesRunCore(int key, int sign, bool rightwards) const {
  if (inputMode_ != kRightToLeft) return false;
  if (sign != 0) return rightwards ? std::isalpha(sign) != 0 : IsIn(edit::DigitCodes(language_), sign);
  return edit::DigitOfKey(key, foundation::TheFarsi().GetKeyboard()) >= 0;
}

// Lays out again the stretch of the text around the boundary `caret` that
// the run rule reads as one (signs, blanks, Latin letters, digits): `edit`
// gets it in the order right-to-left text keeps it (the screen's turned
// round) with its letter flags and the caret's boundary there, and answers
// the boundary the caret goes to, or nothing to leave the text as it is.
// When the edit places a byte just typed at `typed`, Undo takes the byte
// back with the layout.
bool KxSuperEdit::EditRunStretch(int caret, const StretchEdit& edit, int typed) {
  const int n = GetTextLength();
  const bool storage = RuleReadsStorage();
  const std::vector<bool> letters = Letters();
  auto inStretch = [&](int i) {
    return glyph::InRunStretch(static_cast<std::uint8_t>(text_[static_cast<std::size_t>(i)]),
                               letters[static_cast<std::size_t>(i)], storage);
  };
  int from = caret, to = caret;
  while (from > 0 && inStretch(from - 1)) --from;
  while (to < n && inStretch(to)) ++to;
  const std::string before = text_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  const std::vector<bool> beforeFlags(letters.begin() + from, letters.begin() + to);
  std::string stretch(before.rbegin(), before.rend());
  std::vector<bool> flags(beforeFlags.rbegin(), beforeFlags.rend());
  const std::optional<std::size_t> at = edit(stretch, flags, static_cast<std::size_t>(to - caret));
  if (!at) return false;
  std::reverse(stretch.begin(), stretch.end());
  std::reverse(flags.begin(), flags.end());
  if (stretch != before || flags != beforeFlags) {
    // The undo step that holds the byte just typed grows to hold the whole
    // stretch: Undo puts back the stretch as it read before the typing
    // began, with its Latin letters.
    const bool widen = typed >= from && typed < to && undoStart_ <= typed && typed < undoEnd_ &&
                       static_cast<int>(stretch.size()) == to - from;
    const int low = std::min(from, undoStart_), high = std::max(to, undoEnd_);
    std::string undoText;
    std::vector<bool> undoLatin;
    if (widen) {
      std::vector<bool> raw = latinLetters_;
      raw.resize(text_.size(), false);
      std::vector<bool> kept = undoLatin_;
      kept.resize(undoText_.size(), false);
      auto textOf = [&](int a, int b) {
        return text_.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
      };
      undoText = textOf(low, undoStart_) + undoText_ + textOf(undoEnd_, high);
      undoLatin.assign(raw.begin() + low, raw.begin() + undoStart_);
      undoLatin.insert(undoLatin.end(), kept.begin(), kept.end());
      undoLatin.insert(undoLatin.end(), raw.begin() + undoEnd_, raw.begin() + high);
    }
    SetSelRange(from, to, false);
    insertingLatin_ = flags;
    ReplaceSel(stretch, false);
    insertingLatin_.clear();
    if (widen) {
      undoText_ = std::move(undoText);
      undoLatin_ = std::move(undoLatin);
      undoStart_ = low;
      undoEnd_ = high;
    }
  }
  // More typing into the stretch joins the step that holds this byte.
  if (typed >= 0 && undoStart_ <= typed && typed < undoEnd_) undoStretch_ = true;
  const int end = from + static_cast<int>(stretch.size() - *at);
  SetSelRange(end, end, false);
  return true;
}

// The digit or Latin letter just typed at `at` (the caret stood left of it)
// goes into the reading order of the stretch around it, laid out again by
// the run rule as a paste of the same text is: a number typed after a Latin
// word and a blank («DOC 12») joins the word's run, and a Latin word typed
// after a number and a blank («12 DOC») takes the number into its run. The
// caret stays right of the run the byte went into, where typing goes on.
void KxSuperEdit::PlaceInReadingOrder(int at) {
  if (at < 0 || at >= GetTextLength()) return;
  const char byte = text_[static_cast<std::size_t>(at)];
  const bool letter = EndsLatinLetter(at + 1);
  EditRunStretch(
      at,
      [&](std::string& stretch, std::vector<bool>& flags, std::size_t caret) {
        // The byte stands right of the caret on the screen: left of it here.
        stretch.erase(caret - 1, 1);
        flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(caret - 1));
        return std::optional<std::size_t>(
            glyph::TypeIntoRightToLeftOrder(stretch, flags, RuleReadsStorage(), caret - 1, byte, letter));
      },
      at);
}

// Backspace where typing goes on after a number or a Latin run (the caret
// right of it) or inside one takes the byte before the caret in reading
// order: the one typed last.
bool KxSuperEdit::EraseFromRun() {
  return EditRunStretch(caretIndex_, [&](std::string& stretch, std::vector<bool>& flags, std::size_t caret) {
    const std::optional<glyph::RunErasure> erased =
        glyph::EraseFromRightToLeftOrder(stretch, flags, RuleReadsStorage(), caret);
    return erased ? std::optional<std::size_t>(erased->caret) : std::nullopt;
  });
}

// A typed key through the glyph shaper: the neighbours of the caret are
// rewritten into their joining forms and the new glyph goes in. The glyph
// right of the caret precedes it in reading order, the one left of it
// follows.
void KxSuperEdit::TypeSign(std::uint8_t glyph) {
  if (readOnly_) return;
  if (RightToLeft())
    Shape(' ', glyph);
  else
    ReplaceSel(std::string(1, static_cast<char>(glyph)), false);
}

void KxSuperEdit::Shape(int key, int sign, bool rightwards) {
  ClearSelection();
  // What follows a run in the text's own direction goes after it, and so
  // does more of a number or a Latin run after the blanks and signs typed
  // last.
  const bool runCore = TypesRunCore(key, sign, rightwards);
  if (inputMode_ == kRightToLeft && ((!rightwards && sign == 0 && key != kBackspace) || runCore)) FollowRightwardRun();
  const int s = selStart_;
  const int n = GetTextLength();
  auto at = [&](int i) { return i >= 0 && i < n ? static_cast<std::uint8_t>(text_[static_cast<std::size_t>(i)]) : 0; };
  int after = at(s - 1);
  int before = at(s) == 0xFF ? 0 : at(s);
  int before2 = at(s + 1);
  bool skipped = false;
  int beforeAt = s;  // where `before` stands
  int typed = key;
  KxFarsi& shaper = foundation::TheFarsi();
  int extra = 0;
  if (language_ == foundation::Language::Persian) {
    // Storage text types as the notes editor's does, through the same
    // rules over the same neighbours: the marks before the caret are looked
    // past by the rules themselves, and the letter under them is the one
    // they reshape.
    auto glyph = [&](int i) { return at(i) == 0xFF ? std::uint8_t{0} : at(i); };
    auto place = [&](int k) { return k == 0 ? -1 : s + k - 1; };
    const StorageBefore back = KxFarsi::LookBack([&](int k) { return glyph(place(k)); });
    StorageTyping c;
    c.b3 = glyph(place(back.b3));
    c.b2 = glyph(place(back.b2));
    c.b1 = glyph(place(back.b1));
    c.n = static_cast<std::uint8_t>(after);
    skipped = KxFarsi::IsZeroWidthMark(c.b1);
    if (skipped) beforeAt = place(back.b2);
    const bool types = shaper.TypeStorage(key, c, inputMode_ == kTypedLtr);
    before = !types ? 0 : skipped ? c.b2 : c.b1;
    typed = c.t;
    after = c.n;
  } else {
    // A Latin letter beside the caret is no Arabic letter of the same byte:
    // the shaper neither joins nor reshapes it.
    auto latin = [&](int i) {
      return i >= 0 && i < n && static_cast<std::size_t>(i) < latinLetters_.size() &&
             latinLetters_[static_cast<std::size_t>(i)];
    };
    if (latin(s)) before = 0;
    if (latin(s + 1)) before2 = 0;
    if (latin(s - 1)) after = 0;
    if (IsIn(edit::SkipCodes(language_), before)) {
      before = before2;
      skipped = true;
      beforeAt = s + 1;
    }
    extra = inputMode_ == kTypedLtr ? shaper.ShapeTypedAlt2(before2, before, typed, after)
                                    : shaper.ShapeTypedAlt(before2, before, typed, after);
  }
  if (sign) {
    typed = sign;
    extra = 0;
  } else if (language_ != foundation::Language::Persian && typed >= '0' && typed <= '9') {
    // A digit key's ASCII digit shows in the interface's shape, as the
    // lists beside the edit show their numbers (a layout with Arabic digits
    // types its own).
    typed = static_cast<std::uint8_t>(toolkit::InterfaceNumber(typed - '0')[0]);
  } else if (key == ' ' && typed == 0 && extra == 0) {
    // The shaper spends a blank on ending the word when the letter before
    // it changes form; the blank still goes in, or two words typed with one
    // blank between them would read (and be searched) as one.
    typed = ' ';
  }
  if (language_ == foundation::Language::Persian) JoinStorage(s, before, typed, after);
  if (before != 0 && beforeAt >= 0 && beforeAt < n) {
    ReplaceAt(beforeAt, static_cast<std::uint8_t>(before));
    SetSelRange(s, s, false);
  }
  if (typed != 0) {
    // Only a rightwards letter is a Latin letter (Caps Lock's); the screen
    // layout's bytes cannot tell it from an Arabic letter afterwards.
    if (rightwards && sign != 0 && std::isalpha(sign)) insertingLatin_ = {true};
    InsertAt(s, static_cast<std::uint8_t>(typed));
    insertingLatin_.clear();
    SetSelRange(s, s, false);
  }
  if (after != 0 && s > 0) {
    ReplaceAt(s - 1, static_cast<std::uint8_t>(after));
    SetSelRange(s, s, false);
  }
  // The simulated caret keys of typing count as a key press too.
  keyDown_ = true;
  if (inputMode_ == kRightToLeft) {
    if (extra != 0) {
      InsertAt(s, static_cast<std::uint8_t>(extra));
      SetSelRange(s, s, false);
    }
    // Digits run rightwards inside right-to-left text, letters leftwards.
    const int caret = rightwards || IsIn(edit::DigitCodes(language_), typed) ? s + 1 : s;
    SetSelRange(caret, caret, false);
    if (runCore && typed != 0 && extra == 0 && GetTextLength() > n) PlaceInReadingOrder(s);
  } else {
    if (extra != 0) InsertAt(s, static_cast<std::uint8_t>(extra));
    SetSelRange(s + 1, s + 1, false);
  }
}

// What the storage rules leave to the edit: a mark keeps the letter before
// it joined, and lam and alef typed side by side leave only the lam-alef.
void KxSuperEdit::JoinStorage(int s, int& before, int& typed, int& after) {
  const int n = GetTextLength();
  auto at = [&](int i) { return i >= 0 && i < n ? static_cast<std::uint8_t>(text_[static_cast<std::size_t>(i)]) : 0; };
  if (edit::IsStorageMark(typed)) {
    before = 0;
    return;
  }
  const edit::StorageLamAlef& g = edit::LamAlefGlyphs();
  if (typed != g.ligature) return;
  if (at(s) == g.lam) {
    before = g.ligature;
    typed = 0;
  } else if (s > 0 && (at(s - 1) == g.alefFree || at(s - 1) == g.alefFinal)) {
    after = g.ligature;
    typed = 0;
  }
}

// After an erase in screen glyphs, whose shaper joins the letters the
// erase brought together but ends no word: a word left before a blank, a
// digit or a Latin letter (left of the caret, after it in reading order)
// ends there as a blank typed there ends it, under its mark too. The
// storage rules do both in their erase step.
void KxSuperEdit::EndScreenWordBeforeCaret() {
  const int s = selStart_, n = GetTextLength();
  if (s <= 0 || s >= n || selStart_ != selEnd_) return;
  auto at = [&](int i) -> int {
    return i >= 0 && i < n ? static_cast<std::uint8_t>(text_[static_cast<std::size_t>(i)]) : 0;
  };
  auto latin = [&](int i) {
    return static_cast<std::size_t>(i) < latinLetters_.size() && latinLetters_[static_cast<std::size_t>(i)];
  };
  if (!(at(s - 1) == ' ' || IsDigitGlyph(s - 1) || latin(s - 1)) || latin(s)) return;
  const int place = IsIn(edit::SkipCodes(language_), at(s)) ? s + 1 : s;
  const int was = at(place) == 0xFF ? 0 : at(place);
  int letter = was, blank = ' ', none = 0;
  foundation::TheFarsi().ShapeTypedAlt(at(place + 1), letter, blank, none);
  if (letter == 0 || letter == was) return;
  ReplaceAt(place, static_cast<std::uint8_t>(letter));
  SetSelRange(s, s, false);
}

void KxSuperEdit::OnKeyDown(int key) {
  keyDown_ = true;
  if (readOnly_) return;
  const bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
  if (key == 'A' && ctrl && !shift) {
    SetSelRange(0, GetTextLength(), false);
    return;
  }
  if (key == VK_INSERT && shift) {
    PasteConverted();
    return;
  }
  if (key == VK_INSERT && ctrl) {
    if (selStart_ != selEnd_) CopyConverted(false);
    return;
  }
  if (key == VK_DELETE && shift) {
    CopyConverted(true);
    return;
  }
  if (!RightToLeft()) {
    const bool passed = (key >= '0' && key <= '9') || key == VK_LEFT || key == VK_UP || key == VK_RIGHT ||
                        key == VK_DOWN || key == VK_HOME || key == VK_END || key == VK_NEXT || key == VK_BACK ||
                        key == VK_DELETE || key == VK_ESCAPE || key == VK_RETURN || key == VK_TAB;
    if (passed) DefaultKeyDown(key);
    return;
  }
  if (key == VK_BACK) {
    if (selStart_ == selEnd_ && inputMode_ == kRightToLeft && EraseFromRun()) return;
    // The glyph right of the caret: in right-to-left text the one typed last.
    if (selStart_ == selEnd_) SetSelRange(caretIndex_, caretIndex_ + 1, false);
    ClearSelection();
    return;
  }
  if (key == VK_DELETE) {
    if (selStart_ != selEnd_) {
      ClearSelection();
    } else if (caretIndex_ > 0) {
      const int s = caretIndex_;
      SetSelRange(s - 1, s, false);
      ClearSelection();
      // The neighbours join again as after Backspace.
      OnChar(kBackspace);
    }
    return;
  }
  DefaultKeyDown(key);
}

void KxSuperEdit::DefaultKeyDown(int key) {
  const bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
  const int n = GetTextLength(), c = caretIndex_;
  int target = c;
  switch (key) {
    case VK_END:
      target = n;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_LEFT:
      target = std::max(c - 1, 0);
      break;
    case VK_RIGHT:
      target = std::min(c + 1, n);
      break;
    default:
      break;
  }
  if (key == VK_DELETE) {
    if (selStart_ == selEnd_) {
      if (!shift)
        selEnd_ = ctrl ? n : std::min(c + 1, n);
      else
        selStart_ = std::max(c - 1, 0);
    }
    ClearSelection();
    return;
  }
  const bool back = key == VK_HOME || key == VK_LEFT, forward = key == VK_END || key == VK_RIGHT;
  if (!back && !forward) return;
  if ((back && c > 0) || (forward && c < n)) {
    if (!shift) {
      selStart_ = selEnd_ = target;
    } else {
      const int fixed = selStart_ == c ? selEnd_ : selStart_;
      selStart_ = std::min(fixed, target);
      selEnd_ = std::max(fixed, target);
    }
    SetCaretIndex(target);
  } else if (selStart_ != selEnd_ && !shift) {
    selStart_ = selEnd_ = c;
  } else {
    return;
  }
  Redraw(false);
}

void KxSuperEdit::OnKeyUp() {
  if (!keyDown_) return;
  keyDown_ = false;
  if (readOnly_) return;
  const std::string now = GetText(false);
  if (now == lastNotified_) return;
  lastNotified_ = now;
  Inform(kChanged);
}

void KxSuperEdit::OnSysKeyDown(int key) {
  if (key == VK_BACK && !readOnly_) Undo();
}

// The clipboard.

void KxSuperEdit::Copy() {
  // A masked edit keeps its text to itself.
  if (selStart_ == selEnd_ || mask_) return;
  SetClipboardCp1256(text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_)));
}

void KxSuperEdit::Paste() {
  const std::optional<std::string> text = GetClipboardCp1256();
  if (!text) return;
  ReplaceSel(text->substr(0, text->find('\0')), false);
}

std::string KxSuperEdit::StorageText(std::size_t from, std::size_t to) const {
  to = std::min(to, text_.size());
  from = std::min(from, to);
  std::string text = text_.substr(from, to - from);
  std::vector<bool> letters = Letters();
  letters = std::vector<bool>(letters.begin() + static_cast<std::ptrdiff_t>(from),
                              letters.begin() + static_cast<std::ptrdiff_t>(to));
  if (RightToLeft()) {
    std::reverse(text.begin(), text.end());
    std::reverse(letters.begin(), letters.end());
    // The clipboard holds Latin runs as they were written.
    glyph::TurnLatinRuns(text, letters, storageFace_, glyph::LineOrder::RightToLeft);
  }
  KxConverter& converter = KxConverter::Program();
  if (language_ == foundation::Language::Arabic) {
    // Into storage glyphs, but for the Latin letters: their bytes would read
    // as the screen glyphs of Arabic letters.
    std::string storage;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = at + 1;
      while (end < text.size() && letters[end] == letters[at]) ++end;
      const std::string piece = text.substr(at, end - at);
      storage += letters[at] ? piece : converter.Convert(piece, foundation::kCodeNotesText, 1);
      at = end;
    }
    text = std::move(storage);
  }
  return text;
}

void KxSuperEdit::CopyConverted(bool cut) {
  if (mask_) return;
  const bool whole = selStart_ == selEnd_;
  const auto from = static_cast<std::size_t>(whole ? 0 : std::min(selStart_, selEnd_));
  const auto to = whole ? text_.size() : static_cast<std::size_t>(std::max(selStart_, selEnd_));
  const std::string text = KxConverter::Program().Convert(StorageText(from, to), foundation::kCodeCopy,
                                                          language_ == foundation::Language::Arabic ? 1 : 0);
  KxSetClipboardText(this, text.c_str());
  if (cut && !whole) ClearSelection();
}

void KxSuperEdit::PasteConverted() {
  const std::optional<std::string> plain = GetClipboardCp1256();
  char* raw = nullptr;
  std::vector<bool> latin;
  if (!KxGetClipboardText(this, &raw, bufferSize_ - 1, language_, false, &latin) || !raw) return;
  std::string text(raw);
  delete[] raw;
  latin.resize(text.size(), false);
  if (RightToLeft()) {
    // The clipboard holds Latin runs as they were written: each turns
    // round, to read left to right once the whole text does.
    glyph::TurnLatinRuns(text, latin, language_ != foundation::Language::Arabic, glyph::LineOrder::Reading);
    std::reverse(text.begin(), text.end());
    std::reverse(latin.begin(), latin.end());
    // A line break that ended the text: screen glyphs have turned it into
    // a blank.
    std::size_t ending = 0;
    if (text.size() >= 2 && text[0] == '\n' && text[1] == '\r')
      ending = 2;
    else if (language_ == foundation::Language::Arabic && plain && plain->ends_with("\r\n") && !text.empty() &&
             text[0] == ' ')
      ending = 1;
    text.erase(0, ending);
    latin.erase(latin.begin(), latin.begin() + static_cast<std::ptrdiff_t>(ending));
  }
  // Latin letters pasted keep their English face.
  insertingLatin_ = latin;
  ReplaceSel(text, true);
  insertingLatin_.clear();
}

// The mouse.

void KxSuperEdit::OnButtonDown(POINT p) {
  // The click was aimed at the cut text the box showed.
  if (Cut()) AnchorAtReadingStart();
  SetFocus();
  const int at = CharFromPos(p.x);
  SetSelRange(at, at, false);
  ShowCaret(this);
  SetCapture();
  Inform(kLeftDown);
}

void KxSuperEdit::OnMouseMove(POINT p, WPARAM keys) {
  if (keys != MK_LBUTTON || text_.empty()) return;
  const int n = GetTextLength(), c = caretIndex_, width = ClientWidth();
  if ((p.x < 0 && c == 0) || (p.x > width && c == n)) return;
  int at = 0;
  if (p.x < 0)
    at = std::max(c - kDragStep, 0);
  else if (p.x > width)
    at = std::min(c + kDragStep, n);
  else
    at = CharFromPos(p.x);
  if (at < 0) return;
  const int fixed = selStart_ == c ? selEnd_ : selStart_;
  selStart_ = std::min(fixed, at);
  selEnd_ = std::max(fixed, at);
  SetCaretIndex(at);
  Redraw(false);
}

void KxSuperEdit::OnDoubleClick() {
  // The first click of the pair may have been answered elsewhere: a key in
  // between can move the focus away (a type switch on the search page).
  if (GetFocus() != this) {
    const WindowRef self(this);
    SetFocus();
    if (!self.Get()) return;
    ShowCaret(this);
  }
  const int n = GetTextLength();
  auto blank = [&](int i) { return text_[static_cast<std::size_t>(i)] == ' '; };
  int start = selStart_, end = selEnd_;
  if (start > 0) --start;
  while (start > 0 && start < n && blank(start)) --start;
  while (start > 0 && !blank(start - 1)) --start;
  while (end < n && !(end > 0 && !blank(end) && blank(end - 1))) ++end;
  SetSelRange(start, end, false);
}

// The focus.

void KxSuperEdit::OnSetFocus() {
  Inform(kFocus);
  focusLost_ = false;
  CreateCaret(this, CaretShape::Solid, GetSystemMetrics(SM_CXBORDER), font_.height);
  ShowCaret(this);
  if (Held(VK_TAB) || Held(VK_RIGHT) || Held(VK_LEFT)) {
    SetSelRange(0, -1, false);
  } else {
    SetCaretIndex(caretIndex_);
    Redraw(true);
  }
  Invalidate(true);
}

void KxSuperEdit::OnKillFocus() {
  Inform(kFocusLost);
  HideCaret(this);
  DestroyCaretOf(this);
  focusLost_ = true;
  Redraw(false);
}
