#pragma once
// Which numbered data file of the library holds each font file of the font
// manager: the screen font files by file index, the two Erab files and the
// print fonts. The application's font set names its files by these numbers,
// and the font generator writes them under the same numbers.

namespace foundation {

// -1 for an index that has no file. English indexes 0..4 and 11; Persian
// indexes 0..4 and 11..15, from the second set when the system lays out
// right-to-left scripts itself.
int EnglishFontDataFile(int fileIndex);
int FarsiFontDataFile(int fileIndex, bool complexScript);
int ErabDataFile(int index);
// Print font i (0..10) of the print object.
int PrintFontDataFile(int index);
constexpr int kPrintFontCount = 11;

}  // namespace foundation
