/*
 * Cuts text at its first NUL and clamps a site's position to the end, which keeps substr in Rest
 * from throwing.
 */
#include "convert/convsite.h"

namespace conv {

std::string_view ConvTextInHand(std::string_view text) { return text.substr(0, text.find('\0')); }

ConvSite::ConvSite(std::string_view textInHand, std::size_t pos)
    : text_(textInHand), pos_(pos < text_.size() ? pos : text_.size()) {}

}  // namespace conv
