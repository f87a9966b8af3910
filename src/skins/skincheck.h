#pragma once
// What a table must hold before a bitmap is drawn from it or cut by it.
#include <string>

#include "skins/skintable.h"

namespace skins {

// Empty when the table is sound; else one line naming the table and what
// is wrong (a piece or caption that leaves the bitmap, a name used twice,
// a strip or thumb that cannot be cut evenly, a caption the glyph encoding
// cannot write ...).
std::string CheckTable(const Table& table);

}  // namespace skins
