/*
 * Reads uncompressed BMP files, turns them into bitmaps and writes them back. ReadLayout checks
 * the headers and yields the offsets that the loaders rely on without further checks. From there
 * the pixels are copied into a Dib, converted straight into a Bitmap, or, at 24 bits, handed to a
 * Bitmap as rows of the file itself. A Dib holds its rows bottom first with a positive height,
 * whatever the file's order, and both PixelColor and ToBmpFile depend on that.
 */
#include "platform/dib.h"

#include <cstdint>
#include <cstring>

#include "platform/littleendian.h"

namespace platform {

namespace {

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool DepthSupported(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// A count of 0 in the header means a full table, so 4 bits gives 16 entries. Above 8 bits the
// pixels hold colours themselves and no table is read.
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
    // Spreads an even grey ramp from black to white over the table: with 16 entries the step is
    // 17, with 2 entries they are 0 and 255.
    int v = n > 1 ? static_cast<int>(i * 255 / (n - 1)) : 0;
    d.colors_.push_back(RGB(v, v, v));
  }
  d.bits_.assign(static_cast<size_t>(d.stride_) * height, 0);
  return d;
}

namespace {

// Where the parts of a BMP file lie, from its headers alone.
struct BmpLayout {
  BITMAPINFOHEADER header;
  std::int64_t height = 0;
  bool topDown = false;
  size_t tableAt = 0, tableCount = 0;
  size_t pixAt = 0, need = 0;
  int stride = 0;
};

// Checks the headers against the file's size: `head` holds the file's
// first bytes (at least the two headers when the file is that long). What a
// file may be refused for is decided here and only here, so that a sheet
// checked by its headers is one that loads.
std::optional<BmpLayout> ReadLayout(std::span<const std::uint8_t> head, size_t fileSize, std::string* error) {
  // Lets each check record its reason and return the empty result in one statement.
  auto refuse = [&](const char* why) -> std::optional<BmpLayout> {
    Fail(error, why);
    return std::nullopt;
  };
  // Both sizes are tested: fileSize is what the file claims to span, while head is the part that
  // can be read here.
  if (fileSize < kFileHeaderSize + kInfoHeaderSize || head.size() < kFileHeaderSize + kInfoHeaderSize)
    return refuse("file too short for the BMP headers");
  if (GetU16(head.data()) != 0x4D42) return refuse("not a BMP file");
  std::uint32_t offBits = GetU32(head.data() + 10);
  auto info = head.subspan(kFileHeaderSize);
  std::uint32_t infoSize = GetU32(info.data());
  // The information header may be longer than the fields read here; the colour table is then found
  // after its full size. The subtraction cannot wrap, as the file was found long enough above.
  if (infoSize < kInfoHeaderSize || infoSize > fileSize - kFileHeaderSize)
    return refuse("information header size does not fit the file");
  BmpLayout l;
  BITMAPINFOHEADER& h = l.header;
  h.biWidth = static_cast<std::int32_t>(GetU32(info.data() + 4));
  h.biHeight = static_cast<std::int32_t>(GetU32(info.data() + 8));
  h.biPlanes = GetU16(info.data() + 12);
  h.biBitCount = GetU16(info.data() + 14);
  h.biCompression = GetU32(info.data() + 16);
  h.biSizeImage = GetU32(info.data() + 20);
  h.biXPelsPerMeter = static_cast<std::int32_t>(GetU32(info.data() + 24));
  h.biYPelsPerMeter = static_cast<std::int32_t>(GetU32(info.data() + 28));
  h.biClrUsed = GetU32(info.data() + 32);
  h.biClrImportant = GetU32(info.data() + 36);
  if (!DepthSupported(h.biBitCount)) return refuse("unsupported bits per pixel");
  if (h.biCompression != BI_RGB) return refuse("compressed BMP files are not supported");
  if (h.biPlanes != 1) return refuse("plane count is not 1");
  l.topDown = h.biHeight < 0;
  // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  l.height = l.topDown ? -std::int64_t{h.biHeight} : h.biHeight;
  if (h.biWidth <= 0 || l.height <= 0 || h.biWidth > Bitmap::kMaxSide || l.height > Bitmap::kMaxSide)
    return refuse("bitmap size out of range");
  // More entries than the depth can index are refused, which also bounds the table to 256 entries
  // and keeps the sums below small.
  if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)) return refuse("colour count too large");
  l.tableCount = TableSize(h.biBitCount, h.biClrUsed);
  l.tableAt = kFileHeaderSize + infoSize;
  if (l.tableAt + l.tableCount * 4 > fileSize) return refuse("colour table runs past the end of the file");
  l.stride = Dib::StrideFor(h.biWidth, h.biBitCount);
  // Computed from the size and depth, not taken from the file's biSizeImage, so the row loops and
  // this bound agree.
  l.need = static_cast<size_t>(l.stride) * static_cast<size_t>(l.height);
  // The pixels start at the offset the file header gives, which must lie
  // after the colour table; without one, they follow the table.
  l.pixAt = offBits ? offBits : l.tableAt + l.tableCount * 4;
  if (l.pixAt < l.tableAt + l.tableCount * 4) return refuse("pixel offset points into the headers");
  // Compared by subtraction once pixAt is known to lie within the file, so that no sum can
  // overflow.
  if (l.pixAt > fileSize || l.need > fileSize - l.pixAt) return refuse("pixel data runs past the end of the file");
  return l;
}

