#pragma once
// One position of the text a character converter works on, with guarded
// access to its neighbours: nothing a converter reads can lie outside the
// text in hand.

#include <cstddef>
#include <string_view>

namespace conv {

class ConvSite {
 public:
  // `text` is cut at its first NUL: the text in hand ends there.
  ConvSite(std::string_view text, std::size_t pos);

  std::string_view Text() const { return text_; }
  std::size_t Pos() const { return pos_; }
  // Bytes from the current one to the end of the text in hand.
  std::string_view Rest() const { return text_.substr(pos_); }

  // The current byte (0 at the end of the text).
  unsigned char C() const { return At(pos_); }
  // The k-th byte before the current one (k = 1 nearest); a space before the
  // start of the text.
  unsigned char P(int k) const;
  // The k-th byte after the current one; 0 at the end, and 0 once an earlier
  // one is 0.
  unsigned char N(int k) const;
  // The byte at an absolute index, 0 outside the text.
  unsigned char At(std::size_t index) const;

 private:
  std::string_view text_;
  std::size_t pos_;
};

}  // namespace conv
