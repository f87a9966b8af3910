/*
 * Answers what a typed key or a glyph byte means to an edit: which digit it is, which codes are
 * digits or skipped marks, and which bytes make up lam-alef. Language 1 gets the screen glyph
 * sets, every other value the storage sets. The storage tables are built on first use and handed
 * out by reference, so callers share one copy.
 */
#include "edit/kxeditkeys.h"

#include <string_view>

#include "foundation/glyphclasses.h"
#include "foundation/glyphtable.h"

namespace {

// What each digit key gives with Shift on the US keyboard, by digit.
constexpr std::string_view kShiftedDigitRow = ")!@#$%^&*(";
constexpr int kDigitsShifted = 3;

}  // namespace

// Layout 3 reads the shifted row: '!' gives 1, ')' gives 0 and a plain '5' gives -1. The range
// test comes before the key is narrowed to char.
int KxEditDigitOfKey(int key, int layout) {
  if (layout != kDigitsShifted) return key >= '0' && key <= '9' ? key - '0' : -1;
  if (key <= 0 || key > 127) return -1;
  const std::size_t at = kShiftedDigitRow.find(static_cast<char>(key));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

const std::string& KxEditDigitCodes(int language) {
  // Storage text keeps its digits ASCII; the screen glyphs add the four
  // Arabic shapes.
  static const std::string storage = "0123456789";
  return language == 1 ? glyph::EditDigitGlyphs() : storage;
}

const std::string& KxEditSkipCodes(int language) {
  static const std::string storage = [] {
    std::string marks;
    for (int b = 1; b < 256; ++b)
      if (glyph::IsStorageMark(static_cast<std::uint8_t>(b))) marks.push_back(static_cast<char>(b));
    return marks;
  }();
  return language == 1 ? glyph::EditSkipGlyphs() : storage;
}

const KxStorageLamAlef& KxEditStorageLamAlef() {
  static const KxStorageLamAlef glyphs = [] {
    using glyph::GlyphForm;
    KxStorageLamAlef g;
    // A form the storage table lacks is kept as 0.
    g.lam = glyph::StorageByteOf(0x0644, GlyphForm::Init).value_or(0);
    g.alefFree = glyph::StorageByteOf(0x0627, GlyphForm::Isol).value_or(0);
    g.alefFinal = glyph::StorageByteOf(0x0627, GlyphForm::Fina).value_or(0);
    g.ligature = glyph::StorageByteOf(0x0644, GlyphForm::Isol, 0x0627).value_or(0);
    return g;
  }();
  return glyphs;
}

bool KxEditIsStorageMark(int glyph) {
  return glyph > 0 && glyph < 256 && glyph::IsStorageMark(static_cast<std::uint8_t>(glyph));
}
