/*
 * Writes pictures out as BMP bytes, reads them back along several routes and compares them pixel
 * by pixel. A picture is built from a function of x and y, so the expected colour of a pixel can
 * be worked out again after each trip. The same bytes go to FromBmpFile, which gives a Dib, and to
 * BitmapFromBmpFile and BitmapOverBmpFile, which give a Bitmap. Bytes patched by hand stand for
 * files ToBmpFile does not write here: rows stored top first and damaged headers. The last test
 * lowers a limit of the whole process, so it must put it back before it can end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "bmp_fixture.h"
#include "platform/dc.h"
#include "platform/dib.h"

using namespace platform;
using namespace platform::test;

// GCC tells of AddressSanitizer with a macro, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TAVELON_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVELON_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TAVELON_ADDRESS_SANITIZER
// Defined as 0 rather than left out, so that a plain #if can test it.
#define TAVELON_ADDRESS_SANITIZER 0
#endif

TEST(Dib, RoundTripsEveryDepth) {
  std::vector<COLORREF> table;
  for (int i = 0; i < 256; ++i) table.push_back(RGB(i, 255 - i, i / 2));
  for (int bits : {1, 4, 8, 24, 32}) {
    // 1, 4 and 8 bits have 2, 16 and 256 colours; 24 and 32 bits hold the colour in the pixel and
    // have no table.
    int colors = bits >= 24 ? 0 : 1 << bits;
    std::vector<COLORREF> t(table.begin(), table.begin() + colors);
    // A width of 13 fills no row evenly: at 1 bit it needs 2 bytes, at 4 bits 7, at 24 bits 39,
    // and BMP pads each to a multiple of 4. A mistake in the padding would shift the rows after
    // the first.
    Dib d = MakeDib(
        13, 5, bits,
        [&](int x, int y) -> std::uint32_t {
          // Below 24 bits the value is an index into the table, not a colour. At 4 bits, pixel
          // (12, 4) gets 16 % 16 = 0.
          return bits >= 24 ? RGB(x * 10, y * 40, 7) : static_cast<std::uint32_t>((x + y) % colors);
        },
        t);
    auto file = d.ToBmpFile();
    std::string error;
    auto back = Dib::FromBmpFile(file, &error);
    ASSERT_TRUE(back) << bits << " " << error;
    EXPECT_EQ(back->Width(), 13);
    EXPECT_EQ(back->Height(), 5);
    EXPECT_EQ(back->Colors().size(), static_cast<size_t>(colors));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) {
        COLORREF want = bits >= 24 ? RGB(x * 10, y * 40, 7) : t[(x + y) % colors];
        ASSERT_EQ(back->PixelColor(x, y), want) << bits << " at " << x << "," << y;
      }
    auto bmp = back->ToBitmap();
    ASSERT_TRUE(bmp);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x)
        ASSERT_EQ(ToColorRef(bmp->At(x, y)), back->PixelColor(x, y)) << bits << " at " << x << "," << y;
    // Straight from the file's bytes, the same pixels and colour table.
    std::vector<COLORREF> readTable;
    // This route skips the Dib, so it is held against the bitmap made through one.
    auto direct = Dib::BitmapFromBmpFile(file, &readTable);
    ASSERT_TRUE(direct);
    EXPECT_EQ(readTable, back->Colors());
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) ASSERT_EQ(direct->At(x, y), bmp->At(x, y)) << bits << " at " << x << "," << y;
  }
}

TEST(Dib, TopDownFilesAreReadTheRightWayUp) {
  Dib d = MakeDib(2, 2, 24, [](int x, int y) { return RGB(x * 100, y * 100, 0); });
  auto file = d.ToBmpFile();
  // Flip the rows and mark the height negative.
  std::vector<std::uint8_t> flipped = file;
  // Pixels start after the 14-byte file header and the 40-byte info header, as 24 bits need no
  // colour table. A row of 2 pixels is 6 bytes, padded to 8.
  size_t off = 54, stride = 8;
  for (size_t i = 0; i < stride; ++i) std::swap(flipped[off + i], flipped[off + stride + i]);
  // The height lies at byte 22. Rows and sign change together, so the picture stays the same; a
  // reader that ignored the sign would give it upside down.
  Poke32(flipped, 22, static_cast<std::uint32_t>(-2));
  auto back = Dib::FromBmpFile(flipped);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PixelColor(1, 0), RGB(100, 0, 0));
  EXPECT_EQ(back->PixelColor(0, 1), RGB(0, 100, 0));
  auto direct = Dib::BitmapFromBmpFile(flipped);
  ASSERT_TRUE(direct);
  EXPECT_EQ(ToColorRef(direct->At(1, 0)), RGB(100, 0, 0));
  EXPECT_EQ(ToColorRef(direct->At(0, 1)), RGB(0, 100, 0));
}

TEST(Dib, RefusesHeadersThatDoNotFitTheFile) {
  Dib d = MakeDib(4, 4, 8, [](int x, int) { return static_cast<std::uint32_t>(x); });
  const auto good = d.ToBmpFile();
  struct Case {
    const char* name;
    // Damages a fresh copy of the good file in one place.
    std::function<void(std::vector<std::uint8_t>&)> spoil;
  };
  // The patched offsets are BMP header fields: 10 the pixel offset, 14 the info header's size, 18
  // the width, 22 the height, 28 the depth, 30 the compression and 46 the number of colours. 257
  // is one more than 8 bits can index. The huge width times 4 rows is 2^32 bytes, which wraps to 0
  // in 32-bit arithmetic, so a size check done in 32 bits would let it through.
  const Case cases[] = {
      {"not BM", [](auto& b) { b[0] = 'X'; }},
      {"truncated pixels", [](auto& b) { b.resize(b.size() - 1); }},
      {"too short", [](auto& b) { b.resize(30); }},
      {"pixel offset past end", [](auto& b) { Poke32(b, 10, 0x7FFFFFF0); }},
      {"pixel offset inside headers", [](auto& b) { Poke32(b, 10, 20); }},
      {"info size past end", [](auto& b) { Poke32(b, 14, 0x10000000); }},
      {"too many colours", [](auto& b) { Poke32(b, 46, 257); }},
      {"huge width", [](auto& b) { Poke32(b, 18, 0x40000000); }},
      {"zero height", [](auto& b) { Poke32(b, 22, 0); }},
      {"negative width", [](auto& b) { Poke32(b, 18, static_cast<std::uint32_t>(-4)); }},
      {"compressed", [](auto& b) { Poke32(b, 30, 1); }},
      {"odd depth", [](auto& b) { b[28] = 7; }},
  };
  // The undamaged file must load, or the refusals below would prove nothing about the damage.
  ASSERT_TRUE(Dib::FromBmpFile(good));
  for (const auto& c : cases) {
    auto bad = good;
    c.spoil(bad);
    std::string error;
    EXPECT_FALSE(Dib::FromBmpFile(bad, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    // Emptied between the calls, so that each reader has to give a message of its own.
    error.clear();
    EXPECT_FALSE(Dib::BitmapFromBmpFile(bad, nullptr, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    error.clear();
    EXPECT_FALSE(Dib::BitmapOverBmpFile(bad, nullptr, nullptr, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// A 24-bit picture is read from the file's own rows, bottom-up or top-down,
// until something writes to it; the file's bytes are never written.
TEST(Dib, A24BitFileIsDrawnFromItsOwnRowsAndCopiedOnWrite) {
  Dib d = MakeDib(7, 3, 24, [](int x, int y) { return RGB(x * 30, y * 80, 200 - x); });
  const std::vector<std::uint8_t> bottomUp = d.ToBmpFile();
  std::vector<std::uint8_t> topDown = bottomUp;
  // 7 pixels take 21 bytes, padded to 24.
  const size_t off = 54, stride = 24;
  // Swaps the first and last of the three rows; the middle one keeps its place.
  for (size_t i = 0; i < stride; ++i) std::swap(topDown[off + i], topDown[off + 2 * stride + i]);
  Poke32(topDown, 22, static_cast<std::uint32_t>(-3));
  // The cast gives both pointers one type, which the braced list needs.
  for (const std::vector<std::uint8_t>* file : {&bottomUp, static_cast<const std::vector<std::uint8_t>*>(&topDown)}) {
    // A copy of the file, so that comparing it with the original at the end shows whether the
    // write reached these bytes.
    auto held = std::make_shared<std::vector<std::uint8_t>>(*file);
    auto over = Dib::BitmapOverBmpFile(*held, held);
    ASSERT_TRUE(over);
    ASSERT_TRUE(over->PackedRow(0)) << "read where it lies";
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) ASSERT_EQ(ToColorRef(over->At(x, y)), d.PixelColor(x, y)) << x << "," << y;
    // Drawn from, it stays in the file's rows.
    DC from, to;
    from.SelectBitmap(over);
    to.SelectBitmap(Bitmap::Create(9, 5));
    // Drawn at (1, 1) on a 9 by 5 target, so source pixel (x, y) is found at (x + 1, y + 1).
    ASSERT_TRUE(to.BitBlt(1, 1, 7, 3, &from, 0, 0, SRCCOPY));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) ASSERT_EQ(to.GetPixel(x + 1, y + 1), d.PixelColor(x, y)) << x << "," << y;
    EXPECT_TRUE(over->PackedRow(0));
    // Written to, it takes pixels of its own and the file stays as it was.
    over->Set(2, 1, ToPixel(RGB(1, 2, 3)));
    EXPECT_FALSE(over->PackedRow(0));
    EXPECT_EQ(ToColorRef(over->At(2, 1)), RGB(1, 2, 3));
    // The neighbour was not written, so it must have been carried over from the file's row:
    // RGB(90, 80, 197).
    EXPECT_EQ(ToColorRef(over->At(3, 1)), d.PixelColor(3, 1));
    EXPECT_EQ(*held, *file);
  }
  // Other depths are converted.
  Dib eight = MakeDib(4, 4, 8, [](int x, int) { return static_cast<std::uint32_t>(x); });
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(eight.ToBmpFile());
  auto converted = Dib::BitmapOverBmpFile(*bytes, bytes);
  ASSERT_TRUE(converted);
  EXPECT_FALSE(converted->PackedRow(0));
  EXPECT_EQ(ToColorRef(converted->At(3, 0)), eight.PixelColor(3, 0));
}

// A picture over packed rows that gets no memory for pixels of its own when
// written to refuses the write and goes on reading its rows.
TEST(Dib, APictureRefusedPixelsOfItsOwnStillReadsItsRows) {
#if TAVELON_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer's allocator ends the process when memory is refused";
#endif
  // The widest picture allowed, with as many rows as the pixel limit leaves, so that a copy needs
  // as much memory as possible.
  const int width = Bitmap::kMaxSide, height = static_cast<int>(Bitmap::kMaxPixels / Bitmap::kMaxSide);
  auto row = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(3 * width));
  // Differing bytes let the last check tell which ones a pixel was read from.
  for (std::size_t i = 0; i < row->size(); ++i) (*row)[i] = static_cast<std::uint8_t>(i % 251);
  // Every row is the same bytes: a step of 0.
  auto over = Bitmap::OverPackedRows(width, height, row->data(), 0, row);
  ASSERT_TRUE(over);
  // Room for what the process holds now and a little more, far from the
  // 256 MB the pixels would take.
  long pages = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  ASSERT_TRUE(statm);
  // The first number in statm is the size of the address space in pages, the same quantity
  // RLIMIT_AS limits.
  ASSERT_EQ(std::fscanf(statm, "%ld", &pages), 1);
  std::fclose(statm);
  rlimit kept{};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &kept), 0);
  rlimit small = kept;
  // Only the soft limit goes down. The hard one stays, so the process may raise the soft one
  // again.
  small.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (64u << 20);
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &small), 0);
  bool refused = false;
  try {
    over->Set(1, 1, 0);
  } catch (const std::bad_alloc&) {
    refused = true;
  }
  ::setrlimit(RLIMIT_AS, &kept);
  // Checked after the old limit is back: a failed ASSERT leaves the test at once, and later tests
  // would run short of memory.
  ASSERT_TRUE(refused);
  EXPECT_TRUE(over->PackedRow(0)) << "still read from its rows";
  // Column 1 starts at byte 3 of the row, so its bytes are 3, 4 and 5, the first going to the
  // lowest bits. The last row reads the same as the first because of the step of 0.
  EXPECT_EQ(over->At(1, height - 1), Pixel(3) | Pixel(4) << 8 | Pixel(5) << 16);
}
