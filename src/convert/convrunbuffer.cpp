#include "convert/convrunbuffer.h"

void ConvRunBuffer::CutTo(std::size_t length) {
  if (length < carried_) length = carried_;
  if (length < bytes_.size()) bytes_.resize(length);
}
