#include "strikebuilder.h"

#include <algorithm>
#include <cmath>

namespace fontgen {
namespace {

constexpr int kMeasurePpem = 200;

// Letters whose height and depth the cell has to hold: tall stems for the
// ascent, and for the depth the common descenders. Deeper tails are cut.
bool IsArabicSet(const CodeGlyphs& glyphs) {
  return std::any_of(glyphs.begin(), glyphs.end(), [](const CodeGlyph& g) {
    return !g.chars.empty() && ((g.chars[0] >= 0x600 && g.chars[0] < 0x700) || g.chars[0] >= 0xFB50);
  });
}

// Draws the rendered parts into a cell of the given size, the pen `shift`
// pixels from its left edge and the baseline `baseline` rows from its top.
void Stamp(platform::FonGlyph& cell, int width, int height, const std::vector<Ink>& parts,
           const std::vector<int>& origins, int shift, int baseline) {
  cell.width = width;
  cell.pixels.assign(static_cast<std::size_t>(width * height), 0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Ink& p = parts[i];
    for (int y = 0; y < p.rows; ++y)
      for (int x = 0; x < p.width; ++x) {
        const int cx = origins[i] + p.left + x + shift;
        const int cy = baseline - p.top + y;
        if (p.At(x, y) && cx >= 0 && cx < width && cy >= 0 && cy < height)
          cell.pixels[static_cast<std::size_t>(cy * width + cx)] = 1;
      }
  }
}

}  // namespace

int FittingPpem(const StrikeSpec& spec, const FaceStyle& style, const CodeGlyphs& glyphs) {
  const bool arabic = IsArabicSet(glyphs);
  const std::u32string tall = arabic ? U"\u0627\u0644\u06A9" : U"Hbdfhkl";
  const std::u32string deep = arabic ? U"\u0631\u0632\u0648" : U"gjpqy";
  int top = 1, bottom = 1;
  for (char32_t c : tall) {
    const Ink ink = style.face->Render(c, kMeasurePpem);
    if (!ink.Empty()) top = std::max(top, ink.top);
  }
  for (char32_t c : deep) {
    const Ink ink = style.face->Render(c, kMeasurePpem);
    if (!ink.Empty()) bottom = std::max(bottom, ink.rows - ink.top);
  }
  const int height = spec.height > 0 ? spec.height : spec.ascent * 4 / 3;
  const double up = std::max(1, spec.ascent - 1) * static_cast<double>(kMeasurePpem) / top;
  const double down = std::max(1, height - spec.ascent) * static_cast<double>(kMeasurePpem) / bottom;
  return std::max(4, static_cast<int>(std::floor(std::min(up, down) * style.scale)));
}

platform::FonStrike BuildStrike(const StrikeSpec& spec, const FaceStyle& style, const CodeGlyphs& glyphs) {
  const int height = spec.height > 0 ? spec.height : spec.ascent * 4 / 3;
  const int ppem = FittingPpem(spec, style, glyphs);
  platform::FonStrike strike;
  strike.faceName = spec.faceName;
  strike.pixelHeight = height;
  strike.ascent = spec.ascent;
  strike.internalLeading = std::max(0, height - ppem);
  strike.pointSize = std::max(1, ppem * 72 / 96);
  strike.weight = spec.weight;
  strike.italic = spec.italic;
  strike.charSet = IsArabicSet(glyphs) ? platform::FonCharSet::Symbol : platform::FonCharSet::Ansi;
  strike.firstChar = 0;
  strike.defaultChar = 32;
  strike.breakChar = 32;

  const int blank = std::max(2, style.face->Render(U' ', ppem).advance);
  for (int code = 0; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    platform::FonGlyph cell;
    if (g.chars.empty()) {
      cell.width = code == 32 ? blank + spec.overhang : 1;
      cell.pixels.assign(static_cast<std::size_t>(cell.width * height), 0);
      strike.glyphs.push_back(cell);
      continue;
    }
    // A code may stand for several characters drawn one after another
    // from left to right, in the order given.
    std::vector<Ink> parts;
    for (char32_t c : g.chars) {
      const SourceFace* face =
          !style.face->Has(c) && style.fallback && style.fallback->Has(c) ? style.fallback : style.face;
      parts.push_back(face->Render(c, ppem, style.slant, style.embolden));
    }
    int advance = 0;
    for (const Ink& p : parts) advance += p.advance;
    int inkLeft = 0, inkRight = std::max(1, advance);
    int pen = 0;
    std::vector<int> origins;
    for (const Ink& p : parts) {
      origins.push_back(pen);
      if (!p.Empty()) {
        inkLeft = std::min(inkLeft, pen + p.left);
        inkRight = std::max(inkRight, pen + p.left + p.width);
      }
      pen += p.advance;
    }
    int shift = 0, width = std::max(1, advance);
    if (g.mark) {
      // A mark's cell is its ink, drawn from the top of the cell.
      int top = -1000, bottom = 1000;
      for (const Ink& p : parts)
        if (!p.Empty()) {
          top = std::max(top, p.top);
          bottom = std::min(bottom, p.top - p.rows);
        }
      if (top == -1000) {
        cell.width = 1;
        cell.pixels.assign(static_cast<std::size_t>(height), 0);
        strike.glyphs.push_back(cell);
        continue;
      }
      shift = -inkLeft;
      width = std::max(1, inkRight - inkLeft);
      Stamp(cell, width, height, parts, origins, shift, top);
      strike.glyphs.push_back(cell);
      continue;
    }
    // Ink past the advance grows the cell, so that nothing is lost. On a
    // side that joins a neighbour the connecting stroke is drawn out over
    // the added columns, so that the strokes still meet at the edge.
    const int growLeft = std::max(0, -inkLeft);
    const int growRight = std::max(0, inkRight - advance);
    shift = growLeft;
    width = std::clamp(advance + growLeft + growRight + spec.overhang, 1, 255);
    Stamp(cell, width, height, parts, origins, shift, spec.ascent);
    const int band = std::max(2, ppem / 5);
    auto extend = [&](int fromCol, int toCol, int step) {
      for (int y = std::max(0, spec.ascent - band); y < std::min(height, spec.ascent + band / 2); ++y) {
        if (fromCol < 0 || fromCol >= width || !cell.pixels[static_cast<std::size_t>(y * width + fromCol)]) continue;
        for (int x = fromCol + step; x != toCol + step && x >= 0 && x < width; x += step)
          cell.pixels[static_cast<std::size_t>(y * width + x)] = 1;
      }
    };
    if (g.joinsLeft && growLeft > 0) extend(growLeft, 0, -1);
    if (g.joinsRight && growRight > 0) extend(growLeft + advance - 1, width - 1 - spec.overhang, 1);
    strike.glyphs.push_back(cell);
  }
  return strike;
}

}  // namespace fontgen
