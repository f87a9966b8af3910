#pragma once
// Letters whatever their joined form. The storage layout keeps a letter in
// the form that joins its neighbours, so the same word has other bytes
// where it ends a word and where more letters join on: find folds the
// forms, and a replacement takes the forms that join it to what stands
// around it.
#include <array>
#include <cstdint>
#include <string_view>

namespace edit {

// Storage byte -> the same letter's isolated glyph; every other byte itself.
const std::array<std::uint8_t, 256>& FormFoldTable();

// The forms of the letters on both sides of the seam before `pos` (the
// last letter before it and the first at or after it, marks skipped), by
// whether their neighbours join them.
void ReshapeSeam(char* text, int length, int pos);

}  // namespace edit
