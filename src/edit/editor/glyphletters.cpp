/*
 * Maps storage glyphs to the characters they stand for and answers questions about those
 * characters. SameLetters builds on GlyphCharacters and FoldedCharacter, while HasGlyph asks the
 * glyph reader itself. Answers that cost a lookup are remembered for later calls.
 */
#include "edit/editor/glyphletters.h"

#include <array>

#include <vector>

#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "platform/codepage.h"

namespace edit {

std::u32string GlyphCharacters(std::uint8_t g, foundation::Language letters) {
  const glyph::GlyphRow* row = glyph::StorageRow(g, letters);
  // Without a table row, printable ASCII stands for itself and other bytes give an empty string.
  if (!row || row->cp == 0) return g >= 0x20 && g < 0x7F ? std::u32string(1, g) : std::u32string();
  std::u32string chars(1, row->cp);
  if (row->cp2 != 0) {
    // A mark combined with shadda: the vowel first, as Unicode orders them.
    if (row->kind == glyph::GlyphKind::Mark)
      chars.insert(chars.begin(), row->cp2);
    else
      chars += row->cp2;
  }
  return chars;
}

bool LeftOut(char32_t c) {
  return c == 0x200D || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0xFEFF;
}

bool HasGlyph(char32_t c) {
  // Also keeps the index below within the 0x10000 entries of the table.
  if (c >= 0x10000) return false;
  // Asked once for each character, as the glyph text's reading answers it.
  static std::vector<std::int8_t> known(0x10000, -1);
  // -1 means not asked yet, 0 no and 1 yes. The reference stays valid because the vector is never
  // resized.
  std::int8_t& answer = known[c];
  if (answer < 0) {
    std::string one;
    platform::AppendUtf8(one, c);
    std::u32string unheld;
    const bool read = glyph::Utf8ToGlyphsReplacing(one, glyph::BaseDirection::RightToLeft, &unheld).has_value();
    answer = read && unheld.empty() ? 1 : 0;
  }
  return answer == 1;
}

char32_t FoldedCharacter(char32_t c) {
  if (c == 0x06A9) return 0x0643;
  if (c == 0x06CC) return 0x064A;
  // Arabic 0x0665 and Persian 0x06F5 both become '5'.
  if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);
  if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);
  return c;
}

bool SameLetters(std::uint8_t a, std::uint8_t b) {
  if (a == b) return true;
  // Each glyph's letters, folded; a glyph that is no letter only as itself.
  static const auto kFolded = [] {
    std::array<std::u32string, 256> folded;
    for (int g = 0; g < 256; ++g) {
      const auto byte = static_cast<std::uint8_t>(g);
      if (!glyph::IsStorageLetter(byte)) continue;
      for (char32_t c : GlyphCharacters(byte, foundation::Language::Persian)) folded[g] += FoldedCharacter(c);
    }
    return folded;
  }();
  // Glyphs that are no letters have empty entries; without the first test any two of them would
  // count as the same.
  return !kFolded[a].empty() && kFolded[a] == kFolded[b];
}

}  // namespace edit
