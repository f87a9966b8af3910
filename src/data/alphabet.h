#pragma once
// The bytes that make up query words: in mode 2 the Latin letters, digits,
// "'" and "-"; in any other mode the letter and digit bytes of the glyph
// encoding (glyph::ParserAlphabet) and the Latin letters, unless a test
// installs a set of its own.

#include <array>
#include <cstdint>

namespace data {

class Alphabet {
 public:
  Alphabet() = default;
  Alphabet(const uint8_t* bytes, int count);

  bool Contains(uint8_t b) const { return bits_[b]; }
  static const Alphabet& ForMode(int mode);
  // Replaces the letters of the non-Latin modes; none restores the
  // encoding's own.
  static void SetGlyphLetters(const uint8_t* bytes, int count);

 private:
  std::array<bool, 256> bits_{};
};

}  // namespace data
