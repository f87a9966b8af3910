/*
 * Turns face names and font numbers into source font paths and strike specifications. Screen faces
 * are matched by words inside their names, tested in a fixed order, so a name holding several
 * words goes to the first branch that fits; print faces are matched by their whole name. Sizes
 * come from the foundation font tables. Paths are only put together here and no font is opened, so
 * whether a file exists is for the caller to find out.
 */
#include "fontplan.h"

#include <map>

#include "foundation/kxfontmanager.h"
#include "foundation/fonttable.h"

namespace fontgen {
namespace {

// These strings are built during start-up, so the functions below must not be called from another
// file's static initialisers.
const std::string kAmiri = "/usr/share/fonts/opentype/fonts-hosny-amiri/";
const std::string kFarsiweb = "/usr/share/fonts/truetype/farsiweb/";
const std::string kDejavu = "/usr/share/fonts/truetype/dejavu/";

bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

}  // namespace

const std::vector<std::string>& SourcePackages() {
  static const std::vector<std::string> packages = {"fonts-hosny-amiri", "fonts-farsiweb", "fonts-dejavu-core",
                                                    "fonts-dejavu-extra"};
  return packages;
}

FaceSource SourceForScreenFace(const std::string& face, bool english) {
  FaceSource s;
  if (english) {
    // Hinted outlines rendered in one bit keep Latin text crisp at small sizes.
    s.hinting = Hinting::Mono;
    std::string base = "DejaVuSans";
    if (Has(face, "Courier"))
      base = "DejaVuSansMono";
    else if (Has(face, "Times") || face == "MS Serif")
      base = "DejaVuSerif";
    const bool bold = Has(face, "Bold");
    const bool italic = Has(face, "Italic");
    std::string style;
    if (bold) style += "Bold";
    // The serif family calls its sloped cut Italic and the other two call it Oblique: "Times Bold
    // Italic" gives DejaVuSerif-BoldItalic.ttf, "Courier Italic" gives DejaVuSansMono-Oblique.ttf.
    if (italic) style += base == "DejaVuSerif" ? "Italic" : "Oblique";
    s.file = kDejavu + base + (style.empty() ? "" : "-" + style) + ".ttf";
    return s;
  }
  // Persian and Arabic faces: Amiri for the naskh and Quranic faces, the
  // Farsiweb set (Nazli, Homa, Titr) for the Persian book, news and title
  // faces and for the small interface fonts, where its open forms read best.
  if (Has(face, "Symbol")) {
    s.file = kDejavu + "DejaVuSans.ttf";
    s.hinting = Hinting::Mono;
  } else if (Has(face, "Titr") || Has(face, "Mudir") || Has(face, "SKR") || Has(face, "Sahifa")) {
    s.file = kFarsiweb + "titr.ttf";
  } else if (Has(face, "Akhbar") || Has(face, "Nasim") || Has(face, "Qusem") || Has(face, "Koufi") ||
             Has(face, "Keyboard")) {
    s.file = kFarsiweb + "homa.ttf";
  } else if (Has(face, "Traffic") || Has(face, "Badr Bold")) {
    s.file = kFarsiweb + "nazlib.ttf";
  } else if (Has(face, "Badr") || Has(face, "Yagut") || Has(face, "Mitra") || Has(face, "Edit") ||
             Has(face, "Static") || Has(face, "Hint") || Has(face, "Menu")) {
    // The match is on substrings, so "Edit" also catches names with "Editor" or "Edit 1Line"
    // unless an earlier branch took them.
    s.file = kFarsiweb + (Has(face, "Bold") ? "nazlib.ttf" : "nazli.ttf");
  } else if (Has(face, "Tholoth") || Has(face, "ITC")) {
    s.file = kAmiri + "Amiri-Bold.ttf";
  } else {
    s.file = kAmiri + "Amiri-Regular.ttf";  // Naske, Andalus, Hijaz, Quran2
  }
  if (Has(face, "Italic") || Has(face, "Hijaz") || Has(face, "ITC")) {
    // Amiri has sloped cuts of its own, so the file is swapped and slant stays 0; setting both
    // would slope the letters twice. A name with "Hijaz" that reached the last branch ends at
    // Amiri-Slanted.ttf, while one drawn from homa.ttf keeps its file and gets the slant.
    if (Has(s.file, "Amiri-Regular"))
      s.file = kAmiri + "Amiri-Slanted.ttf";
    else if (Has(s.file, "Amiri-Bold"))
      s.file = kAmiri + "Amiri-BoldSlanted.ttf";
    else
      s.slant = 0.2;
  }
  // nazlib.ttf is already the bold cut, so it is not thickened again.
  if (Has(face, "Hollow") || Has(face, "Outlined") || Has(face, "Bold 2")) s.embolden = !Has(s.file, "nazlib");
  return s;
}

// A name that matches nothing is no error: it falls through to Amiri-Regular.ttf. Hinting, slant
// and weight keep their defaults.
FaceSource SourceForPrintFace(const std::string& face) {
  FaceSource s;
  if (face == "ZendarLotus" || face == "ZendarYaghout")
    s.file = kFarsiweb + "nazli.ttf";
  else if (face == "ZendarTraffic")
    s.file = kFarsiweb + "nazlib.ttf";
  else if (face == "ZendarKoodak")
    s.file = kFarsiweb + "homa.ttf";
  else if (face == "ZendarTitr")
    s.file = kFarsiweb + "titr.ttf";
  else if (face == "ZendarSymbol_2")
    s.file = kDejavu + "DejaVuSans.ttf";
  else if (face == "PrnTimes")
    s.file = kDejavu + "DejaVuSerif.ttf";
  else
    s.file = kAmiri + "Amiri-Regular.ttf";  // ZendarBadr, Quran1..3
  return s;
}

FaceSource FallbackSource() {
  FaceSource s;
  s.file = kDejavu + "DejaVuSans.ttf";
  return s;
}

FaceSource ArabicDigitSource(const FaceSource& face) {
  FaceSource s;
  // An emboldened face emboldens the borrowed digits too.
  const bool bold = Has(face.file, "nazlib") || Has(face.file, "titr") || Has(face.file, "Bold");
  s.file = kAmiri + (bold ? "Amiri-Bold.ttf" : "Amiri-Regular.ttf");
  return s;
}

// Generate numbers the print files by position in this list, so inserting or moving an entry
// shifts the files of those after it.
const std::vector<PrintFace>& PrintFaces() {
  // Files 0..6 are the print object's seven named faces, 7..10 its extra ones.
  static const std::vector<PrintFace> faces = {{"ZendarLotus"},   {"ZendarTraffic"},  {"ZendarKoodak"},
                                               {"ZendarYaghout"}, {"ZendarBadr"},     {"ZendarSymbol_2", false},
                                               {"ZendarTitr"},    {"Quran1"},         {"Quran2"},
                                               {"Quran3"},        {"PrnTimes", false}};
  return faces;
}

// Strikes come out in rising font number. Generate counts on this when it hands them back to their
// numbers, so the order must not change.
std::vector<StrikeSpec> ScreenFileStrikes(int fileIndex, bool english) {
  std::vector<StrikeSpec> strikes;
  const foundation::Language language = english ? foundation::Language::English : foundation::Language::Persian;
  for (int n = 0; KxFontManager::IsValidFont(n, language); ++n) {
    const int index = KxFontManager::FileIndexOf(n, language);
    // Persian index 4 shares its data file with index 11.
    const bool here = index == fileIndex || (!english && fileIndex == 11 && index == 4);
    if (!here) continue;
    StrikeSpec s;
    if (english) {
      const foundation::EnglishFontRow& row = foundation::EnglishFontTable()[static_cast<std::size_t>(n)];
      s = {row.faceName, row.height, row.ascent};
      s.overhang = row.firstCorrection + row.secondCorrection;
    } else {
      const foundation::FarsiFontRow& row = foundation::FarsiFontTable()[static_cast<std::size_t>(n)];
      s = {row.faceName, row.height, row.ascent};
      s.overhang = row.firstCorrection + row.secondCorrection;
    }
    // Weight and italic follow the name alone, whatever the source file is: a "Hollow" face
    // without "Bold" is emboldened but still recorded as 400.
    s.weight = Has(s.faceName, "Bold") ? 700 : 400;
    s.italic = Has(s.faceName, "Italic");
    strikes.push_back(s);
  }
  return strikes;
}

}  // namespace fontgen
