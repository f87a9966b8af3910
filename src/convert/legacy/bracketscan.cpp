/*
 * Looks from a bracket in one direction for the first ASCII letter or digit, passing over spaces
 * and ASCII punctuation.
 */
#include "convert/legacy/bracketscan.h"

namespace {

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool EndsScan(unsigned char b) { return b == '\r' || b == '\n' || b == 0 || b > '~'; }

}  // namespace

bool ConvBracketSeesLatin(const ConvSite& s, bool forwards) {
  if (forwards) {
    // The loop has no bound of its own: it relies on the byte 0 past the text to end the scan.
    for (std::size_t i = s.Pos() + 1;; ++i) {
      const unsigned char b = s.At(i);
      if (EndsScan(b)) return false;
      if (IsDigit(b) || IsLetter(b)) return true;
    }
  }
  // Reading at i - 1 keeps the unsigned index from wrapping; at position 0 nothing is read.
  for (std::size_t i = s.Pos(); i > 0; --i) {
    const unsigned char b = s.At(i - 1);
    if (EndsScan(b)) return false;
    if (IsDigit(b) || IsLetter(b)) return true;
  }
  return false;
}
