/*
 * Uses the unit's number as its caption, kept in caption_ until the next call.
 */
#include "data/kxindexinfo.h"

std::string_view KxIndexInfo::GetCaption(int32_t unit, int32_t) {
  caption_ = std::to_string(unit);
  return caption_;
}
