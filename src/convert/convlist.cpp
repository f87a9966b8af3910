#include "convert/convlist.h"

#include <mutex>

namespace conv {

void ConvList::Reindex() const {
  static std::mutex building;
  const std::lock_guard<std::mutex> lock(building);
  index_.fill(0);
  for (std::size_t i = size(); i-- > 0;) {
    const auto b = static_cast<unsigned char>((*this)[i]);
    // Positions past 65534 cannot be held; no table list comes near.
    if (b != 0 && i < 0xFFFF) index_[b] = static_cast<std::uint16_t>(i + 1);
  }
  indexed_.store(Signature(), std::memory_order_release);
}

}  // namespace conv
