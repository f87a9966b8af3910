#pragma once
// A bitmap as the drawing code sees it: a 32-bit colour surface or a
// monochrome one (pixels 0 black and 1 white, stored as black and white).
// A colour bitmap may also read its pixels straight from packed 24-bit rows
// it does not own (a picture file's, mapped into memory): it is made into
// device pixels of its own only when something writes to it or asks for
// its rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/colorref.h"
#include "platform/geometry.h"

namespace platform {

enum class BitmapKind { Color, Mono };

// Frees pixels a bitmap allocated, and leaves alone those it was lent.
struct PixelsFree {
  bool owned = true;
  void operator()(std::uint32_t* p) const {
    if (owned) std::free(p);
  }
};

class Bitmap {
 public:
  // Larger bitmaps are refused, as a device would refuse them.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  // Returns null when the size is not positive or too large.
  static std::shared_ptr<Bitmap> Create(int width, int height, BitmapKind kind = BitmapKind::Color);
  // A colour bitmap over rows of blue, green and red bytes: row y (from
  // the top) begins at `top + y * step` (a negative step for rows stored
  // bottom first) and holds `width` pixels. `keep` holds the bytes while
  // the bitmap reads them. Null when the size is not allowed.
  static std::shared_ptr<Bitmap> OverPackedRows(int width, int height, const std::uint8_t* top, std::ptrdiff_t step,
                                                std::shared_ptr<const void> keep);
  // A colour bitmap whose pixels are memory it does not own (a display's
  // own picture, width pixels a row with no gap): whoever owns the memory
  // keeps it while the bitmap lives. Null when the size is not allowed.
  static std::shared_ptr<Bitmap> OverPixels(int width, int height, Pixel* pixels);

  // The pixels start black.
  Bitmap(int width, int height, BitmapKind kind);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  ~Bitmap() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  BitmapKind Kind() const { return kind_; }
  bool IsMono() const { return kind_ == BitmapKind::Mono; }
  RECT Bounds() const { return {0, 0, width_, height_}; }

  Pixel At(int x, int y) const {
    if (packed_) [[unlikely]] {
      const std::uint8_t* q = packed_ + static_cast<std::ptrdiff_t>(y) * packedStep_ + 3 * x;
      return Pixel(q[0]) | Pixel(q[1]) << 8 | Pixel(q[2]) << 16;
    }
    return pixels_.get()[static_cast<size_t>(y) * width_ + x];
  }
  void Set(int x, int y, Pixel p);
  // Row y to write to (the whole row counts as written).
  Pixel* Row(int y) {
    Own();
    if (!written_.empty()) [[unlikely]]
      NoteWritten(y, 0, width_);
    return pixels_.get() + static_cast<size_t>(y) * width_;
  }
  const Pixel* Row(int y) const {
    Own();
    return pixels_.get() + static_cast<size_t>(y) * width_;
  }
  // Row y to write to between left and right (the rest stays as it is):
  // a surface keeps only that part as written.
  Pixel* RowToWrite(int y, int left, int right) {
    Own();
    if (!written_.empty()) [[unlikely]]
      NoteWritten(y, left, right);
    return pixels_.get() + static_cast<size_t>(y) * width_;
  }
  // The pixels to write to inside `r` (within the bitmap): the first row's
  // start, rows Width() pixels apart; a surface keeps `r` as written.
  Pixel* RectToWrite(const RECT& r) {
    Own();
    if (!written_.empty()) [[unlikely]]
      for (int y = r.top; y < r.bottom; ++y) NoteWritten(y, r.left, r.right);
    return pixels_.get();
  }
  // Row y as packed blue, green and red bytes while the bitmap reads them
  // from packed rows; null once its pixels are its own.
  const std::uint8_t* PackedRow(int y) const {
    return packed_ ? packed_ + static_cast<std::ptrdiff_t>(y) * packedStep_ : nullptr;
  }
  void Fill(Pixel p);
  // Changes the size; the content is lost.
  void Resize(int width, int height);

  // A window's surface keeps where it was written to since the screen last
  // took it, so that the screen composes only what changed.
  void KeepWrittenParts();
  // The rectangles written to since the last call (row by row, each row's
  // span from its leftmost to its rightmost write), and forgets them.
  std::vector<RECT> TakeWrittenParts();

 private:
  // Zeroed pixels from the allocator: fresh pages come zeroed from the
  // system and are not written until drawn on.
  void Allocate();
  // Makes packed pixels the bitmap's own (a write, or a caller of Row).
  void Own() const {
    if (packed_) [[unlikely]]
      Unpack();
  }
  void Unpack() const;
  void NoteWritten(int y, int left, int right) {
    auto& row = written_[static_cast<size_t>(y)];
    if (left < row.left) row.left = left;
    if (right > row.right) row.right = right;
    if (y < writtenTop_) writtenTop_ = y;
    if (y >= writtenBottom_) writtenBottom_ = y + 1;
  }
  void NoteAllWritten() {
    for (int y = 0; y < height_; ++y) NoteWritten(y, 0, width_);
  }

  int width_;
  int height_;
  BitmapKind kind_;
  mutable std::unique_ptr<Pixel, PixelsFree> pixels_;
  mutable const std::uint8_t* packed_ = nullptr;
  mutable std::ptrdiff_t packedStep_ = 0;
  mutable std::shared_ptr<const void> keep_;
  // Each row's written span (left > right: none) while the parts written
  // are kept, and the rows that hold any.
  struct Span {
    int left = INT32_MAX, right = 0;
  };
  std::vector<Span> written_;
  int writtenTop_ = INT32_MAX, writtenBottom_ = 0;
};

using HBITMAP = std::shared_ptr<Bitmap>;

}  // namespace platform
