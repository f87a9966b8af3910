#include "platform/freetypelibrary.h"

#include <memory>
#include <stdexcept>

#include "platform/mappedfile.h"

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

// A font file mapped into memory as the stream of one face; FreeType
// closes the stream, and so frees it, when the face goes (or when no face
// could be made of it).
struct MappedStream {
  FT_StreamRec stream{};
  MappedFile file;
};

void CloseMappedStream(FT_Stream stream) { delete static_cast<MappedStream*>(stream->descriptor.pointer); }

}  // namespace

FT_Library FreeTypeLibrary() {
  static LibraryHolder holder;
  return holder.library;
}

FT_Error OpenFace(const std::string& path, FT_Long index, FT_Face* face) {
  *face = nullptr;
  auto mapped = std::make_unique<MappedStream>();
  if (!mapped->file.Open(LinuxPath{path})) return FT_Err_Cannot_Open_Resource;
  FT_StreamRec& stream = mapped->stream;
  // A stream with a base and no read function is read from memory.
  stream.base = const_cast<unsigned char*>(mapped->file.Data());
  stream.size = static_cast<unsigned long>(mapped->file.Size());
  stream.descriptor.pointer = mapped.get();
  stream.close = CloseMappedStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &stream;
  mapped.release();
  return FT_Open_Face(FreeTypeLibrary(), &args, index, face);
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
