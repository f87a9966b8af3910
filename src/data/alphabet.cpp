#include "data/alphabet.h"

#include <cstring>
#include <string>

#include "foundation/glyphclasses.h"

namespace data {

Alphabet::Alphabet(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) bits_[bytes[i]] = true;
}

// The encoding's letters and digits, and the Latin letters a typed query
// may hold: no word list holds a word of them, and a word of them is
// reported unknown by name, not as a sign misused.
static Alphabet EncodingLetters() {
  std::string letters = glyph::ParserAlphabet();
  for (char c = 'A'; c <= 'Z'; ++c) letters += {c, static_cast<char>(c - 'A' + 'a')};
  return Alphabet(reinterpret_cast<const uint8_t*>(letters.data()), int(letters.size()));
}

static Alphabet& Glyph() {
  static Alphabet a = EncodingLetters();
  return a;
}

void Alphabet::SetGlyphLetters(const uint8_t* bytes, int count) {
  Glyph() = bytes ? Alphabet(bytes, count) : EncodingLetters();
}

const Alphabet& Alphabet::ForMode(int mode) {
  static const char* latin = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'-";
  static const Alphabet a(reinterpret_cast<const uint8_t*>(latin), int(std::strlen(latin)));
  return mode == 2 ? a : Glyph();
}

}  // namespace data
