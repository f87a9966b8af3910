#pragma once
// Bitmap screen fonts in the classic Windows font-resource container: an
// MZ/NE module holding one FNT 3.0 resource per size. FreeType reads these
// files directly, so the container is written here and read through it.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One glyph of a bitmap strike: `width` columns by the strike's pixel
// height, one byte per pixel (0 = clear, anything else = ink), row-major.
struct FonGlyph {
  int width = 1;
  std::vector<std::uint8_t> pixels;
};

enum class FonCharSet : std::uint8_t { Ansi = 0, Symbol = 2, Arabic = 178 };

// One size of one face: what a single FNT resource describes.
struct FonStrike {
  std::string faceName;
  int pixelHeight = 0;
  int ascent = 0;
  int internalLeading = 0;
  int pointSize = 0;
  int weight = 400;
  bool italic = false;
  FonCharSet charSet = FonCharSet::Ansi;
  std::uint8_t firstChar = 0;
  std::uint8_t defaultChar = 32;
  std::uint8_t breakChar = 32;
  // Glyphs of firstChar, firstChar + 1, ... (at most up to code 255).
  std::vector<FonGlyph> glyphs;
};

// Serialises strikes into one .Fon file image. Throws std::invalid_argument
// when a strike cannot be expressed (no glyphs, empty face name, glyph sizes
// that disagree with the pixel height, a file too large for the container).
std::vector<std::uint8_t> EncodeFonFile(const std::vector<FonStrike>& strikes, const std::string& moduleName);

}  // namespace platform
