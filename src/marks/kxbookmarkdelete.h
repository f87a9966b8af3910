// A purged bookmark's mark, for the reading windows to remove from the view
// of its book. The one definition every caller shares.
#pragma once

#include <cstdint>

struct KxBookMarkDelete {
  std::int32_t markId;
  std::int16_t book;
  bool operator==(const KxBookMarkDelete&) const = default;
};
