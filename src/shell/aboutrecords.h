#pragma once
// The records of the about box's lists (data files 45, 46, 49, 50 and
// their Arabic and English twins): a 43-byte main-list entry naming its
// run of related records and of text paragraphs, and a 41-byte related
// entry naming its run of text paragraphs. The name is glyph text ended by
// a zero inside its 35 bytes, padded with blanks before it.
#include <cstdint>

#include "foundation/recordlayout.h"

namespace shell {

struct AboutMainRecord {
  char name[35] = {};
  std::uint8_t relatFirst = 0;
  std::uint8_t relatCount = 0;
  std::int32_t textFirst = 0;
  std::uint16_t textCount = 0;
};
using AboutMainLayout =
    foundation::RecordLayout<&AboutMainRecord::name, &AboutMainRecord::relatFirst, &AboutMainRecord::relatCount,
                             &AboutMainRecord::textFirst, &AboutMainRecord::textCount>;

struct AboutRelatRecord {
  char name[35] = {};
  std::int32_t textFirst = 0;
  std::uint16_t textCount = 0;
};
using AboutRelatLayout =
    foundation::RecordLayout<&AboutRelatRecord::name, &AboutRelatRecord::textFirst, &AboutRelatRecord::textCount>;

}  // namespace shell
