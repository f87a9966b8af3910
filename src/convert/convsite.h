#pragma once
// One position of the text a character converter works on, with guarded
// access to its neighbours: nothing a converter reads can lie outside the
// text in hand.

#include <cstddef>
#include <string_view>

namespace conv {

// The text in hand of a conversion: `text` up to its first NUL. A walk cuts
// it once and builds its sites on the result, so that a site costs nothing
// however long the text is.
std::string_view ConvTextInHand(std::string_view text);

class ConvSite {
 public:
  // `textInHand` holds no NUL (see ConvTextInHand): the text ends where it
  // ends.
  ConvSite(std::string_view textInHand, std::size_t pos);

  std::string_view Text() const { return text_; }
  std::size_t Pos() const { return pos_; }
  // Bytes from the current one to the end of the text in hand.
  std::string_view Rest() const { return text_.substr(pos_); }

  // The current byte (0 at the end of the text).
  unsigned char C() const { return At(pos_); }
  // The k-th byte before the current one (k = 1 nearest); a space before the
  // start of the text.
  unsigned char P(int k) const {
    if (k <= 0 || static_cast<std::size_t>(k) > pos_) return ' ';
    return At(pos_ - static_cast<std::size_t>(k));
  }
  // The k-th byte after the current one; 0 at the end, and 0 once an earlier
  // one is 0. The text in hand holds no NUL, so a byte inside it is never 0
  // and the chained rule comes from the end of the text alone.
  unsigned char N(int k) const { return k <= 0 ? C() : At(pos_ + static_cast<std::size_t>(k)); }
  // The byte at an absolute index, 0 outside the text.
  unsigned char At(std::size_t index) const {
    return index < text_.size() ? static_cast<unsigned char>(text_[index]) : 0;
  }

 private:
  std::string_view text_;
  std::size_t pos_;
};

}  // namespace conv
