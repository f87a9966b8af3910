/*
 * Makes bitmaps over three kinds of storage: zeroed memory of their own, lent pixels, and packed
 * 24-bit rows that are read in place. The factories check the size, and the first write turns
 * packed rows into own pixels through Unpack. While packed_ is set, pixels_ is null, so whatever
 * touches pixels_ must deal with packed_ first. A non-empty written_ switches on the record of
 * written spans, which TakeWrittenParts hands out and clears.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {

namespace {
bool SizeAllowed(int w, int h) {
  // Both limits count: 16384 by 4096 is exactly kMaxPixels and passes, 16384 by 4097 does not.
  return w > 0 && h > 0 && w <= Bitmap::kMaxSide && h <= Bitmap::kMaxSide && std::int64_t{w} * h <= Bitmap::kMaxPixels;
}
}  // namespace

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, BitmapKind kind) {
  if (!SizeAllowed(width, height)) return nullptr;
  return std::make_shared<Bitmap>(width, height, kind);
}

std::shared_ptr<Bitmap> Bitmap::OverPackedRows(int width, int height, const std::uint8_t* top, std::ptrdiff_t step,
                                               std::shared_ptr<const void> keep) {
  if (!SizeAllowed(width, height) || !top) return nullptr;
  // Made 0 by 0 so that the constructor allocates nothing; the real size is set afterwards.
  auto bmp = std::make_shared<Bitmap>(0, 0, BitmapKind::Color);
  bmp->width_ = width;
  bmp->height_ = height;
  bmp->packed_ = top;
  bmp->packedStep_ = step;
  bmp->keep_ = std::move(keep);
  return bmp;
}

std::shared_ptr<Bitmap> Bitmap::OverPixels(int width, int height, Pixel* pixels) {
  if (!SizeAllowed(width, height) || !pixels) return nullptr;
  auto bmp = std::make_shared<Bitmap>(0, 0, BitmapKind::Color);
  bmp->width_ = width;
  bmp->height_ = height;
  bmp->pixels_ = std::unique_ptr<Pixel, PixelsFree>(pixels, PixelsFree{false});
  return bmp;
}

// A side that is not positive leaves no pixels at all: a bitmap 5 wide and
// 0 high would make a pattern brush divide by its height.
Bitmap::Bitmap(int width, int height, BitmapKind kind)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0), kind_(kind) {
  Allocate();
}

// A copy of packed rows shares them and their keeper; otherwise the pixels are duplicated, lent
// ones too. The record of written parts is not copied.
Bitmap::Bitmap(const Bitmap& other) : width_(other.width_), height_(other.height_), kind_(other.kind_) {
  if (other.packed_) {
    packed_ = other.packed_;
    packedStep_ = other.packedStep_;
    keep_ = other.keep_;
    return;
  }
  Allocate();
  if (pixels_) std::memcpy(pixels_.get(), other.pixels_.get(), static_cast<size_t>(width_) * height_ * sizeof(Pixel));
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    // Copying first means that refused pixel memory throws before this bitmap has changed.
    Bitmap copy(other);
    width_ = copy.width_;
    height_ = copy.height_;
    kind_ = copy.kind_;
    pixels_ = std::move(copy.pixels_);
    packed_ = copy.packed_;
    packedStep_ = copy.packedStep_;
    keep_ = std::move(copy.keep_);
    // A surface keeps its written parts at the new size, all of it written.
    if (!written_.empty()) {
      KeepWrittenParts();
      NoteAllWritten();
    }
  }
  return *this;
}

void Bitmap::Allocate() {
  const size_t count = static_cast<size_t>(width_) * height_;
  // The assignment releases the old pixels by their own deleter, so lent memory is not freed, and
  // then brings in one that owns.
  pixels_ =
      std::unique_ptr<Pixel, PixelsFree>(count ? static_cast<Pixel*>(std::calloc(count, sizeof(Pixel))) : nullptr);
  if (count && !pixels_) throw std::bad_alloc();
}

void Bitmap::Unpack() const {
  const std::uint8_t* top = packed_;
  const std::ptrdiff_t step = packedStep_;
  auto* self = const_cast<Bitmap*>(this);
  // The pixels come first: memory refused leaves the bitmap reading its rows.
  self->Allocate();
  packed_ = nullptr;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* q = top + static_cast<std::ptrdiff_t>(y) * step;
    Pixel* out = pixels_.get() + static_cast<size_t>(y) * width_;
    // Blue lands in the low byte: bytes 0x10, 0x20, 0x30 become 0x302010.
    for (int x = 0; x < width_; ++x, q += 3) out[x] = Pixel(q[0]) | Pixel(q[1]) << 8 | Pixel(q[2]) << 16;
  }
  keep_.reset();
}

void Bitmap::Set(int x, int y, Pixel p) {
  // Any colour but black becomes white, so 0x000001 is stored as 0xFFFFFF; the top byte is
  // ignored.
  if (kind_ == BitmapKind::Mono) p = (p & 0xFFFFFF) ? 0xFFFFFF : 0;
  Own();
  if (!written_.empty()) NoteWritten(y, x, x + 1);
  pixels_.get()[static_cast<size_t>(y) * width_ + x] = p & 0xFFFFFF;
}

void Bitmap::Fill(Pixel p) {
  // Every pixel is about to be overwritten, so the packed rows are dropped without being unpacked.
  if (packed_) {
    Allocate();
    packed_ = nullptr;
    keep_.reset();
  }
  std::fill_n(pixels_.get(), static_cast<size_t>(width_) * height_, p & 0xFFFFFF);
  if (!written_.empty()) NoteAllWritten();
}

void Bitmap::Resize(int width, int height) {
  // A size that is not allowed leaves an empty bitmap.
  if (!SizeAllowed(width, height)) width = height = 0;
  width_ = width;
  height_ = height;
  packed_ = nullptr;
  keep_.reset();
  Allocate();
  if (!written_.empty()) {
    KeepWrittenParts();
    NoteAllWritten();
  }
}

void Bitmap::KeepWrittenParts() {
  // At least one entry, even at height 0, because an empty written_ means that nothing is
  // recorded.
  written_.assign(static_cast<size_t>(std::max(height_, 1)), Span{});
  writtenTop_ = INT32_MAX;
  writtenBottom_ = 0;
}

// Writes to rows 2 and 3 across 5 to 9 and to row 4 across 0 to 9 give {5,2,9,4} and {0,4,9,5}.
std::vector<RECT> Bitmap::TakeWrittenParts() {
  std::vector<RECT> parts;
  for (int y = writtenTop_; y < writtenBottom_ && y < height_; ++y) {
    Span& row = written_[static_cast<size_t>(y)];
    if (row.left >= row.right) continue;
    // Rows written across the same span make one rectangle.
    if (!parts.empty() && parts.back().bottom == y && parts.back().left == row.left && parts.back().right == row.right)
      ++parts.back().bottom;
    else
      parts.push_back({row.left, y, row.right, y + 1});
    row = Span{};
  }
  writtenTop_ = INT32_MAX;
  writtenBottom_ = 0;
  return parts;
}

}  // namespace platform
