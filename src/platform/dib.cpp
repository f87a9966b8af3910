#include "platform/dib.h"

#include <cstring>

#include "platform/littleendian.h"

namespace platform {

namespace {

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool DepthSupported(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

size_t TableSize(int bits, std::uint32_t used) {
  if (bits > 8) return 0;
  return used ? used : (size_t{1} << bits);
}

}  // namespace

std::optional<Dib> Dib::Create(int width, int height, int bits) {
  if (!DepthSupported(bits) || width <= 0 || height <= 0 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
    return std::nullopt;
  Dib d;
  d.header_.biWidth = width;
  d.header_.biHeight = height;
  d.header_.biBitCount = static_cast<std::uint16_t>(bits);
  d.stride_ = StrideFor(width, bits);
  d.header_.biSizeImage = static_cast<std::uint32_t>(d.stride_ * height);
  size_t n = TableSize(bits, 0);
  for (size_t i = 0; i < n; ++i) {
    int v = n > 1 ? static_cast<int>(i * 255 / (n - 1)) : 0;
    d.colors_.push_back(RGB(v, v, v));
  }
  d.bits_.assign(static_cast<size_t>(d.stride_) * height, 0);
  return d;
}

std::optional<Dib> Dib::FromBmpFile(std::span<const std::uint8_t> file, std::string* error) {
  auto refuse = [&](const char* why) -> std::optional<Dib> {
    Fail(error, why);
    return std::nullopt;
  };
  if (file.size() < kFileHeaderSize + kInfoHeaderSize) return refuse("file too short for the BMP headers");
  if (GetU16(file.data()) != 0x4D42) return refuse("not a BMP file");
  std::uint32_t offBits = GetU32(file.data() + 10);
  auto info = file.subspan(kFileHeaderSize);
  std::uint32_t infoSize = GetU32(info.data());
  if (infoSize < kInfoHeaderSize || infoSize > file.size() - kFileHeaderSize)
    return refuse("information header size does not fit the file");
  Dib d;
  d.header_.biWidth = static_cast<std::int32_t>(GetU32(info.data() + 4));
  d.header_.biHeight = static_cast<std::int32_t>(GetU32(info.data() + 8));
  d.header_.biPlanes = GetU16(info.data() + 12);
  d.header_.biBitCount = GetU16(info.data() + 14);
  d.header_.biCompression = GetU32(info.data() + 16);
  d.header_.biSizeImage = GetU32(info.data() + 20);
  d.header_.biXPelsPerMeter = static_cast<std::int32_t>(GetU32(info.data() + 24));
  d.header_.biYPelsPerMeter = static_cast<std::int32_t>(GetU32(info.data() + 28));
  d.header_.biClrUsed = GetU32(info.data() + 32);
  d.header_.biClrImportant = GetU32(info.data() + 36);
  const auto& h = d.header_;
  if (!DepthSupported(h.biBitCount)) return refuse("unsupported bits per pixel");
  if (h.biCompression != BI_RGB) return refuse("compressed BMP files are not supported");
  if (h.biPlanes != 1) return refuse("plane count is not 1");
  bool topDown = h.biHeight < 0;
  std::int64_t height = topDown ? -std::int64_t{h.biHeight} : h.biHeight;
  if (h.biWidth <= 0 || height <= 0 || h.biWidth > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
    return refuse("bitmap size out of range");
  if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)) return refuse("colour count too large");
  size_t tableCount = TableSize(h.biBitCount, h.biClrUsed);
  size_t tableAt = kFileHeaderSize + infoSize;
  if (tableAt + tableCount * 4 > file.size()) return refuse("colour table runs past the end of the file");
  for (size_t i = 0; i < tableCount; ++i) {
    const std::uint8_t* q = file.data() + tableAt + i * 4;
    d.colors_.push_back(RGB(q[2], q[1], q[0]));
  }
  d.stride_ = StrideFor(h.biWidth, h.biBitCount);
  size_t need = static_cast<size_t>(d.stride_) * static_cast<size_t>(height);
  // The pixels start at the offset the file header gives, which must lie
  // after the colour table; without one, they follow the table.
  size_t pixAt = offBits ? offBits : tableAt + tableCount * 4;
  if (pixAt < tableAt + tableCount * 4) return refuse("pixel offset points into the headers");
  if (pixAt > file.size() || need > file.size() - pixAt) return refuse("pixel data runs past the end of the file");
  d.header_.biHeight = static_cast<std::int32_t>(height);
  d.header_.biSize = kInfoHeaderSize;
  d.header_.biSizeImage = static_cast<std::uint32_t>(need);
  d.bits_.resize(need);
  for (std::int64_t row = 0; row < height; ++row) {
    // Keep rows bottom first whatever the file's order.
    std::int64_t src = topDown ? height - 1 - row : row;
    std::memcpy(d.bits_.data() + row * d.stride_, file.data() + pixAt + src * d.stride_, d.stride_);
  }
  return d;
}

COLORREF Dib::PixelColor(int x, int y) const {
  const std::uint8_t* row = RowFromTop(y);
  int bits = Bits();
  if (bits >= 24) {
    const std::uint8_t* q = row + x * (bits / 8);
    return RGB(q[2], q[1], q[0]);
  }
  int perByte = 8 / bits;
  int shift = (perByte - 1 - x % perByte) * bits;
  size_t index = (row[x / perByte] >> shift) & ((1 << bits) - 1);
  return index < colors_.size() ? colors_[index] : RGB(0, 0, 0);
}

std::shared_ptr<Bitmap> Dib::ToBitmap() const {
  auto bmp = Bitmap::Create(Width(), Height());
  if (!bmp) return nullptr;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) bmp->Set(x, y, ToPixel(PixelColor(x, y)));
  return bmp;
}

std::vector<std::uint8_t> Dib::ToBmpFile() const {
  std::vector<std::uint8_t> out;
  std::uint32_t off = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + colors_.size() * 4);
  AppendLE(out, 0x4D42, 2);
  AppendLE(out, off + static_cast<std::uint32_t>(bits_.size()), 4);
  AppendLE(out, 0, 2);
  AppendLE(out, 0, 2);
  AppendLE(out, off, 4);
  AppendLE(out, kInfoHeaderSize, 4);
  AppendLE(out, static_cast<std::uint32_t>(header_.biWidth), 4);
  AppendLE(out, static_cast<std::uint32_t>(header_.biHeight), 4);
  AppendLE(out, 1, 2);
  AppendLE(out, header_.biBitCount, 2);
  AppendLE(out, BI_RGB, 4);
  AppendLE(out, static_cast<std::uint32_t>(bits_.size()), 4);
  AppendLE(out, static_cast<std::uint32_t>(header_.biXPelsPerMeter), 4);
  AppendLE(out, static_cast<std::uint32_t>(header_.biYPelsPerMeter), 4);
  AppendLE(out, header_.biBitCount <= 8 ? static_cast<std::uint32_t>(colors_.size()) : 0, 4);
  AppendLE(out, header_.biClrImportant, 4);
  for (COLORREF c : colors_) {
    out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
    out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
    out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
    out.push_back(0);
  }
  out.insert(out.end(), bits_.begin(), bits_.end());
  return out;
}

}  // namespace platform
