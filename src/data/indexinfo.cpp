/*
 * Captions a unit with its decimal number, kept in caption_ until the next call.
 */
#include "data/indexinfo.h"

namespace data {

std::string_view IndexInfo::GetCaption(int32_t unit, int32_t) {
  caption_ = std::to_string(unit);
  return caption_;
}

}  // namespace data
