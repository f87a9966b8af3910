/*
 * Turns a bitmap into a window region by collecting each row's runs of opaque pixels as rectangles
 * one pixel high. LoadFile and CreateFromBitmap both pass through ScanBitmap, and the region is
 * replaced only when a scan succeeds. GetRowExtent then reads the region's bands to find how far a
 * row reaches.
 */
#include "toolkit/kxrgn.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/kxbmp.h"

namespace {

struct Range {
  int low, high;
  bool Holds(int v) const { return v >= low && v <= high; }
};

Range RangeOf(int key, int tolerance) { return {key, std::min(255, key + tolerance)}; }

}  // namespace

std::optional<platform::Region> KxRgn::ScanBitmap(const platform::Bitmap* bitmap, KxColor key, KxColor tolerance) {
  if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0) return std::nullopt;
  Range red = RangeOf(key.Red(), tolerance.Red());
  Range green = RangeOf(key.Green(), tolerance.Green());
  Range blue = RangeOf(key.Blue(), tolerance.Blue());
  auto transparent = [&](platform::Pixel p) {
    platform::COLORREF c = platform::ToColorRef(p);
    return red.Holds(platform::GetRValue(c)) && green.Holds(platform::GetGValue(c)) &&
           blue.Holds(platform::GetBValue(c));
  };
  std::vector<platform::RECT> opaque;
  int w = bitmap->Width();
  for (int y = 0; y < bitmap->Height(); ++y) {
    const platform::Pixel* row = bitmap->Row(y);
    int x = 0;
    while (x < w) {
      int start = x;
      while (x < w && !transparent(row[x])) ++x;
      // The right edge is exclusive: in a row of 4 with only pixel 2 transparent, the runs are
      // 0..2 and 3..4.
      if (x > start) opaque.push_back({start, y, x, y + 1});
      ++x;  // over the transparent pixel
    }
  }
  return platform::Region::FromRects(opaque);
}

bool KxRgn::CreateFromBitmap(const platform::Bitmap* bitmap, KxColor key, KxColor tolerance) {
  auto shape = ScanBitmap(bitmap, key, tolerance);
  if (!shape) return false;
  // Only the Region part is assigned, so the row offset survives a new shape.
  static_cast<platform::Region&>(*this) = std::move(*shape);
  return true;
}

bool KxRgn::LoadFile(const char* bitmapFile, KxColor key, KxColor tolerance) {
  KxBmp bmp;
  if (!bitmapFile || !bmp.Load(bitmapFile)) return false;
  auto device = bmp.DeviceBitmap();
  return CreateFromBitmap(device.get(), key, tolerance);
}

int KxRgn::GetRowExtent(int row, int& left, int& right) const {
  const int y = row + rowOffset_;
  const auto& bands = Bands();
  auto band = std::find_if(bands.begin(), bands.end(), [y](const Band& b) { return y >= b.y1 && y < b.y2; });
  if (band != bands.end()) {
    left = band->spans.front().x1;
    right = band->spans.back().x2 - 1;
  } else {
    // A row outside lies one past each edge of the region, the edges
    // being its last pixels inside (an empty region counts as 0..400).
    const int first = IsEmpty() ? 0 : Box().left;
    const int last = IsEmpty() ? 400 : Box().right - 1;
    // For a box from 10 to 50 this gives left 50, right 9 and a distance of 41; an empty region
    // gives 401, -1 and 402.
    left = last + 1;
    right = first - 1;
  }
  return std::abs(right - left);
}
