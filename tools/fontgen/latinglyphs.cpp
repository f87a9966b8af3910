/*
 * Builds tables from a byte code to the character drawn for it. The Latin table follows
 * Windows-1252; the symbol table starts from it and replaces only a to z.
 */
#include "codeglyphs.h"

#include "foundation/printfacetable.h"

namespace fontgen {

CodeGlyphs LatinGlyphs() {
  static constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  CodeGlyphs g{};
  for (int c = 32; c < 256; ++c) {
    const char32_t u = c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : static_cast<char32_t>(c);
    // Skipped codes, like those below 32, keep their value-initialized entry.
    if (u == 0 || c == 0x7F) continue;
    CodeGlyph& glyph = g[static_cast<std::size_t>(c)];
    glyph.chars = std::u32string(1, u);
    // The range ends at 0x17F to take in letters from kHigh such as 0x0160; the signs × (0xD7) and
    // ÷ (0xF7) lie inside it and are excluded.
    glyph.letter =
        (u >= U'A' && u <= U'Z') || (u >= U'a' && u <= U'z') || (u >= 0xC0 && u <= 0x17F && u != 0xD7 && u != 0xF7);
  }
  return g;
}

CodeGlyphs SymbolGlyphs() {
  CodeGlyphs g = LatinGlyphs();
  for (int c = 'a'; c <= 'z'; ++c) {
    CodeGlyph& glyph = g[static_cast<std::size_t>(c)];
    glyph.chars = std::u32string(1, foundation::SymbolFaceCharacter(static_cast<std::uint8_t>(c)));
    // LatinGlyphs set this flag for a to z, so it must be cleared.
    glyph.letter = false;
  }
  return g;
}

}  // namespace fontgen
