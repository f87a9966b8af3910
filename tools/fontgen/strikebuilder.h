#pragma once
// Renders one screen font size: every code of a glyph set drawn from a free
// font into the cell height and ascent that the font table gives.
#include "arabicdigits.h"
#include "codeglyphs.h"
#include "platform/fonfile.h"
#include "sourceface.h"

namespace fontgen {

struct StrikeSpec {
  std::string faceName;
  int height = 0;
  int ascent = 0;
  int weight = 400;
  bool italic = false;
  // Pixels the font manager takes off every advance: the cells carry them
  // as room for the overhang of slanted and decorated faces.
  int overhang = 0;
};

struct FaceStyle {
  const SourceFace* face = nullptr;
  double slant = 0.0;  // shear for an italic the source lacks
  bool embolden = false;
  double scale = 1.0;                    // a face whose letters run small or large
  const SourceFace* fallback = nullptr;  // draws the signs the face lacks
  DigitDonor arabicDigits;               // draws the Arabic digits the face draws in Persian shapes
};

// The pixels-per-em at which the face's common letters fit the cell.
int FittingPpem(const StrikeSpec& spec, const FaceStyle& style, const CodeGlyphs& glyphs);

// Draws every code into the cell. A glyph whose ink reaches past the cell at
// the strike's size (a deep tail, the dots under a final yeh, a hamza over a
// tall alef) is drawn at the largest size that fits it whole. `lostInk`, when
// given, receives the codes that still lost ink, which must stay empty. A
// letter that does not join the next one stands far enough from every letter
// that may follow it (unjoinedgap.h).
platform::FonStrike BuildStrike(const StrikeSpec& spec, const FaceStyle& style, const CodeGlyphs& glyphs,
                                std::vector<int>* lostInk = nullptr);

}  // namespace fontgen
