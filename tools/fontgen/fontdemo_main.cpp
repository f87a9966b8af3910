// fontdemo: draws the font demonstration sheet from a generated library's
// fonts into a PNG; `fontdemo LIBRARY-FOLDER OUT.png [WIDTH HEIGHT [FROM-Y]]`
// (FROM-Y writes only the part of the sheet from that row down).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/fontsample.h"
#include "foundation/libraryfontmanager.h"
#include "platform/dc.h"
#include "platform/screen.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: fontdemo LIBRARY-FOLDER OUT.png [WIDTH HEIGHT [FROM-Y]]\n");
    return 2;
  }
  const int width = argc >= 5 ? std::atoi(argv[3]) : 1024;
  const int height = argc >= 5 ? std::atoi(argv[4]) : 0;
  const int from = argc == 6 ? std::atoi(argv[5]) : 0;
  if (width < 16 || width > 8000 || height < 0 || height > 8000 || from < 0) {
    std::fprintf(stderr, "fontdemo: size out of range\n");
    return 2;
  }
  foundation::LibraryFontManager fonts(argv[1]);
  fonts.OpenErabData();
  // A first pass measures the sheet when no height is given.
  int rows = height;
  if (rows == 0) {
    platform::DC probe;
    rows = foundation::DrawFontSample(fonts, probe, width, 0, 0) + 4;
  }
  auto bitmap = platform::Bitmap::Create(width, std::max(1, rows - (height ? 0 : from)));
  if (!bitmap) {
    std::fprintf(stderr, "fontdemo: size out of range\n");
    return 2;
  }
  platform::DC dc;
  dc.SelectBitmap(bitmap);
  foundation::DrawFontSample(fonts, dc, bitmap->Width(), bitmap->Height(), from);
  fonts.FreeFonts();
  if (!platform::WriteBitmapPng(*bitmap, argv[2])) {
    std::fprintf(stderr, "fontdemo: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
