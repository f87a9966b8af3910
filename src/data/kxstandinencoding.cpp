/*
 * Encodes UTF-8 text as one byte per character. EncodeDataText decodes a code point at a time,
 * tries the ASCII, punctuation and digit rules, then looks the rest up in the letter and mark
 * tables. The first character that fits no rule ends the encoding, so no partial text is returned.
 */
#include "data/kxstandinencoding.h"

#include <array>

namespace tavl {
namespace {

// Letters in the order of their stand-in bytes, from 128 on.
constexpr std::array<char32_t, 44> kLetters = {
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B,
    0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0641, 0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x0647,
    0x0648, 0x0649, 0x064A, 0x067E, 0x0686, 0x0698, 0x06A9, 0x06AF, 0x06CC, 0x200C, 0x0640};

// Diacritics: fathatan, dammatan, kasratan, fatha, damma, kasra, shadda,
// sukun, superscript alef, hamza above, hamza below.
constexpr std::array<char32_t, 11> kMarks = {0x064B, 0x064C, 0x064D, 0x064E, 0x064F, 0x0650,
                                              0x0651, 0x0652, 0x0670, 0x0654, 0x0655};
// Runs parallel to kMarks, so both tables change together: index 6 pairs U+0651 with 7, index 7
// pairs U+0652 with 11. IsDiacriticByte must accept each of these values.
constexpr std::array<std::uint8_t, 11> kMarkBytes = {1, 2, 3, 4, 5, 6, 7, 11, 12, 14, 15};

// Moves i past the character only on success. The caller must pass an i inside s.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  if (b < 0x80) {
    cp = b;
  } else if ((b & 0xE0) == 0xC0) {
    cp = b & 0x1F;
    extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    cp = b & 0x0F;
    extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    cp = b & 0x07;
    extra = 3;
  } else {
    return false;
  }
  // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text is
  // refused before that byte is read.
  if (extra > 0 && i + extra >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return true;
}

}  // namespace

bool IsDiacriticByte(std::uint8_t b) {
  return (b >= 1 && b <= 7) || b == 11 || b == 12 || b == 14 || b == 15 || (b >= 18 && b <= 23);
}

std::optional<std::string> EncodeDataText(std::string_view utf8, char32_t* bad) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    if (!DecodeUtf8(utf8, i, cp)) {
      if (bad) *bad = 0xFFFD;
      return std::nullopt;
    }
    if (cp >= 0x20 && cp < 0x7F) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    if (cp == 0x060C || cp == 0x061B || cp == 0x061F || cp == 0x00AB || cp == 0x00BB) {
      out.push_back(cp == 0x060C ? ',' : cp == 0x061B ? ';' : cp == 0x061F ? '?' : '"');
      continue;
    }
    if (cp >= 0x06F0 && cp <= 0x06F9) {
      out.push_back(static_cast<char>('0' + (cp - 0x06F0)));
      continue;
    }
    if (cp >= 0x0660 && cp <= 0x0669) {
      out.push_back(static_cast<char>('0' + (cp - 0x0660)));
      continue;
    }
    bool done = false;
    for (std::size_t k = 0; k < kLetters.size() && !done; ++k)
      if (kLetters[k] == cp) {
        // The byte is 128 plus the table index: U+0628 at index 7 becomes 135. A letter inserted
        // mid-table would shift the bytes of those after it.
        out.push_back(static_cast<char>(128 + k));
        done = true;
      }
    for (std::size_t k = 0; k < kMarks.size() && !done; ++k)
      if (kMarks[k] == cp) {
        out.push_back(static_cast<char>(kMarkBytes[k]));
        done = true;
      }
    if (!done) {
      // Control characters end here too, a tab or line break among them.
      if (bad) *bad = cp;
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace tavl