// The colour table a checked layout places in the file (blue, green, red,
// a spare byte each).
std::vector<COLORREF> ColorTable(std::span<const std::uint8_t> file, const BmpLayout& l) {
  // File bytes run blue, green, red, so they are swapped into RGB order; the spare byte is
  // dropped.
  std::vector<COLORREF> colors;
  for (size_t i = 0; i < l.tableCount; ++i) {
    const std::uint8_t* q = file.data() + l.tableAt + i * 4;
    colors.push_back(RGB(q[2], q[1], q[0]));
  }
  return colors;
}

}  // namespace

std::optional<Dib> Dib::FromBmpFile(std::span<const std::uint8_t> file, std::string* error) {
  // Here the whole file is at hand, so the span's own size is the file size.
  const std::optional<BmpLayout> l = ReadLayout(file, file.size(), error);
  if (!l) return std::nullopt;
  Dib d;
  d.header_ = l->header;
  d.colors_ = ColorTable(file, *l);
  d.stride_ = l->stride;
  const std::int64_t height = l->height;
  // Replaces a negative top-down height, since the rows are reordered below to match a positive
  // one.
  d.header_.biHeight = static_cast<std::int32_t>(height);
  // The file's own header may have been longer; the Dib keeps only the standard fields.
  d.header_.biSize = kInfoHeaderSize;
  d.header_.biSizeImage = static_cast<std::uint32_t>(l->need);
  d.bits_.resize(l->need);
  for (std::int64_t row = 0; row < height; ++row) {
    // Keep rows bottom first whatever the file's order.
    std::int64_t src = l->topDown ? height - 1 - row : row;
    // For a top-down file of 3 rows, stored row 0 comes from file row 2, the bottom of the
    // picture.
    std::memcpy(d.bits_.data() + row * d.stride_, file.data() + l->pixAt + src * d.stride_, d.stride_);
  }
  return d;
}

bool Dib::CheckBmpHeaders(std::span<const std::uint8_t> head, std::uint64_t fileSize, int& width, int& height,
                          std::string* error) {
  // Matters where size_t is narrower than 64 bits: the cast below would otherwise cut the size
  // short.
  if (fileSize > SIZE_MAX) return Fail(error, "file too large");
  const std::optional<BmpLayout> l = ReadLayout(head, static_cast<size_t>(fileSize), error);
  if (!l) return false;
  // Width and height are written only on success; the height is positive for top-down files too.
  width = l->header.biWidth;
  height = static_cast<int>(l->height);
  return true;
}

COLORREF Dib::PixelColor(int x, int y) const {
  const std::uint8_t* row = RowFromTop(y);
  int bits = Bits();
  // At 32 bits the fourth byte is ignored.
  if (bits >= 24) {
    const std::uint8_t* q = row + x * (bits / 8);
    return RGB(q[2], q[1], q[0]);
  }
  int perByte = 8 / bits;
  // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0; at 1
  // bit, x = 0 shifts by 7.
  int shift = (perByte - 1 - x % perByte) * bits;
  size_t index = (row[x / perByte] >> shift) & ((1 << bits) - 1);
  // A file may declare fewer colours than its depth can index, so an index past the table reads as
  // black.
  return index < colors_.size() ? colors_[index] : RGB(0, 0, 0);
}

namespace {

// The colour table as device pixels, one entry for every index a pixel of
// the depth can hold (those past the table black, as PixelColor reads them).
std::vector<Pixel> PixelTable(int bits, const std::vector<COLORREF>& colors) {
  std::vector<Pixel> table;
  if (bits < 24) {
    // Filling all 2^bits entries first lets ConvertRow index with any masked value without a range
    // check. For 24 and 32 bits the table stays empty and is not used.
    table.assign(std::size_t{1} << bits, ToPixel(RGB(0, 0, 0)));
    for (std::size_t i = 0; i < table.size() && i < colors.size(); ++i) table[i] = ToPixel(colors[i]);
  }
  return table;
}

// One row of pixels as PixelColor reads them, into device pixels: row by
// row, as a full-screen skin sheet is a few million pixels made while the
// user waits for its screen.
void ConvertRow(const std::uint8_t* row, int width, int bits, const std::vector<Pixel>& table, Pixel* out) {
  if (bits >= 24) {
    const int step = bits / 8;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* q = row + x * step;
      // Blue goes in the low byte, green in the next and red in the third.
      out[x] = Pixel(q[0]) | Pixel(q[1]) << 8 | Pixel(q[2]) << 16;
    }
    return;
  }
  const int perByte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (int x = 0; x < width; ++x) {
    const int shift = (perByte - 1 - x % perByte) * bits;
    // Same shift as in PixelColor; the mask keeps the index below the table's size.
    out[x] = table[(row[x / perByte] >> shift) & mask];
  }
}

}  // namespace

