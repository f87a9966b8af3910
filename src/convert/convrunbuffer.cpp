/*
 * Shortens the run but spares carried bytes: with 5 carried, CutTo(3) keeps 5.
 */
#include "convert/convrunbuffer.h"

namespace conv {

void ConvRunBuffer::CutTo(std::size_t length) {
  if (length < carried_) length = carried_;
  if (length < bytes_.size()) bytes_.resize(length);
}

}  // namespace conv
