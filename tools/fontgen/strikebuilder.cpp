#include "strikebuilder.h"

#include "unjoinedgap.h"

#include <algorithm>
#include <cmath>

namespace fontgen {
namespace {

constexpr int kMeasurePpem = 200;

// Letters whose height and depth set the strike's size: tall stems for the
// ascent, and for the depth the common descenders. Glyphs reaching further
// are drawn smaller (BuildStrike), never cut.
bool IsArabicSet(const CodeGlyphs& glyphs) {
  return std::any_of(glyphs.begin(), glyphs.end(), [](const CodeGlyph& g) {
    return !g.chars.empty() && ((g.chars[0] >= 0x600 && g.chars[0] < 0x700) || g.chars[0] >= 0xFB50);
  });
}

// Draws the rendered parts into a cell of the given size, the pen `shift`
// pixels from its left edge and the baseline `baseline` rows from its top.
// Returns how many ink pixels fell outside the cell.
int Stamp(platform::FonGlyph& cell, int width, int height, const std::vector<Ink>& parts,
          const std::vector<int>& origins, int shift, int baseline) {
  cell.width = width;
  cell.pixels.assign(static_cast<std::size_t>(width * height), 0);
  int lost = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Ink& p = parts[i];
    for (int y = 0; y < p.rows; ++y)
      for (int x = 0; x < p.width; ++x) {
        if (!p.At(x, y)) continue;
        const int cx = origins[i] + p.left + x + shift;
        const int cy = baseline - p.top + y;
        if (cx >= 0 && cx < width && cy >= 0 && cy < height)
          cell.pixels[static_cast<std::size_t>(cy * width + cx)] = 1;
        else
          ++lost;
      }
  }
  return lost;
}

// Moves a mark's ink to the top-left corner of its cell and cuts the cell
// to the ink's width. The rendered bitmap keeps the rows and columns of
// faint coverage that thresholding left blank, and the Erab data places a
// mark by its ink: a blank top row set every vowel a row lower than its
// gap, onto a tatweel's stroke or the head of ع, where it read as part of
// the letter.
void CropToInk(platform::FonGlyph& cell, int height) {
  int left = cell.width, right = 0, top = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < cell.width; ++x)
      if (cell.pixels[static_cast<std::size_t>(y * cell.width + x)]) {
        left = std::min(left, x), right = std::max(right, x + 1), top = std::min(top, y);
      }
  if (right <= left) return;
  platform::FonGlyph cut;
  cut.width = right - left;
  cut.pixels.assign(static_cast<std::size_t>(cut.width * height), 0);
  for (int y = top; y < height; ++y)
    for (int x = left; x < right; ++x)
      cut.pixels[static_cast<std::size_t>((y - top) * cut.width + x - left)] =
          cell.pixels[static_cast<std::size_t>(y * cell.width + x)];
  cell = std::move(cut);
}

int CellHeight(const StrikeSpec& spec) { return spec.height > 0 ? spec.height : spec.ascent * 4 / 3; }

// Where the glyphs stand in the cell: on the ascent the table gives, except
// in the Arabic faces whose table leaves (almost) no room below it, the
// editor's truncated faces: there the letters stand higher, so that tails,
// the dots under them and the hamza under alef still fit.
int Baseline(const StrikeSpec& spec, const CodeGlyphs& glyphs) {
  const int height = CellHeight(spec);
  const int room = height / 4;
  return IsArabicSet(glyphs) && height - spec.ascent < room ? height - room : spec.ascent;
}

struct Rendered {
  std::vector<Ink> parts;
  int top = 0;     // rows of ink above the baseline
  int bottom = 0;  // rows of ink below it
  bool empty = true;
};

Rendered RenderChars(const CodeGlyph& g, const FaceStyle& style, int ppem, const Squeeze& squeeze = {}) {
  Rendered r;
  for (char32_t c : g.chars) {
    const SourceFace* face =
        !style.face->Has(c) && style.fallback && style.fallback->Has(c) ? style.fallback : style.face;
    int size = g.scale == 1.0 ? ppem : std::max(4, static_cast<int>(std::lround(ppem * g.scale)));
    const DigitDonor& donor = style.arabicDigits;
    if (donor.face && donor.digits.find(c) != std::u32string::npos) {
      face = donor.face;
      size = std::max(4, static_cast<int>(std::lround(ppem * donor.scale)));
    }
    Ink ink = face->Render(c, size, style.slant, style.embolden, squeeze);
    // A face may map a character to an empty glyph it fills in by its own
    // layout rules (Amiri's tatweel): the fallback draws it then.
    if (ink.Empty() && ink.advance == 0 && face != style.fallback && style.fallback && style.fallback->Has(c))
      ink = style.fallback->Render(c, ppem, style.slant, style.embolden, squeeze);
    r.parts.push_back(std::move(ink));
  }
  // Two marks in one code (shadda with a vowel the face has no combined
  // form for) stand one over the other, centred, the second on top.
  for (std::size_t i = 1; g.mark && i < r.parts.size(); ++i) {
    Ink& p = r.parts[i];
    const Ink& below = r.parts[i - 1];
    if (p.Empty() || below.Empty()) continue;
    p.top = below.top + 1 + p.rows;
    p.left = below.left + (below.width - p.width) / 2 - below.advance;
  }
  for (const Ink& p : r.parts) {
    if (p.Empty()) continue;
    r.top = r.empty ? p.top : std::max(r.top, p.top);
    r.bottom = r.empty ? p.rows - p.top : std::max(r.bottom, p.rows - p.top);
    r.empty = false;
  }
  return r;
}

