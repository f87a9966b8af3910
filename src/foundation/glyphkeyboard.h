// Keyboard tables of the glyph encoding: what each US key types on the
// Persian keyboard, in the storage layout (glyph set 0, the editor, the tree's
// type-ahead) and in the screen layout (glyph set 1 key rows), and the
// captions of the on-screen keyboards. Derived from the "key" column of the
// master table; keys without a row type their own ASCII character (brackets
// mirrored, as right-to-left text stores them).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/language.h"

namespace glyph {

// Keyboard layout numbers 0..6 (docs/glyph-encoding.md, Keyboard layouts):
// 0 the older Persian standard (the key column of the master table), 1 the
// national Persian standard, 2 the common Arabic arrangement; 3, 4 and 5 are
// 0, 1 and 2 with the digits on the shifted row and their signs on the
// unshifted one, as on typewriters; 6 is 2 typing the Arabic shapes of the
// digits in the screen layout.
inline constexpr int kKeyboardLayouts = 7;

// The character a key (33..126) types on a layout; ASCII for the keys that
// type their US sign; 0 for other keys. U+FEFB stands for lam-alef.
char32_t LayoutCharacter(int layout, int key);
// The layout with the same letters and the digits shifted (3, 4 or 5).
int DigitsShiftedLayout(int layout);
// Whose letters a layout types: Arabic for the Arabic arrangement (2, 5, 6),
// whose kaf and yeh keys type the connecting glyphs Arabic kaf and yeh
// share with keheh and Persian yeh; Persian for the others.
foundation::Language LayoutLetters(int layout);
// The zero of the digits a layout's digit keys type (its digit row, or on
// 3, 4 and 5 its shifted row): the Persian digits (U+06F0) on the Persian
// layouts, the Arabic-Indic ones (U+0660) on the Arabic arrangement. The
// storage glyph of a digit is its value alone; this is which digit it was.
char32_t LayoutDigitZero(int layout);

// Glyph set 0: 95 entries, index key - 32 for keys 32..126 (storage bytes),
// of a layout (another number: the nearest of 0..6).
const std::array<std::uint8_t, 95>& StorageKeyTable(int layout = 0);
// The key table of keyboard type 0 or 1 on layout 0 (type 1 = layout 3).
const std::array<std::uint8_t, 95>& EditorKeyTable(int keyboardType);
// The tree's type-ahead: 224 entries, index key - 32 for keys 32..255.
const std::array<std::uint8_t, 224>& TreeKeyTable();

// The screen byte of the first Arabic digit shape ('2'; then '4', '5', '6').
inline constexpr std::uint8_t kArabicDigitShapes = 0xDB;

// Glyph set 1 key row of a layout: 96 entries, index key - 32 for keys
// 32..127 (screen bytes; dual-joining letters give their initial form).
// Typing mode 2 uses the same rows.
enum class TypingMode : std::uint8_t { Mode1 = 1, Mode2 = 2 };
const std::array<std::uint8_t, 96>& ScreenKeyRow(int layout, TypingMode mode = TypingMode::Mode1);

// The on-screen keyboard's character table: key k (0..52) sends
// kOnScreenKeyChars[k], or [k + 53] with a shift key down.
inline constexpr std::string_view kOnScreenKeyChars{
    "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./ \b\b\r  "
    "~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>? \b\b\r  ",
    106};

// Key captions of the on-screen keyboard for a layout (0..6; 6 shows layout
// 2's): 165 two-byte records {glyph, 0}; record n is key n unshifted, 55 + n
// and 110 + n the same key shifted. Captions are isolated screen forms; keys
// 47..54 have none.
using KeyLabelTable = std::array<std::array<std::uint8_t, 2>, 165>;
const KeyLabelTable& KeyLabels(int layout);

// The notes keyboard's captions on a layout: the storage glyphs of the
// layout's key table; and the Latin characters; same record layout.
const KeyLabelTable& NotepadGlyphCaptions(int layout);
const KeyLabelTable& NotepadLatinCaptions();

}  // namespace glyph
