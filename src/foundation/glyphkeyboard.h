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

namespace glyph {

// Keyboard layout numbers 0..6. Layout 3 types the digits on the shifted row
// and the signs on the unshifted one; the others share layout 0's keys.
inline constexpr int kKeyboardLayouts = 7;

// Glyph set 0: 95 entries, index key - 32 for keys 32..126 (storage bytes).
const std::array<std::uint8_t, 95>& StorageKeyTable();
// The text editor's key table for keyboard type 0 or 1 (type 1 = digits shifted).
const std::array<std::uint8_t, 95>& EditorKeyTable(int keyboardType);
// The tree's type-ahead: 224 entries, index key - 32 for keys 32..255.
const std::array<std::uint8_t, 224>& TreeKeyTable();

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

// The notepad keyboard's captions for keyboard type 0 or 1: storage glyphs of
// the editor's key table, and the Latin characters; same record layout.
const KeyLabelTable& NotepadGlyphCaptions(int keyboardType);
const KeyLabelTable& NotepadLatinCaptions();

}  // namespace glyph
