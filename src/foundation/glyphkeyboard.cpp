#include "foundation/glyphkeyboard.h"

#include <algorithm>

#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

namespace glyph {
namespace {

constexpr std::string_view kDigits = "1234567890";
constexpr std::string_view kShiftedDigits = "!@#$%^&*()";

char Mirror(char c) { return static_cast<char>(MirroredInRightToLeft(static_cast<unsigned char>(c))); }

// The row a key types, or nullptr when the key types its own character.
const GlyphRow* KeyRow(char key) {
  for (const GlyphRow& r : GlyphRows())
    if (r.key == key && r.role != GlyphRole::Alias && r.role != GlyphRole::ArabicReading) return &r;
  return nullptr;
}

// The character a key gives on a layout before the Persian mapping.
char LayoutChar(char key, int layout) {
  if (layout != 3) return key;
  if (const auto i = kDigits.find(key); i != std::string_view::npos) return kShiftedDigits[i];
  if (const auto i = kShiftedDigits.find(key); i != std::string_view::npos) return kDigits[i];
  return key;
}

std::uint8_t StorageGlyphOfKey(char key) {
  if (const GlyphRow* r = KeyRow(key)) {
    if (r->g >= 0) return static_cast<std::uint8_t>(r->g);
    // A screen form that storage has no glyph for (yeh with hamza inside a
    // word): the letter's free storage glyph.
    return StorageByteOf(r->cp, GlyphForm::Isol).value_or(0);
  }
  const auto own = static_cast<std::uint8_t>(Mirror(key));
  return StorageRow(own) ? own : 0;
}

std::uint8_t ScreenGlyphOfKey(char key) {
  if (const GlyphRow* r = KeyRow(key)) {
    if (r->d >= 0) return static_cast<std::uint8_t>(r->d);
    // yeh with hamza has no key; every other keyed row has a screen glyph
    return 0;
  }
  const auto own = static_cast<std::uint8_t>(Mirror(key));
  const int d = StorageRow(own) ? ScreenByteOf(own, Adjacency::Unjoined) : kNoByte;
  return d > 0 ? static_cast<std::uint8_t>(d) : 0;
}

std::array<std::uint8_t, 95> StorageTable(int layout) {
  std::array<std::uint8_t, 95> t{};
  for (int k = 32; k <= 126; ++k)
    t[static_cast<std::size_t>(k - 32)] = StorageGlyphOfKey(LayoutChar(static_cast<char>(k), layout));
  return t;
}

KeyLabelTable Captions(auto glyphOfChar) {
  KeyLabelTable t{};
  for (std::size_t n = 0; n < 47; ++n) {
    t[n][0] = glyphOfChar(kOnScreenKeyChars[n]);
    t[55 + n][0] = glyphOfChar(kOnScreenKeyChars[53 + n]);
    t[110 + n][0] = t[55 + n][0];
  }
  return t;
}

}  // namespace

const std::array<std::uint8_t, 95>& StorageKeyTable() {
  static const auto t = StorageTable(0);
  return t;
}

const std::array<std::uint8_t, 95>& EditorKeyTable(int keyboardType) {
  static const auto digitsShifted = StorageTable(3);
  return keyboardType == 1 ? digitsShifted : StorageKeyTable();
}

const std::array<std::uint8_t, 224>& TreeKeyTable() {
  static const auto t = [] {
    std::array<std::uint8_t, 224> a{};
    std::copy(StorageKeyTable().begin(), StorageKeyTable().end(), a.begin());
    return a;
  }();
  return t;
}

const std::array<std::uint8_t, 96>& ScreenKeyRow(int layout, TypingMode) {
  static const auto rows = [] {
    std::array<std::array<std::uint8_t, 96>, kKeyboardLayouts> all{};
    for (int l = 0; l < kKeyboardLayouts; ++l)
      for (int k = 32; k <= 126; ++k)
        all[static_cast<std::size_t>(l)][static_cast<std::size_t>(k - 32)] =
            ScreenGlyphOfKey(LayoutChar(static_cast<char>(k), l));
    return all;
  }();
  return rows[static_cast<std::size_t>(std::clamp(layout, 0, kKeyboardLayouts - 1))];
}

const KeyLabelTable& KeyLabels(int layout) {
  static const auto tables = [] {
    std::array<KeyLabelTable, 6> all{};
    const std::string& initials = ScreenShaping().u;
    for (int l = 0; l < 6; ++l) {
      const auto& row = ScreenKeyRow(l);
      all[static_cast<std::size_t>(l)] = Captions([&](char c) -> std::uint8_t {
        const auto k = static_cast<unsigned char>(c);
        if (k < 32 || k > 127 || c == ' ') return 0;
        const std::uint8_t d = row[k - 32];
        // Captions show a letter's isolated form, three bytes below its initial one.
        return d && initials.find(static_cast<char>(d)) != std::string::npos ? static_cast<std::uint8_t>(d - 3) : d;
      });
    }
    return all;
  }();
  const int l = layout == 6 ? 2 : std::clamp(layout, 0, 5);
  return tables[static_cast<std::size_t>(l)];
}

const KeyLabelTable& NotepadGlyphCaptions(int keyboardType) {
  static const auto tables = [] {
    std::array<KeyLabelTable, 2> all{};
    for (int type = 0; type < 2; ++type) {
      const auto& keys = EditorKeyTable(type);
      all[static_cast<std::size_t>(type)] = Captions([&](char c) -> std::uint8_t {
        const auto k = static_cast<unsigned char>(c);
        return k > 32 && k <= 126 ? keys[k - 32] : 0;
      });
    }
    return all;
  }();
  return tables[keyboardType == 1 ? 1 : 0];
}

const KeyLabelTable& NotepadLatinCaptions() {
  static const auto t = Captions([](char c) -> std::uint8_t {
    const auto k = static_cast<unsigned char>(c);
    return k > 32 && k <= 126 ? k : 0;
  });
  return t;
}

}  // namespace glyph