// The glyph at the strike's size with its ink inside `up` rows above the
// baseline and `down` below. A letter reaching further keeps its size and
// its body: only the part below the baseline, and the part above its upper
// third, is pressed together until it fits, so tails and the dots under
// them, and a hamza over a tall stem, stay whole. A mark, which has a cell
// of its own, is drawn smaller instead.
Rendered RenderFitting(const CodeGlyph& g, const FaceStyle& style, int ppem, int up, int down) {
  Rendered r = RenderChars(g, style, ppem);
  if (g.mark) {
    for (int size = ppem - 1; !r.empty && r.top + r.bottom > up + down && size >= 4; --size)
      r = RenderChars(g, style, size);
    return r;
  }
  Squeeze squeeze;
  squeeze.knee = 0;
  for (int tries = 0; !r.empty && (r.top > up || r.bottom > down) && tries < 40; ++tries) {
    if (r.bottom > down) squeeze.below *= std::max(0.5, (down - 0.5) / r.bottom);
    if (r.top > up) squeeze.above *= std::max(0.5, (up - 0.5 - squeeze.knee) / (r.top - squeeze.knee));
    r = RenderChars(g, style, ppem, squeeze);
  }
  return r;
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
  const int height = CellHeight(spec);
  const int baseline = Baseline(spec, glyphs);
  const double up = std::max(1, baseline - 1) * static_cast<double>(kMeasurePpem) / top;
  const double down = std::max(1, height - baseline) * static_cast<double>(kMeasurePpem) / bottom;
  return std::max(4, static_cast<int>(std::floor(std::min(up, down) * style.scale)));
}

platform::FonStrike BuildStrike(const StrikeSpec& spec, const FaceStyle& style, const CodeGlyphs& glyphs,
                                std::vector<int>* lostInk) {
  const int height = CellHeight(spec);
  const int baseline = Baseline(spec, glyphs);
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
    const Rendered r = RenderFitting(g, style, ppem, baseline, height - baseline);
    const std::vector<Ink>& parts = r.parts;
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
    int lost = 0;
    if (g.mark) {
      // A mark's cell is its ink, drawn from the top of the cell.
      if (r.empty) {
        cell.width = 1;
        cell.pixels.assign(static_cast<std::size_t>(height), 0);
        strike.glyphs.push_back(cell);
        continue;
      }
      lost = Stamp(cell, std::max(1, inkRight - inkLeft), height, parts, origins, -inkLeft, r.top);
      CropToInk(cell, height);
    } else {
      // Ink past the advance grows the cell, so that nothing is lost. On a
      // side that joins a neighbour the connecting stroke is drawn out over
      // the added columns, so that the strokes still meet at the edge.
      const int growLeft = std::max(0, -inkLeft);
      const int growRight = std::max(0, inkRight - advance);
      const int width = std::clamp(advance + growLeft + growRight + spec.overhang, 1, 255);
      lost = Stamp(cell, width, height, parts, origins, growLeft, baseline);
      const int band = std::max(2, ppem / 5);
      auto extend = [&](int fromCol, int toCol, int step) {
        for (int y = std::max(0, baseline - band); y < std::min(height, baseline + band / 2); ++y) {
          if (fromCol < 0 || fromCol >= width || !cell.pixels[static_cast<std::size_t>(y * width + fromCol)]) continue;
          for (int x = fromCol + step; x != toCol + step && x >= 0 && x < width; x += step)
            cell.pixels[static_cast<std::size_t>(y * width + x)] = 1;
        }
      };
      if (g.joinsLeft && growLeft > 0) extend(growLeft, 0, -1);
      if (g.joinsRight && growRight > 0) extend(growLeft + advance - 1, width - 1 - spec.overhang, 1);
    }
    if (lost > 0 && lostInk) lostInk->push_back(code);
    strike.glyphs.push_back(cell);
  }
  if (IsArabicSet(glyphs)) KeepUnjoinedApart(strike, glyphs, UnjoinedGap(style, ppem));
  return strike;
}

}  // namespace fontgen
