/*
 * Turns glyph text between reading order and right-to-left order by reversing its runs in place.
 * LatinRuleCharacter first translates each byte into a character the run rule understands, with
 * `letters` flagging the Latin bytes and `storage` choosing the layout; glyph::LatinRuns or
 * glyph::LatinRunsAndNumbers then finds the runs. Typing and erasing turn the line into reading
 * order, edit it there and turn it back, because an edit can join, split or lengthen runs. The
 * flags, and the places when asked for, go through the same reversals as the bytes.
 */
#include "foundation/latinorder.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "foundation/latinruns.h"

namespace glyph {

namespace {

// A character that is no part of a Latin run, for the run rule.
constexpr char32_t kRightToLeftLetter = 0x0627;

const glyph::GlyphRow* RowOf(std::uint8_t b, bool storage) {
  return storage ? glyph::StorageRow(b) : glyph::ScreenRow(b);
}

// The byte of the bracket that pairs with byte `b` in its layout; `b`
// itself when it is no paired bracket.
std::uint8_t PartnerByte(std::uint8_t b, bool storage) {
  const glyph::GlyphRow* row = RowOf(b, storage);
  if (!row || row->kind != glyph::GlyphKind::Punct) return b;
  char32_t partner = 0;
  for (const auto& [open, close] : {std::pair<char32_t, char32_t>{'(', ')'}, {'[', ']'}, {'{', '}'}}) {
    if (row->cp == open) partner = close;
    if (row->cp == close) partner = open;
  }
  if (partner == 0) return b;
  // The partner's byte depends on the layout, so it is looked up by its character; a layout
  // without one leaves the bracket as it is.
  for (int other = 0; other < 256; ++other) {
    const glyph::GlyphRow* o = RowOf(static_cast<std::uint8_t>(other), storage);
    if (o && o->cp == partner && o->kind == glyph::GlyphKind::Punct) return static_cast<std::uint8_t>(other);
  }
  return b;
}

}  // namespace

char32_t LatinRuleCharacter(std::uint8_t b, bool letter, bool storage) {
  // A flagged byte may be no ASCII letter in the screen glyphs; 'a' then stands in, as the rule
  // needs to see some Latin letter.
  if (letter) return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ? static_cast<char32_t>(b) : U'a';
  const glyph::GlyphRow* row = RowOf(b, storage);
  if (!row) return kRightToLeftLetter;
  const bool sign = row->kind == glyph::GlyphKind::Space || row->kind == glyph::GlyphKind::Digit ||
                    row->kind == glyph::GlyphKind::Punct;
  // The Arabic decimal and thousands separators, which may stand within a number.
  const bool separator = row->cp == 0x066B || row->cp == 0x066C;
  // A digit in any of its shapes reads as its ASCII digit.
  if (row->kind == glyph::GlyphKind::Digit) {
    // Tries the ASCII, Arabic-Indic and Persian digits in turn: U+06F5 lies 5 above U+06F0 and
    // gives '5'.
    for (const char32_t zero : {U'0', char32_t{0x0660}, char32_t{0x06F0}})
      if (row->cp >= zero && row->cp <= zero + 9) return U'0' + (row->cp - zero);
    return U'0';
  }
  // A Latin letter without its flag also ends up as the right-to-left letter and so belongs to no
  // run.
  return sign && ((row->cp >= 0x20 && row->cp < 0x7F) || separator) ? row->cp : kRightToLeftLetter;
}

namespace {

// The line the run rule reads for glyph text; with `turned` every bracket
// as its partner (a code page conversion's text, which turns them all).
std::u32string RuleLine(std::string_view text, const std::vector<bool>& letters, bool storage, bool turned = false) {
  // One character a byte, so the offsets of the runs found in this line are also offsets into the
  // text.
  std::u32string line(text.size(), kRightToLeftLetter);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c =
        LatinRuleCharacter(static_cast<std::uint8_t>(text[i]), i < letters.size() && letters[i], storage);
    line[i] = turned && !(i < letters.size() && letters[i]) ? MirroredInRightToLeft(c) : c;
  }
  return line;
}

bool HasLatinLetter(std::string_view text, const std::vector<bool>& letters) {
  // Flags past the end of the text must not count.
  const auto lettersInText = letters.begin() + static_cast<std::ptrdiff_t>(std::min(letters.size(), text.size()));
  return std::find(letters.begin(), lettersInText, true) != lettersInText;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> LatinRunsOf(std::string_view text, const std::vector<bool>& letters,
                                                             bool storage, LineOrder order) {
  // A text without a Latin letter has no Latin run.
  if (!HasLatinLetter(text, letters)) return {};
  return glyph::LatinRuns(RuleLine(text, letters, storage), order);
}

std::vector<TextRun> RunsOf(std::string_view text, const std::vector<bool>& letters, bool storage, LineOrder order) {
  // No early return for a text without Latin letters here, since numbers can form runs by
  // themselves.
  return glyph::LatinRunsAndNumbers(RuleLine(text, letters, storage), order);
}

void TurnLatinRuns(std::string& text, std::vector<bool>& letters, bool storage, LineOrder from, bool partners,
                   std::vector<std::pair<std::size_t, std::size_t>>* turned) {
  letters.resize(text.size(), false);
  if (!HasLatinLetter(text, letters)) return;
  // Brackets are mirrored for the rule only when the text is in reading order and its partners are
  // to be swapped; the text itself is not changed by this.
  const bool partnersTurned = partners && from == LineOrder::Reading;
  // The runs are found once, before any byte moves. Their offsets stay good because each reversal
  // keeps within its own run.
  for (const auto& [begin, end] : glyph::LatinRuns(RuleLine(text, letters, storage, partnersTurned), from)) {
    if (turned) turned->emplace_back(begin, end);
    const auto at = static_cast<std::ptrdiff_t>(begin), to = static_cast<std::ptrdiff_t>(end);
    // The bytes of "abc 12" become "21 cba"; the flags must turn with them to stay on their
    // letters.
    std::reverse(text.begin() + at, text.begin() + to);
    std::reverse(letters.begin() + at, letters.begin() + to);
    // Brackets inside a run are swapped here, while TurnIntoRightToLeftOrder swaps those outside
    // the runs.
    if (!partners) continue;
    for (std::size_t i = begin; i < end; ++i)
      if (!letters[i]) text[i] = static_cast<char>(PartnerByte(static_cast<std::uint8_t>(text[i]), storage));
  }
}

// The right-to-left letter passes neither test, so a byte that maps to it lies outside a stretch.
bool InRunStretch(std::uint8_t b, bool letter, bool storage) {
  const char32_t c = LatinRuleCharacter(b, letter, storage);
  return (c >= 0x20 && c < 0x7F) || c == 0x066B || c == 0x066C;
}

// Works in both directions, `from` naming the order the text has now. Bytes inside a run are
// reversed with their brackets kept; those outside stay in place and have their brackets swapped.
void TurnIntoRightToLeftOrder(std::string& text, std::vector<bool>& letters, bool storage, LineOrder from,
                              std::vector<std::size_t>* places) {
  letters.resize(text.size(), false);
  auto partner = [&](std::size_t i) {
    if (!letters[i]) text[i] = static_cast<char>(PartnerByte(static_cast<std::uint8_t>(text[i]), storage));
  };
  std::size_t at = 0;
  // The runs are taken from the untouched text, as swapped brackets could change what the rule
  // finds. They must come in ascending order, because `at` only moves forward.
  for (const TextRun& run : RunsOf(text, letters, storage, from)) {
    for (; at < run.begin; ++at) partner(at);
    const auto first = static_cast<std::ptrdiff_t>(run.begin), last = static_cast<std::ptrdiff_t>(run.end);
    std::reverse(text.begin() + first, text.begin() + last);
    std::reverse(letters.begin() + first, letters.begin() + last);
    // `places` is reversed alongside so that each entry stays with its byte; brackets swapped
    // outside the runs do not move, so nothing changes there.
    if (places && places->size() >= run.end) std::reverse(places->begin() + first, places->begin() + last);
    at = run.end;
  }
  for (; at < text.size(); ++at) partner(at);
}

namespace {

// Where the boundary `caret` of text in right-to-left order stands in its
// reading order when it stands at a run's right end (after the run: where
// the run was typed on) or inside a run.
std::optional<std::size_t> ReadingPlaceInRun(std::string_view text, const std::vector<bool>& letters, bool storage,
                                             std::size_t caret) {
  // For a run from 3 to 7, caret 3 gives 7 and caret 4 gives 3 + 7 - 4 = 6. Caret 7 is already
  // outside the run and gives nothing.
  for (const TextRun& run : RunsOf(text, letters, storage, LineOrder::RightToLeft)) {
    if (caret == run.begin) return run.end;
    if (caret > run.begin && caret < run.end) return run.begin + run.end - caret;
  }
  return std::nullopt;
}

// The boundary of text in right-to-left order for the boundary `after` of
// its reading order: a run's right end when `after` ends the run.
std::size_t RightToLeftPlace(std::string_view reading, const std::vector<bool>& letters, bool storage,
                             std::size_t after) {
  // Undoes ReadingPlaceInRun: for a run from 3 to 7, place 7 gives 3 and place 6 gives 4.
  // `reading` must be the text before it is turned.
  for (const TextRun& run : RunsOf(reading, letters, storage, LineOrder::Reading)) {
    if (after == run.end) return run.begin;
    if (after > run.begin && after < run.end) return run.begin + run.end - after;
  }
  return after;
}

}  // namespace

std::size_t TypeIntoRightToLeftOrder(std::string& text, std::vector<bool>& letters, bool storage, std::size_t caret,
                                     char byte, bool letter, std::vector<std::size_t>* from) {
  letters.resize(text.size(), false);
  // Has to be worked out while the text is still in right-to-left order. Outside the runs a
  // boundary has the same number in both orders, so the caret itself serves.
  std::size_t at = ReadingPlaceInRun(text, letters, storage, caret).value_or(caret);
  std::string reading = text;
  std::vector<bool> readingLetters = letters;
  std::vector<std::size_t> places;
  if (from) {
    places.resize(text.size());
    // Starts as 0, 1, 2 and so on; after the turns, entry i tells where the byte now at i stood
    // before.
    std::iota(places.begin(), places.end(), std::size_t{0});
  }
  TurnIntoRightToLeftOrder(reading, readingLetters, storage, LineOrder::RightToLeft, from ? &places : nullptr);
  at = std::min(at, reading.size());
  // The new byte gets the old length as its place, a number no earlier byte has. `text` must
  // therefore still be the old one here.
  if (from) places.insert(places.begin() + static_cast<std::ptrdiff_t>(at), text.size());
  // The byte goes in as it reads, so a bracket typed outside a run becomes its partner in the
  // final turn.
  reading.insert(at, 1, byte);
  readingLetters.insert(readingLetters.begin() + static_cast<std::ptrdiff_t>(at), letter);
  text = reading;
  letters = readingLetters;
  // The runs are searched afresh, with the new byte among them.
  TurnIntoRightToLeftOrder(text, letters, storage, LineOrder::Reading, from ? &places : nullptr);
  if (from) *from = std::move(places);
  return RightToLeftPlace(reading, readingLetters, storage, at + 1);
}

std::optional<RunErasure> EraseFromRightToLeftOrder(std::string& text, std::vector<bool>& letters, bool storage,
                                                    std::size_t caret, std::vector<std::size_t>* from) {
  letters.resize(text.size(), false);
  const std::optional<std::size_t> at = ReadingPlaceInRun(text, letters, storage, caret);
  // The text is left alone when the caret is neither inside a run nor at its right end.
  if (!at || *at == 0) return std::nullopt;
  std::string reading = text;
  std::vector<bool> readingLetters = letters;
  std::vector<std::size_t> places;
  if (from) {
    places.resize(text.size());
    std::iota(places.begin(), places.end(), std::size_t{0});
  }
  TurnIntoRightToLeftOrder(reading, readingLetters, storage, LineOrder::RightToLeft, from ? &places : nullptr);
  // The byte erased is the one before the caret in reading order: with a run from 3 to 7 and caret
  // 3, that is byte 6, the run's last.
  const char byte = reading[*at - 1];
  reading.erase(*at - 1, 1);
  readingLetters.erase(readingLetters.begin() + static_cast<std::ptrdiff_t>(*at - 1));
  // Dropping the entry leaves `from` one shorter than the old text, with the erased byte's place
  // missing from it.
  if (from) places.erase(places.begin() + static_cast<std::ptrdiff_t>(*at - 1));
  text = reading;
  letters = readingLetters;
  TurnIntoRightToLeftOrder(text, letters, storage, LineOrder::Reading, from ? &places : nullptr);
  if (from) *from = std::move(places);
  return RunErasure{RightToLeftPlace(reading, readingLetters, storage, *at - 1), byte};
}

std::size_t TypeIntoRightToLeftOrder(std::string& text, std::size_t caret, char byte, std::vector<std::size_t>* from) {
  // In the storage layout the bytes alone tell which letters are Latin, so the flags can be made
  // here and dropped afterwards.
  std::vector<bool> letters = StorageLatinLetters(text);
  return TypeIntoRightToLeftOrder(text, letters, true, caret, byte,
                                  StorageKind(static_cast<std::uint8_t>(byte)) == GlyphKind::Latin, from);
}

std::vector<bool> StorageLatinLetters(std::string_view text) {
  std::vector<bool> letters(text.size(), false);
  for (std::size_t i = 0; i < text.size(); ++i)
    letters[i] = StorageKind(static_cast<std::uint8_t>(text[i])) == GlyphKind::Latin;
  return letters;
}

std::vector<bool> DrawnLatin(std::string_view text, const std::vector<bool>& letters, bool storage, LineOrder order,
                             std::string& shown) {
  shown = std::string(text);
  std::vector<bool> drawn;
  for (const auto& [begin, end] : LatinRunsOf(text, letters, storage, order))
    for (std::size_t i = begin; i < end; ++i) {
      const char32_t c =
          LatinRuleCharacter(static_cast<std::uint8_t>(text[i]), i < letters.size() && letters[i], storage);
      // An Arabic separator within a run keeps its own glyph and is not marked.
      if (c >= 0x7F) continue;
      // Sized at the first marked byte, so an empty answer means that nothing is drawn as Latin;
      // later calls change nothing.
      drawn.resize(text.size(), false);
      drawn[i] = true;
      shown[i] = static_cast<char>(c);
    }
  return drawn;
}

}  // namespace glyph

namespace glyph {

std::vector<bool> LatinRunDigits(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<bool> digits;
  // Empty without any ASCII digit; otherwise the answer has a flag for each byte, even if no digit
  // lies in a run.
  if (std::none_of(text.begin(), text.end(), digit)) return digits;
  digits.resize(text.size(), false);
  for (const auto& [begin, end] : LatinRunsOf(text, StorageLatinLetters(text), true, LineOrder::RightToLeft))
    for (std::size_t i = begin; i < end; ++i) digits[i] = digit(text[i]);
  return digits;
}

}  // namespace glyph
