/*
 * Turns MLS slots into glyph text. Walk moves through the bytes and lets ConvImpMls28 handle one
 * slot at a time; the attribute byte decides between plain output and PersianLetter, and the
 * returned count is the distance to the next slot. Letter forms depend on the characters of the
 * neighbouring slots, so Walk passes bytes from both sides. ConvFileMls checks and skips the
 * header first, while ConvStringMls starts at the first byte.
 */
#include "convert/convmls.h"

#include "convert/convbytes.h"
#include "convert/codetable.h"
#include "convert/convfiledriver.h"
#include "convert/findcharindex.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

constexpr std::size_t kMlsHeaderSize = 400;

enum class Slot { Latin, Persian, Marked, Stray };

Slot SlotOf(unsigned char attribute) {
  switch (attribute) {
    case 0x00:
    case 0x40:
      return Slot::Latin;
    case 0x01:
    case 0x41:
      return Slot::Persian;
    case 0x81:
    case 0xC1:
      return Slot::Marked;
    default:
      return Slot::Stray;
  }
}

// The glyphs of a Persian letter; `marked` for the letter of a four-byte slot.
void PersianLetter(const CodeMlsTables& t, unsigned char ch, bool before, bool after, bool marked, std::string& out) {
  // The order of these tests matters, since the first list that holds the letter decides. A marked
  // letter skips the drop list, the second special and the two-glyph list.
  if (!marked && ConvInList(t.drop, ch)) return;
  if (ch == t.specials[0] && ch != 0) {
    out += t.specialStrings[0];
    return;
  }
  if (!marked && ch == t.specials[1] && ch != 0) {
    out += t.specialStrings[1];
    return;
  }
  if (ConvInList(t.expansionList, ch)) {
    ConvPut(out, t.expansionFirst);
    ConvPut(out, t.base[ch]);
    return;
  }
  int k = FindListIndex(t.twoGlyphList, ch);
  if (!marked && k >= 0) {
    ConvPut(out, t.base[ch]);
    ConvPut(out, ConvParallelEntry(t.twoGlyphSeconds, k));
    return;
  }
  k = FindListIndex(t.joinedList, ch);
  if (k >= 0 && before) return ConvPut(out, ConvParallelEntry(t.joinedForms, k));
  k = FindListIndex(t.joiningList, ch);
  if (k >= 0 && after) return ConvPut(out, ConvParallelEntry(t.joiningForms, k));
  k = FindListIndex(t.threeList, ch);
  if (k >= 0 && (before || after)) {
    // Each letter owns three entries: joined before only, joined on both sides, joined after only.
    // For k = 2 with both neighbours joining, the index is 3 * 2 + 1 = 7.
    const std::size_t at = 3 * static_cast<std::size_t>(k) + (before ? (after ? 1 : 0) : 2);
    if (at < t.threeForms.size()) out += t.threeForms[at];
    return;
  }
  ConvPut(out, t.base[ch]);
}

int Walk(std::string_view text, std::string& out, unsigned char edge, foundation::Language language) {
  // Positions before the start read as `edge`: 0 for a string, a space for a file.
  auto back = [&](std::size_t i, std::size_t n) { return i >= n ? static_cast<unsigned char>(text[i - n]) : edge; };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char attribute = ConvByteAt(text, i + 1);
    int step = 1;
    if (i + 1 < text.size()) {
      step = ConvImpMls28(back(i, 4), back(i, 2), back(i, 1), ConvByteAt(text, i), attribute, ConvByteAt(text, i + 2),
                          ConvByteAt(text, i + 3), ConvByteAt(text, i + 4), out, language);
      // With three bytes left the letter is already written; the step of 2 leaves one lone byte,
      // which is passed over without output.
      if (step == 4 && i + 4 > text.size()) step = 2;  // a mark slot cut short
    }
    i += static_cast<std::size_t>(step);
  }
  return static_cast<int>(out.size());
}

}  // namespace

int ConvImpMls28(unsigned char b4, unsigned char b2, unsigned char b1, unsigned char character, unsigned char attribute,
                 unsigned char next2, unsigned char next3, unsigned char next4, std::string& out,
                 foundation::Language language) {
  const CodeMlsTables& t = TablesMls(language);
  const Slot slot = SlotOf(attribute);
  // Moving on by a single byte lets the walk find the slot rhythm again after a stray attribute.
  if (slot == Slot::Stray) return 1;
  if (character == 0x80) {
    out += "\r\n";
    return slot == Slot::Marked ? 4 : 2;
  }
  if (slot == Slot::Latin) {
    ConvPut(out, character);
    return 2;
  }
  const bool marked = slot == Slot::Marked;
  // After a two-byte slot the previous character is b2. After a four-byte slot b1 is its mark and
  // b4 its character, so b4 is consulted only when b1 is a mark code.
  const bool before =
      ConvInList(t.joiningLetters, b2) || (ConvInList(t.markCodes, b1) && ConvInList(t.joiningLetters, b4));
  // The next slot's character lies after this slot's own bytes, two further on when there is a
  // mark.
  const bool after = ConvInList(t.nextJoining, marked ? next4 : next2);
  PersianLetter(t, character, before, after, marked, out);
  if (!marked) return 2;
  // The mark follows the letter's glyphs (a special's whole fixed string).
  ConvPut(out, ConvParallelEntry(t.markGlyphs, FindListIndex(t.markCodes, next3)));
  return 4;
}

int ConvStringMls(std::string_view source, std::string& destination, foundation::Language language) {
  destination.clear();
  return Walk(source, destination, 0, language);
}

ConvFileStatus ConvFileMls(std::string_view input, std::string& output, foundation::Language language) {
  output.clear();
  // Input shorter than 400 bytes is refused even if it begins with the magic; exactly 400 bytes
  // gives Ok and empty output.
  if (input.size() < kMlsHeaderSize || input.substr(0, kMlsMagic.size()) != kMlsMagic) {
    return ConvFileStatus::NotMls;
  }
  Walk(input.substr(kMlsHeaderSize), output, ' ', language);
  return ConvFileStatus::Ok;
}

ConvFileStatus ConvFileMls(std::istream& input, std::ostream& output) {
  return ConvFileOnStreams(input, output,
                           [](std::string_view text, std::string& out) { return ConvFileMls(text, out); });
}

}  // namespace conv
