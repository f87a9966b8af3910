#pragma once
// Which free font each of the program's faces is drawn from, and which
// screen fonts go into which file.
#include <string>
#include <vector>

#include "strikebuilder.h"

namespace fontgen {

struct FaceSource {
  std::string file;  // a font file that a Debian package installs
  Hinting hinting = Hinting::Outline;
  double slant = 0.0;
  bool embolden = false;
  double scale = 1.0;
};

// The Debian packages the sources come from (checked before anything is written).
const std::vector<std::string>& SourcePackages();

FaceSource SourceForScreenFace(const std::string& faceName, bool english);
FaceSource SourceForPrintFace(const std::string& faceName);
// Signs that a face lacks (arrows, ticks, box lines) come from this one.
FaceSource FallbackSource();
// Arabic-Indic digits that a face draws in their Persian shapes come from
// this one (Amiri: a naskh like Nazli, with the Arabic shapes), bold for
// the bold faces.
FaceSource ArabicDigitSource(const FaceSource& face);

// The strikes of one screen font file: every font number of that file index.
std::vector<StrikeSpec> ScreenFileStrikes(int fileIndex, bool english);

// Print fonts: face name and whether it draws the glyph encoding (else Latin).
struct PrintFace {
  std::string faceName;
  bool glyphEncoding = true;
};
const std::vector<PrintFace>& PrintFaces();

}  // namespace fontgen
