#pragma once
// A window region cut from a bitmap: every pixel whose colour lies in the
// colour-key range is left out.
#include <optional>

#include "foundation/kxcolor.h"
#include "platform/bitmap.h"
#include "platform/region.h"

class KxRgn : public platform::Region {
 public:
  KxRgn() = default;

  bool LoadFile(const char* bitmapFile, KxColor key, KxColor tolerance);
  // Replaces the region by the bitmap's shape; false (and the old region
  // kept) when no region results.
  bool CreateFromBitmap(const platform::Bitmap* bitmap, KxColor key, KxColor tolerance);
  // The shape of a bitmap: each colour channel of a transparent pixel
  // lies between the key's and the key's plus the tolerance's (capped at
  // 255), red against red and blue against blue.
  static std::optional<platform::Region> ScanBitmap(const platform::Bitmap* bitmap, KxColor key, KxColor tolerance);

  // Leftmost and rightmost points of row (+ the row offset); returns
  // their distance. A row outside gives right edge + 1 and left edge - 1.
  int GetRowExtent(int row, int& left, int& right) const;
  void SetRowOffset(int offset) { rowOffset_ = offset; }
  int RowOffset() const { return rowOffset_; }

 private:
  int rowOffset_ = 0;
};
