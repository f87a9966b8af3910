/*
 * Supplies the digit, mark and lam-alef glyphs that typing needs, and turns a UTF-8 text into the
 * keystrokes that would type it. The glyph sets come from the glyph tables, and those for storage
 * text are built on first use and then shared. KeysOfText decodes the text to code points, picks
 * the form of a letter by its neighbours and looks up the key of the result.
 */
#include "edit/editkeys.h"

#include <string_view>

#include "foundation/glyphclasses.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtable.h"

namespace edit {

int DigitOfKey(int key, int layout) {
  if (key <= 32 || key > 126) return -1;
  const char32_t c = glyph::LayoutCharacter(layout, key);
  return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1;
}

const std::string& DigitCodes(foundation::Language language) {
  // Storage text keeps its digits ASCII; the screen glyphs add the four
  // Arabic shapes.
  static const std::string storage = "0123456789";
  return language == foundation::Language::Arabic ? glyph::EditDigitGlyphs() : storage;
}

const std::string& SkipCodes(foundation::Language language) {
  static const std::string storage = [] {
    std::string marks;
    // Starts at 1, so the zero byte is never taken for a mark.
    for (int b = 1; b < 256; ++b)
      if (glyph::IsStorageMark(static_cast<std::uint8_t>(b))) marks.push_back(static_cast<char>(b));
    return marks;
  }();
  return language == foundation::Language::Arabic ? glyph::EditSkipGlyphs() : storage;
}

const StorageLamAlef& LamAlefGlyphs() {
  static const StorageLamAlef glyphs = [] {
    using glyph::GlyphForm;
    StorageLamAlef g;
    // A glyph the table lacks is kept as 0.
    g.lam = glyph::StorageByteOf(0x0644, GlyphForm::Init).value_or(0);
    g.alefFree = glyph::StorageByteOf(0x0627, GlyphForm::Isol).value_or(0);
    g.alefFinal = glyph::StorageByteOf(0x0627, GlyphForm::Fina).value_or(0);
    g.ligature = glyph::StorageByteOf(0x0644, GlyphForm::Isol, 0x0627).value_or(0);
    return g;
  }();
  return glyphs;
}

bool IsStorageMark(int glyph) {
  return glyph > 0 && glyph < 256 && glyph::IsStorageMark(static_cast<std::uint8_t>(glyph));
}

namespace {

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone gives the length, and the input is expected to be valid UTF-8. The bytes
    // D9 8A have length 2 and give 0x19 << 6 | 0x0A = 0x64A.
    const int length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t cp = length == 1 ? c : c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

bool IsArabicLetter(char32_t cp) { return (cp >= 0x620 && cp <= 0x64A) || (cp >= 0x671 && cp <= 0x6D3); }
bool IsHaraka(char32_t cp) { return cp >= 0x64B && cp <= 0x652; }

char KeyOf(char32_t cp) {
  // Rows of two characters are passed over, so a ligature's key is not returned for its first
  // letter. The result is 0 when no row has a key.
  for (const glyph::GlyphRow& row : glyph::GlyphRows())
    if (row.cp == cp && row.cp2 == 0 && row.key) return row.key;
  return 0;
}

}  // namespace

std::string KeysOfText(std::string_view utf8) {
  const std::u32string text = CodePoints(utf8);
  std::string keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      keys += static_cast<char>(cp);
      continue;
    }
    if ((cp >= 0x6F0 && cp <= 0x6F9) || (cp >= 0x660 && cp <= 0x669)) {
      // Both digit ranges start at a multiple of 16, so the low four bits are the digit: 0x6F5
      // gives '5'.
      keys += static_cast<char>('0' + (cp & 0xF));
      continue;
    }
    // Vowel marks do not break the joining of letters, so the next letter is looked for behind
    // them.
    std::size_t next = i + 1;
    while (next < text.size() && IsHaraka(text[next])) ++next;
    const bool joinsNext = next < text.size() && IsArabicLetter(text[next]);
    if (joinsNext && cp == 0x626 && i > 0 && IsArabicLetter(text[i - 1])) {
      keys += KeyOf(0x6CC);
      keys += KeyOf(0x654);
      continue;
    }
    // A yeh before another letter takes the key of Persian yeh; at the end of a word it keeps the
    // key of its own free form. Kaf is treated likewise.
    if (joinsNext && cp == 0x64A) cp = 0x6CC;
    if (joinsNext && cp == 0x643) cp = 0x6A9;
    if (const char key = KeyOf(cp)) keys += key;
  }
  return keys;
}

}  // namespace edit
