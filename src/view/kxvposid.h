#pragma once
// A position with the id of the mark or anchor that stands there.
#include <cstdint>

#include "view/kxvpos.h"

class KxVPosId : public KxVPos {
 public:
  KxVPosId() = default;
  KxVPosId(const KxVPos& pos, std::int32_t markId) : KxVPos(pos), id(markId) {}

  std::int32_t id = 0;
};
