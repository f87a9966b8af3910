#pragma once
// The glyph sets the edit engine types with, by the language of its text:
// storage glyphs for Persian edits (language 0), screen glyphs for Arabic
// ones (language 1). All come from the glyph encoding's tables.
#include <string>
#include <string_view>

#include "foundation/language.h"

namespace edit {

// The digit a typed key stands for in the keyboard layout, or -1: the
// digit row, or on the layouts with the digits shifted (3, 4, 5) the
// shifted signs, each the digit of its key ('!' 1 ... '(' 9, ')' 0).
int DigitOfKey(int key, int layout);
// The glyphs typed as digits: the caret stays right of them in
// right-to-left text, so that numbers run left to right.
const std::string& DigitCodes(foundation::Language language);
// The glyphs looked past for the shaper's neighbour: the marks.
const std::string& SkipCodes(foundation::Language language);

// Storage glyphs the Persian edit joins itself: lam and a plain alef typed
// next to each other become the lam-alef glyph, which the shaper gives but
// leaves the lam or the alef beside.
struct StorageLamAlef {
  int lam = 0;        // lam joined to the next glyph
  int alefFree = 0;   // plain alef, isolated
  int alefFinal = 0;  // plain alef, final
  int ligature = 0;
};
const StorageLamAlef& LamAlefGlyphs();
// A storage mark: typed after a letter it leaves the letter joined.
bool IsStorageMark(int glyph);

// The keys of a US keyboard that type a UTF-8 text on the Persian keyboard
// (layout 0): each letter, mark or sign by the key the glyph table gives
// it, native digits by the digit keys, ASCII as itself. Arabic kaf and yeh
// have keys for their free forms; inside a word a typist takes keheh's and
// Persian yeh's, whose joined forms look the same, and yeh with hamza
// there is yeh and the hamza mark. Characters without a key are left out.
std::string KeysOfText(std::string_view utf8);

}  // namespace edit
