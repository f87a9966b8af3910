#include "platform/freetypelibrary.h"

#include <stdexcept>

namespace platform {
namespace {

struct LibraryHolder {
  FT_Library library = nullptr;
  LibraryHolder() {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not be initialised");
  }
  ~LibraryHolder() { FT_Done_FreeType(library); }
  LibraryHolder(const LibraryHolder&) = delete;
  LibraryHolder& operator=(const LibraryHolder&) = delete;
};

}  // namespace

FT_Library FreeTypeLibrary() {
  static LibraryHolder holder;
  return holder.library;
}

std::vector<std::uint8_t> CoverageOf(const FT_Bitmap& bm) {
  const auto width = static_cast<std::size_t>(bm.width);
  std::vector<std::uint8_t> out(width * bm.rows, 0);
  for (unsigned y = 0; y < bm.rows; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (std::size_t x = 0; x < width; ++x) {
      std::uint8_t v = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
        v = row[x];
      out[y * width + x] = v;
    }
  }
  return out;
}

}  // namespace platform
