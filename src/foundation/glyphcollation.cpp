/*
 * Gives storage text an order and an equality that ignore marks, kashida and letter variants. One
 * build fills tables that map each byte to a rank and to the letters it spells; FoldKey turns a
 * text into a string of ranks through them, and comparing two keys compares the texts. Numbers
 * take a separate path, by value, which CollateCompare tries before the keys.
 */
#include "foundation/glyphcollation.h"

#include <algorithm>

#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"

namespace glyph {
namespace {

// The letter a reader takes a character for when matching.
char32_t FoldLetter(char32_t cp) {
  // The Allah ligature folds to alef, its first letter, which serves only for the rank of the byte
  // itself; the letters table spells the word out for keys.
  switch (cp) {
    case 0x622:
    case 0x623:
    case 0x625:
    case 0x671:
    case 0xFDF2:
      return 0x627;
    case 0x643:
      return 0x6A9;
    case 0x64A:
    case 0x649:
    case 0x626:
      return 0x6CC;
    case 0x629:
    case 0x6C0:
      return 0x647;
    case 0x624:
      return 0x648;
    default:
      return cp;
  }
}

// Persian alphabetical order (hamza after alef); Arabic-only letters fold into these.
constexpr char32_t kAlphabet[] = {
    0x627, 0x621, 0x628, 0x67E, 0x62A, 0x62B, 0x62C, 0x686, 0x62D, 0x62E,  0x62F, 0x630,
    0x631, 0x632, 0x698, 0x633, 0x634, 0x635, 0x636, 0x637, 0x638, 0x639,  0x63A, 0x641,
    0x642, 0x6A9, 0x6AF, 0x644, 0x645, 0x646, 0x648, 0x647, 0x6CC, 0xFDFA,
};

bool Ignorable(GlyphKind kind) {
  return kind == GlyphKind::Mark || kind == GlyphKind::Kashida || kind == GlyphKind::Zwnj;
}

struct Tables {
  std::array<std::uint8_t, 256> rank{};
  std::array<std::uint8_t, 256> representative{};
  std::array<std::uint8_t, 256> screen{};
  std::array<std::string, 256> letters;  // FoldLetters
};

// The rank is the letter's position added to the first letter rank: 0x628 stands at index 2 and
// gets firstLetterRank + 2. A letter not in the list gets the rank after the last one, shared with
// others like it.
std::uint8_t LetterRank(char32_t folded, std::uint8_t firstLetterRank) {
  const auto* it = std::find(std::begin(kAlphabet), std::end(kAlphabet), folded);
  return static_cast<std::uint8_t>(firstLetterRank + (it - std::begin(kAlphabet)));
}

// The passes depend on each other: letter ranks need the count of non-letters, and the letters and
// screen tables need finished ranks. The highest rank must stay below 255, which the screen table
// uses for a byte without a storage form.
const Tables& Build() {
  static const Tables tables = [] {
    Tables t;
    // Non-letters first, in byte order; small Latin letters share the capitals' rank.
    int next = kIgnorableRank + 1;
    for (int b = 0; b < 256; ++b) {
      const auto g = static_cast<std::uint8_t>(b);
      const GlyphKind kind = StorageKind(g);
      if (Ignorable(kind)) {
        t.rank[g] = kIgnorableRank;
      } else if (kind == GlyphKind::Letter) {
        // Letters wait for the next pass, which also sets their representative.
        continue;
      } else if (b >= 'a' && b <= 'z') {
        // Capitals come earlier in byte order, so their rank is already set. The small letter
        // takes no new rank, yet still represents itself.
        t.rank[g] = t.rank[static_cast<std::uint8_t>(b - 'a' + 'A')];
      } else {
        t.rank[g] = static_cast<std::uint8_t>(next++);
      }
      t.representative[g] = g;
    }
    const auto firstLetter = static_cast<std::uint8_t>(next);
    static_assert(std::size(kAlphabet) < 100);
    for (int b = 0; b < 256; ++b) {
      const auto g = static_cast<std::uint8_t>(b);
      const GlyphRow* r = StorageRow(g);
      if (!r || r->kind != GlyphKind::Letter) continue;
      const char32_t folded = FoldLetter(r->cp);
      t.rank[g] = LetterRank(folded, firstLetter);
      // The representative is the isolated form of the folded letter, or the byte itself when
      // storage has none.
      const auto rep = StorageByteOf(folded, folded == 0xFDFA ? GlyphForm::None : GlyphForm::Isol);
      t.representative[g] = rep ? *rep : g;
    }
    for (int b = 0; b < 256; ++b) {
      const auto g = static_cast<std::uint8_t>(b);
      const GlyphRow* r = StorageRow(g);
      std::string& letters = t.letters[g];
      // Leaves the string empty, which is how marks, kashida and the non-joiner vanish from keys.
      if (t.rank[g] == kIgnorableRank) continue;
      auto add = [&](char32_t cp, GlyphForm form) { letters.push_back(static_cast<char>(*StorageByteOf(cp, form))); };
      if (r && r->cp == 0xFDF2) {  // Allah: alef, lam, lam, heh
        add(0x627, GlyphForm::Isol);
        add(0x644, GlyphForm::Init);
        add(0x644, GlyphForm::Init);
        add(0x647, GlyphForm::Fina);
      } else if (r && r->kind == GlyphKind::Letter && r->cp2 != 0) {  // lam-alef and its variants
        // A lam-alef thus gives the same key as lam and alef written separately, and one with
        // madda does too, since its alef folds to the plain one.
        add(r->cp, GlyphForm::Init);
        add(r->cp2, GlyphForm::Fina);
      } else {
        letters.push_back(static_cast<char>(g));
      }
    }
    for (int d = 0; d < 256; ++d) {
      const ByteString s = ScreenToStorage(static_cast<std::uint8_t>(d));
      // Only the first storage byte counts when a screen glyph converts to several.
      t.screen[static_cast<std::size_t>(d)] = s.empty() ? 255 : t.rank[s.bytes[0]];
    }
    return t;
  }();
  return tables;
}

}  // namespace

const std::array<std::uint8_t, 256>& CollationTable() { return Build().rank; }
const std::array<std::uint8_t, 256>& ScreenFoldTable() { return Build().screen; }
const std::array<std::uint8_t, 256>& FoldRepresentativeTable() { return Build().representative; }
bool IsFoldIgnorable(std::uint8_t g) { return Build().rank[g] == kIgnorableRank; }

std::string_view FoldLetters(std::uint8_t g) { return Build().letters[g]; }

// The key can be longer than the text, as a ligature adds several ranks, or empty when the text
// holds nothing but ignorable bytes.
std::string FoldKey(std::string_view storageText) {
  const auto& rank = CollationTable();
  std::string out;
  out.reserve(storageText.size());
  for (const char c : storageText)
    for (const char letter : FoldLetters(static_cast<std::uint8_t>(c)))
      out.push_back(static_cast<char>(rank[static_cast<std::uint8_t>(letter)]));
  return out;
}

bool FoldEqual(std::string_view a, std::string_view b) { return FoldKey(a) == FoldKey(b); }

namespace {

// The digits of a number in reading order (storage keeps them reversed);
// false when the word is not a number. A word ending in a letter is told
// at its last byte.
bool NumberDigits(std::string_view storageText, std::string& digits) {
  digits.clear();
  for (auto at = storageText.rbegin(); at != storageText.rend(); ++at)
    for (const char letter : FoldLetters(static_cast<std::uint8_t>(*at))) {
      // Bytes above 127 fail this test whether char is signed or not.
      if (letter < '0' || letter > '9') return false;
      digits.push_back(letter);
    }
  return !digits.empty();
}

int Sign(std::size_t x, std::size_t y) { return x < y ? -1 : x > y ? 1 : 0; }

}  // namespace

bool IsNumberWord(std::string_view storageText) {
  std::string digits;
  return NumberDigits(storageText, digits);
}

// Negative, zero or positive as `a` sorts before, with or after `b`; no value when neither is a
// number. A number sorts before any other word.
std::optional<int> CompareNumbers(std::string_view a, std::string_view b) {
  std::string x, y;
  const bool numberA = NumberDigits(a, x), numberB = NumberDigits(b, y);
  if (!numberA && !numberB) return std::nullopt;
  if (numberA != numberB) return numberA ? -1 : 1;
  auto significant = [](const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string_view() : std::string_view(digits).substr(first);
  };
  const std::string_view p = significant(x), q = significant(y);
  // Without leading zeros the longer number is the larger, so 12 follows 9, and equal lengths
  // compare digit by digit. Working on text means no length can overflow.
  if (const int d = Sign(p.size(), q.size())) return d;
  if (const int d = p.compare(q)) return d < 0 ? -1 : 1;
  // Equal values are ordered by their leading zeros: 7 comes before 007.
  return Sign(x.size(), y.size());
}

// Each step decides only what the one before left equal. The last compares the raw bytes, so 0
// means identical texts and words differing only in marks still have a fixed order. String
// comparison treats chars as unsigned, so ranks above 127 sort correctly.
int CollateCompare(std::string_view a, std::string_view b) {
  int d = 0;
  if (const std::optional<int> numbers = CompareNumbers(a, b)) d = *numbers;
  if (d == 0) d = FoldKey(a).compare(FoldKey(b));
  if (d == 0) d = a.compare(b);
  return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

}  // namespace glyph
