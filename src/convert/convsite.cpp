#include "convert/convsite.h"

namespace conv {

ConvSite::ConvSite(std::string_view text, std::size_t pos)
    : text_(text.substr(0, text.find('\0'))), pos_(pos < text_.size() ? pos : text_.size()) {}

unsigned char ConvSite::P(int k) const {
  if (k <= 0 || static_cast<std::size_t>(k) > pos_) return ' ';
  return At(pos_ - static_cast<std::size_t>(k));
}

unsigned char ConvSite::N(int k) const {
  // The text is cut at its first NUL, so a byte inside it is never 0 and the
  // chained rule comes from the end of the text alone.
  if (k <= 0) return C();
  return At(pos_ + static_cast<std::size_t>(k));
}

unsigned char ConvSite::At(std::size_t index) const {
  return index < text_.size() ? static_cast<unsigned char>(text_[index]) : 0;
}

}  // namespace conv
