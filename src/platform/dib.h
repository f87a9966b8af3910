#pragma once
// Device-independent bitmaps: the 40-byte information header, a colour
// table and packed rows, bottom row first, as BMP files hold them. Parsing
// checks every size and offset against the bytes actually present.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace platform {

struct BITMAPINFOHEADER {
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

struct BITMAPFILEHEADER {
  std::uint16_t bfType = 0x4D42;  // "BM"
  std::uint32_t bfSize = 0;
  std::uint16_t bfReserved1 = 0;
  std::uint16_t bfReserved2 = 0;
  std::uint32_t bfOffBits = 0;
};

constexpr std::uint32_t BI_RGB = 0;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

class Dib {
 public:
  // An empty DIB of the given size and depth (1, 4, 8, 24 or 32 bits)
  // with a grey-scale colour table where one is needed.
  static std::optional<Dib> Create(int width, int height, int bits);
  // Parses a whole BMP file; `error` says why a file was refused.
  static std::optional<Dib> FromBmpFile(std::span<const std::uint8_t> file, std::string* error = nullptr);
  // The device bitmap of a whole BMP file, made straight from its bytes
  // (the checks of FromBmpFile, no picture kept between); its colour
  // table, if any, in `colors`.
  static std::shared_ptr<Bitmap> BitmapFromBmpFile(std::span<const std::uint8_t> file,
                                                   std::vector<COLORREF>* colors = nullptr,
                                                   std::string* error = nullptr);
  // The same for a file whose bytes `keep` holds for as long as the bitmap
  // lives (a mapping of it): a picture of 24 bits a pixel is read from the
  // file's own rows until something writes to it, so a skin sheet costs
  // the pages of the file that are drawn, not a converted copy; other
  // depths are converted as BitmapFromBmpFile converts them.
  static std::shared_ptr<Bitmap> BitmapOverBmpFile(std::span<const std::uint8_t> file, std::shared_ptr<const void> keep,
                                                   std::vector<COLORREF>* colors = nullptr,
                                                   std::string* error = nullptr);
  // Whether a BMP file of `fileSize` bytes whose first bytes are `head` (its
  // two headers, kFileHeaderSize + kInfoHeaderSize bytes) would parse, and
  // its size, without reading its pixels: the same checks as FromBmpFile.
  static bool CheckBmpHeaders(std::span<const std::uint8_t> head, std::uint64_t fileSize, int& width, int& height,
                              std::string* error = nullptr);

  const BITMAPINFOHEADER& Header() const { return header_; }
  int Width() const { return header_.biWidth; }
  int Height() const { return header_.biHeight; }
  int Bits() const { return header_.biBitCount; }
  int Stride() const { return stride_; }
  // Entries of the colour table (as colour values, red in the low byte).
  const std::vector<COLORREF>& Colors() const { return colors_; }
  std::vector<COLORREF>& Colors() { return colors_; }
  // Row y counted from the top of the picture.
  std::uint8_t* RowFromTop(int y) { return bits_.data() + static_cast<size_t>(Height() - 1 - y) * stride_; }
  const std::uint8_t* RowFromTop(int y) const { return bits_.data() + static_cast<size_t>(Height() - 1 - y) * stride_; }
  const std::vector<std::uint8_t>& PixelBytes() const { return bits_; }

  COLORREF PixelColor(int x, int y) const;
  // Makes a device bitmap (32-bit surface) of the picture.
  std::shared_ptr<Bitmap> ToBitmap() const;
  // Serialises as a BMP file.
  std::vector<std::uint8_t> ToBmpFile() const;

  static int StrideFor(int width, int bits) { return ((bits * width + 31) / 32) * 4; }

 private:
  BITMAPINFOHEADER header_;
  int stride_ = 0;
  std::vector<COLORREF> colors_;
  std::vector<std::uint8_t> bits_;  // bottom row first
};

}  // namespace platform
