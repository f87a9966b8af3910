#include "foundation/fontdatafiles.h"

namespace foundation {

int EnglishFontDataFile(int fileIndex) {
  // Index 4 (English fonts 64 to 81) shares the file of index 11, which
  // the grouping of font numbers never asks for otherwise.
  if (fileIndex >= 0 && fileIndex <= 3) return 93 + fileIndex;
  if (fileIndex == 4 || fileIndex == 11) return 97;
  return -1;
}

int FarsiFontDataFile(int fileIndex, bool complexScript) {
  const int first = complexScript ? 140 : 82;
  if (fileIndex >= 0 && fileIndex <= 3) return first + fileIndex;
  // Index 4 (Persian font 95) lives in the file of index 11 beside font 94.
  if (fileIndex == 4 || fileIndex == 11) return first + 4;
  if (fileIndex >= 12 && fileIndex <= 15) return first + fileIndex - 7;
  return -1;
}

int ErabDataFile(int index) { return index == 0 ? 91 : index == 1 ? 92 : -1; }

int PrintFontDataFile(int index) { return index >= 0 && index < kPrintFontCount ? 68 + index : -1; }

}  // namespace foundation
