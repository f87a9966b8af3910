#include "toolkit/kxrgn.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/kxbmp.h"

namespace {

// Regions are built in batches, as one region-data block may hold only
// so many rectangles.
constexpr size_t kBatch = 2000;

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
    platform::Region result;
    std::vector<platform::RECT> block;
    auto flush = [&] {
        result.Combine(result, platform::Region::FromRects(block), platform::RegionOp::Or);
        block.clear();
    };
    int w = bitmap->Width();
    for (int y = 0; y < bitmap->Height(); ++y) {
        const platform::Pixel* row = bitmap->Row(y);
        int x = 0;
        while (x < w) {
            int start = x;
            while (x < w && !transparent(row[x])) ++x;
            if (x > start) block.push_back({start, y, x, y + 1});
            if (block.size() == kBatch) flush();
            ++x;  // over the transparent pixel
        }
    }
    flush();
    return result;
}

bool KxRgn::CreateFromBitmap(const platform::Bitmap* bitmap, KxColor key, KxColor tolerance) {
    auto shape = ScanBitmap(bitmap, key, tolerance);
    if (!shape) return false;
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
    platform::RECT box = IsEmpty() ? platform::RECT{0, 0, 400, 0} : Box();
    int y = row + rowOffset_;
    // The box's right and bottom are exclusive; its edges are the last
    // pixels inside.
    int l = box.left, r = IsEmpty() ? box.right : box.right - 1;
    left = r + 1;
    right = l - 1;
    for (int x = l; x <= r; ++x)
        if (Contains({x, y})) {
            left = x;
            break;
        }
    for (int x = r; x >= l; --x)
        if (Contains({x, y})) {
            right = x;
            break;
        }
    return std::abs(right - left);
}
