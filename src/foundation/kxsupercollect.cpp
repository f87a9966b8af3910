#include "foundation/kxsupercollect.h"

#include "foundation/alignpad.h"

#include <string>

KxSuperCollect::KxSuperCollect(int32_t capacity, int16_t alignWidth, const KxFontRecord* font)
    : capacity_(capacity > 0 ? capacity : 0), font_(font), alignWidth_(alignWidth) {}

KxSuperCollect::~KxSuperCollect() = default;

void KxSuperCollect::SetAlignment(int16_t width, const KxFontRecord* font) {
  alignWidth_ = width;
  font_ = font;
}

bool KxSuperCollect::AddRecent(std::string_view text, foundation::CollectFull full) {
  const int32_t index = Add(text, full);
  if (index < 0) return false;
  MoveToFront(index);
  return true;
}

std::string KxSuperCollect::Aligned(std::string_view text) const {
  return alignWidth_ > 0 && font_ ? foundation::PadToWidth(alignWidth_, font_, text) : std::string(text);
}

std::string_view KxSuperCollect::WithoutLeadingBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}
