#pragma once
// Digits typed with the keys of each keyboard, for the tests of the save
// and for the fuzz target's edit scripts: the digit a key types, what a
// file of characters holds of it once saved, and the notes' side of it, as
// the editor types it. A glyph of the notes is a digit's value alone; the
// key says which digit it is, and the digits around it that the writer did
// not type stay as the file has them.
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "edit/editor/notesorigins.h"
#include "foundation/latinorder.h"

namespace editfuzz {

// The keys a digit is typed with: the digit row of a Persian layout (and
// the shifted row of the keyboard of type 1), of an Arabic one, and the
// digits of the Latin keyboard and of the number pad.
enum class DigitKeys { Persian, Arabic, Latin };

// The digit of value `value` those keys type.
inline char32_t DigitOf(DigitKeys keys, int value) {
  const char32_t zero = keys == DigitKeys::Persian  ? char32_t{0x06F0}
                        : keys == DigitKeys::Arabic ? char32_t{0x0660}
                                                    : U'0';
  return zero + static_cast<char32_t>(value);
}

// What a save in the form a file was read in writes for a digit the writer
// typed: the digit itself where the file's encoding holds it (UTF-8 and
// UTF-16 every one, code page 1256 the ASCII ones); else, in code page
// 1256, the ASCII digit of its value, which the save's question names
// before it writes (edit::Unkept).
struct WrittenDigit {
  char32_t written;
  bool named;
};
inline WrittenDigit DigitWritten(char32_t typed, bool codePage) {
  const bool ascii = typed >= U'0' && typed <= U'9';
  if (!codePage || ascii) return {typed, false};
  const char32_t zero = typed >= 0x06F0 ? char32_t{0x06F0} : char32_t{0x0660};
  return {U'0' + (typed - zero), true};
}

// Digit `typed` typed at the glyph boundary `caret` of notes `text` with
// their `origins`, where no letter stands right before the caret (a letter
// there would take the form that ends its word): its glyph goes in as the
// key's digit and, in a right-to-left note, into the reading order of the
// number or Latin run around it, which is turned again with each glyph
// keeping where it came from (edit::NotesOrigins::Rearrange), as the editor
// types it. The caret after it: at the run's right end, where the next
// digit goes. `last`, when given, tells whether the digit came to stand
// last in reading order of the stretch it went into.
inline std::size_t TypeDigit(std::string& text, edit::NotesOrigins& origins, std::size_t caret, char32_t typed,
                             bool rightToLeft, bool* last = nullptr) {
  const char32_t zero = typed >= 0x06F0 ? char32_t{0x06F0} : typed >= 0x0660 ? char32_t{0x0660} : U'0';
  const std::string glyph(1, static_cast<char>('0' + (typed - zero)));
  text.insert(caret, glyph);
  origins.Splice(caret, 0, 1, edit::PutIn::Typed(glyph, foundation::Language::Persian, zero));
  if (last) *last = true;
  if (!rightToLeft) return caret + 1;
  // The stretch the run rule reads as one around the digit.
  auto inStretch = [&](std::size_t i) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    return glyph::InRunStretch(b, (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'), true);
  };
  std::size_t from = caret, to = caret + 1;
  while (from > 0 && inStretch(from - 1)) --from;
  while (to < text.size() && inStretch(to)) ++to;
  const std::size_t typedAt = caret - from;
  std::string segment = text.substr(from, to - from);
  segment.erase(typedAt, 1);
  std::vector<std::size_t> places;
  const std::size_t after = glyph::TypeIntoRightToLeftOrder(segment, typedAt, glyph[0], &places);
  for (std::size_t& p : places) p = p == segment.size() - 1 ? typedAt : p + (p >= typedAt ? 1 : 0);
  origins.Rearrange(from, to - from, places);
  if (last) {
    // The stretch in reading order, each byte with its place in the notes.
    std::string reading = segment;
    std::vector<bool> letters = glyph::StorageLatinLetters(reading);
    std::vector<std::size_t> at(reading.size());
    std::iota(at.begin(), at.end(), std::size_t{0});
    glyph::TurnIntoRightToLeftOrder(reading, letters, true, glyph::LineOrder::RightToLeft, &at);
    *last = places[at.back()] == typedAt;
  }
  text.replace(from, to - from, segment);
  return from + after;
}

}  // namespace editfuzz