std::shared_ptr<Bitmap> Dib::ToBitmap() const {
  auto bmp = Bitmap::Create(Width(), Height());
  if (!bmp) return nullptr;
  const std::vector<Pixel> table = PixelTable(Bits(), colors_);
  // Goes from the top down, with RowFromTop finding each row in the bottom-first store.
  for (int y = 0; y < Height(); ++y) ConvertRow(RowFromTop(y), Width(), Bits(), table, bmp->Row(y));
  return bmp;
}

// Gives the picture that FromBmpFile followed by ToBitmap would, without the copy of the pixel
// data in between.
std::shared_ptr<Bitmap> Dib::BitmapFromBmpFile(std::span<const std::uint8_t> file, std::vector<COLORREF>* colors,
                                               std::string* error) {
  const std::optional<BmpLayout> l = ReadLayout(file, file.size(), error);
  if (!l) return nullptr;
  std::vector<COLORREF> read = ColorTable(file, *l);
  const int width = l->header.biWidth, height = static_cast<int>(l->height), bits = l->header.biBitCount;
  auto bmp = Bitmap::Create(width, height);
  if (!bmp) {
    Fail(error, "bitmap size out of range");
    return nullptr;
  }
  const std::vector<Pixel> table = PixelTable(bits, read);
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom first unless the height is negative.
    const std::int64_t stored = l->topDown ? y : height - 1 - y;
    ConvertRow(file.data() + l->pixAt + stored * l->stride, width, bits, table, bmp->Row(y));
  }
  // The caller's colours are replaced only once the bitmap exists; a failure leaves them as they
  // were.
  if (colors) *colors = std::move(read);
  return bmp;
}

// The bitmap is given pointers into `file` along with `keep`, so `keep` must be what owns those
// bytes. Depths other than 24 are converted into a bitmap of their own, and `keep` is then not
// passed on.
std::shared_ptr<Bitmap> Dib::BitmapOverBmpFile(std::span<const std::uint8_t> file, std::shared_ptr<const void> keep,
                                               std::vector<COLORREF>* colors, std::string* error) {
  const std::optional<BmpLayout> l = ReadLayout(file, file.size(), error);
  if (!l) return nullptr;
  if (l->header.biBitCount != 24) return BitmapFromBmpFile(file, colors, error);
  const int height = static_cast<int>(l->height);
  const std::uint8_t* first = file.data() + l->pixAt;
  // Rows are stored bottom first unless the height is negative.
  const std::uint8_t* top = l->topDown ? first : first + static_cast<std::ptrdiff_t>(height - 1) * l->stride;
  // A bottom-up file is walked backwards: with 3 rows and a stride of 12, top lies 24 bytes after
  // the first stored row and step is -12.
  const std::ptrdiff_t step = l->topDown ? l->stride : -static_cast<std::ptrdiff_t>(l->stride);
  auto bmp = Bitmap::OverPackedRows(l->header.biWidth, height, top, step, std::move(keep));
  if (!bmp) {
    Fail(error, "bitmap size out of range");
    return nullptr;
  }
  if (colors) *colors = ColorTable(file, *l);
  return bmp;
}

std::vector<std::uint8_t> Dib::ToBmpFile() const {
  std::vector<std::uint8_t> out;
  // The pixels follow the two headers and the table: 8 bits with 256 colours gives 14 + 40 + 1024
  // = 1078.
  std::uint32_t off = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + colors_.size() * 4);
  AppendLE(out, 0x4D42, 2);
  AppendLE(out, off + static_cast<std::uint32_t>(bits_.size()), 4);
  AppendLE(out, 0, 2);
  AppendLE(out, 0, 2);
  AppendLE(out, off, 4);
  AppendLE(out, kInfoHeaderSize, 4);
  AppendLE(out, static_cast<std::uint32_t>(header_.biWidth), 4);
  // Written positive, which tells a reader that the rows come bottom first, as bits_ holds them.
  AppendLE(out, static_cast<std::uint32_t>(header_.biHeight), 4);
  AppendLE(out, 1, 2);
  AppendLE(out, header_.biBitCount, 2);
  AppendLE(out, BI_RGB, 4);
  AppendLE(out, static_cast<std::uint32_t>(bits_.size()), 4);
  AppendLE(out, static_cast<std::uint32_t>(header_.biXPelsPerMeter), 4);
  AppendLE(out, static_cast<std::uint32_t>(header_.biYPelsPerMeter), 4);
  // The count states the real table length, so a table shorter than the depth allows survives a
  // round trip through FromBmpFile.
  AppendLE(out, header_.biBitCount <= 8 ? static_cast<std::uint32_t>(colors_.size()) : 0, 4);
  AppendLE(out, header_.biClrImportant, 4);
  // Each entry goes out as blue, green, red and a zero byte, the order that ColorTable reads back.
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
