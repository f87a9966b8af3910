/*
 * Keeps byte-membership sets for query words: a fixed Latin one for mode 2 and a replaceable glyph
 * set for every other mode.
 */
#include "data/kxalphabet.h"

#include <cstring>
#include <string>

#include "foundation/glyphclasses.h"

KxAlphabet::KxAlphabet(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) bits_[bytes[i]] = true;
}

static KxAlphabet EncodingLetters() {
  const std::string& letters = glyph::ParserAlphabet();
  return KxAlphabet(reinterpret_cast<const uint8_t*>(letters.data()), int(letters.size()));
}

static KxAlphabet& Glyph() {
  static KxAlphabet a = EncodingLetters();
  return a;
}

void KxAlphabet::SetGlyphLetters(const uint8_t* bytes, int count) {
  // Assigns into the one static object, so references ForMode has already handed out see the new
  // letters too.
  Glyph() = bytes ? KxAlphabet(bytes, count) : EncodingLetters();
}

const KxAlphabet& KxAlphabet::ForMode(int mode) {
  static const char* latin = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'-";
  static const KxAlphabet a(reinterpret_cast<const uint8_t*>(latin), int(std::strlen(latin)));
  return mode == 2 ? a : Glyph();
}
