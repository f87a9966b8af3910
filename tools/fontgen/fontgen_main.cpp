// fontgen: writes the program's fonts into a library folder as numbered data
// files: the screen font files (bitmap .Fon), the two Erab files and the
// print TrueType files. Run by the build; `fontgen FOLDER`.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>

#include "displayglyphs.h"
#include "erabbuilder.h"
#include "fontplan.h"
#include "glyphcheck.h"
#include "stackedmarks.h"
#include "foundation/fontdatafiles.h"
#include "foundation/kxfontmanager.h"
#include "foundation/printfacetable.h"
#include "platform/atomicfile.h"
#include "truetypewrapper.h"
#include "unjoinedgap.h"
#include "foundation/datafilename.h"

namespace {

using namespace fontgen;

std::string DataFile(const std::string& folder, int number) {
  return folder + "/DATA/" + foundation::DataFileLeaf(number);
}

// Turns a failed write into an exception that main reports, so generation stops at the first file
// that cannot be written. Files written earlier in the run stay in the folder.
void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string error;
  if (!platform::WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error))
    throw std::runtime_error("cannot write " + path + ": " + error);
}

// Opens a source face on first use and keeps it until this object goes. Entries are not erased and
// sit behind unique_ptr, so the references handed out stay valid while the map grows; the
// FaceStyle pointers in Generate depend on that.
class Faces {
 public:
  const SourceFace& Get(const FaceSource& s) {
    // The same file opened with Mono hinting is a separate face, so it gets its own key. Other
    // hinting modes share the plain key, and the first one asked for decides how the face is
    // opened.
    auto& slot = faces_[s.file + (s.hinting == Hinting::Mono ? "#mono" : "")];
    if (!slot) slot = std::make_unique<SourceFace>(s.file, s.hinting);
    return *slot;
  }

 private:
  std::map<std::string, std::unique_ptr<SourceFace>> faces_;
};

// Every dot and hamza must survive: a strike that cut ink from a glyph,
// drew two letters alike that the face draws apart, merged a letter's dots
// or set two letters that do not join so close that they read as joined
// stops the build (after every strike is checked, so that one run names
// them all).
void CheckStrike(const platform::FonStrike& strike, const CodeGlyphs& glyphs, const FaceStyle& style, int gap,
                 const std::vector<int>& lostInk, std::string& problems) {
  // Collects the findings of this strike alone; if it stays empty, the strike adds nothing to the
  // shared report.
  std::string found;
  for (int code : lostInk) found += " code " + std::to_string(code) + " loses ink;";
  for (int code : GlyphsWithoutInk(strike, glyphs, style)) found += " code " + std::to_string(code) + " has no ink;";
  // The dots and hamzas of the Arabic letters; the Latin faces' accents are
  // the hinter's business at their small sizes.
  if (strike.charSet != platform::FonCharSet::Ansi) {
    for (int code : LettersWithMeltedParts(strike, glyphs, style))
      found += " code " + std::to_string(code) + " has a dot or hamza melted into it;";
    for (const auto& [a, b] : LettersDrawnAlike(strike, glyphs, style))
      found += " codes " + std::to_string(a) + " and " + std::to_string(b) + " look the same;";
    for (int code : LettersWithMergedDots(strike, glyphs, style))
      found += " code " + std::to_string(code) + " shows fewer dots than its face draws;";
    for (const auto& [persian, arabic] : DigitsDrawnAlike(strike, glyphs))
      found += " Persian digit code " + std::to_string(persian) + " and Arabic digit code " + std::to_string(arabic) +
               " look the same;";
    for (const auto& [a, b] : LettersTooClose(strike, glyphs, gap))
      found += " code " + std::to_string(b) + " after code " + std::to_string(a) + " leaves fewer than " +
               std::to_string(gap) + " blank columns between them;";
  }
  // One line per failing strike, headed by face name and pixel height. Nothing is thrown here, so
  // that the caller can go on to the next strike.
  if (!found.empty()) problems += "\n  " + strike.faceName + " " + std::to_string(strike.pixelHeight) + ":" + found;
}

// Looks for the source file and the Arabic digit donor of each screen and print face before
// Generate creates the folder, so a missing one of these leaves the output untouched. The error
// names the first missing file but lists the whole set of packages.
void CheckSources() {
  std::vector<std::string> files;
  // The first invalid number ends the inner loop, so the font numbers of a language have to run
  // from 0 without a gap.
  for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::English})
    for (int n = 0; KxFontManager::IsValidFont(n, language); ++n) {
      const bool english = language == foundation::Language::English;
      const std::string face = english ? foundation::EnglishFontTable()[static_cast<std::size_t>(n)].faceName
                                       : foundation::FarsiFontTable()[static_cast<std::size_t>(n)].faceName;
      files.push_back(SourceForScreenFace(face, english).file);
      files.push_back(ArabicDigitSource(SourceForScreenFace(face, english)).file);
    }
  for (const PrintFace& p : PrintFaces()) {
    files.push_back(SourceForPrintFace(p.faceName).file);
    files.push_back(ArabicDigitSource(SourceForPrintFace(p.faceName)).file);
  }
  for (const std::string& f : files)
    if (!std::filesystem::exists(f)) {
      std::string packages;
      for (const std::string& p : SourcePackages()) packages += " " + p;
      throw std::runtime_error("missing source font " + f + "; install the packages:" + packages);
    }
}

// Draws and writes the screen files first, because the Erab records are measured on the strikes
// drawn for them, then the Erab files, then the print files. Findings are gathered in problems and
// raised at two points: after the Erab records are built and after the print faces are done.
// Screen files are therefore already on disk when the first of these throws, and the exit status
// is what tells the build that the run failed.
void Generate(const std::string& folder) {
  CheckSources();
  std::filesystem::create_directories(folder + "/DATA");
  Faces faces;
  const CodeGlyphs latin = LatinGlyphs();
  const CodeGlyphs screen = ScreenGlyphs();
  const CodeGlyphs storage = StorageGlyphs();
  const CodeGlyphs quranicSet = QuranicGlyphs();
  const CodeGlyphs queryEdit = QueryEditGlyphs();
  std::map<int, platform::FonStrike> persianStrikes;  // by font number, for the Erab data
  std::string problems;

  for (bool english : {true, false}) {
    // Persian index 4 is absent from the list because ScreenFileStrikes adds its strikes to the
    // file of index 11.
    const std::vector<int> indexes =
        english ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 1, 2, 3, 11, 12, 13, 14, 15};
    for (int index : indexes) {
      std::vector<platform::FonStrike> strikes;
      for (const StrikeSpec& spec : ScreenFileStrikes(index, english)) {
        const FaceSource src = SourceForScreenFace(spec.faceName, english);
        const SourceFace& face = faces.Get(src);
        const FaceStyle style{&face,
                              src.slant,
                              src.embolden,
                              src.scale,
                              &faces.Get(FallbackSource()),
                              ArabicDigitDonor(face, faces.Get(ArabicDigitSource(src)))};
        const bool symbol = !english && spec.faceName.find("Symbol") != std::string::npos;
        // The editor fonts draw the stored text itself; the others the screen layout.
        const bool editor = !english && spec.faceName.find("Editor") != std::string::npos;
        const bool quranic = !english && spec.faceName.find("Quran") != std::string::npos;
        // The one-line edits hold the query edit, whose operator glyphs they draw.
        const bool oneLine = !english && spec.faceName.find("Edit 1Line") != std::string::npos;
        // The first match wins: an English or Symbol face takes the Latin set whatever other words
        // its name holds, and a Persian name with none of the words takes the screen set. The same
        // set has to go to both the building and the checking of the strike, or the checks would
        // compare cells with the wrong characters.
        const CodeGlyphs& set = english || symbol ? latin
                                : editor          ? storage
                                : quranic         ? quranicSet
                                : oneLine         ? queryEdit
                                                  : screen;
        std::vector<int> lost;
        strikes.push_back(BuildStrike(spec, style, set, &lost));
        CheckStrike(strikes.back(), set, style, UnjoinedGap(style, FittingPpem(spec, style, set)), lost, problems);
      }
      const auto bytes = platform::EncodeFonFile(strikes, english ? "TVENGLISH" : "TVFARSI");
      if (english) {
        Write(DataFile(folder, foundation::EnglishFontDataFile(index)), bytes);
        continue;
      }
      // Persian strikes are stored twice, with the same bytes under the file numbers for false and
      // true.
      Write(DataFile(folder, foundation::FarsiFontDataFile(index, false)), bytes);
      Write(DataFile(folder, foundation::FarsiFontDataFile(index, true)), bytes);
      if (index == 0 || index <= 3) {
        // Strikes follow font number order within the file.
        std::size_t next = 0;
        // Pairs the strikes with their font numbers again: ScreenFileStrikes walks the numbers
        // upwards, so the first strike belongs to the lowest number with this index. If numbers 5
        // and 9 had the index, strikes[0] would go to 5 and strikes[1] to 9. Another order there
        // would hang records on the wrong fonts without any error.
        for (int n = 0; n < foundation::kFarsiFontCount && next < strikes.size(); ++n)
          if (KxFontManager::FileIndexOf(n, foundation::Language::Persian) == index)
            persianStrikes[n] = strikes[next++];
      }
    }
  }

  std::vector<std::uint8_t> erab1, erab2;
  // Numbers 0 to 60 fill the first Erab file and 61 to 69 the second. A record holds no font
  // number, so its place in the file is all that ties it to its font; the loop must run upwards
  // and skip none.
  for (int n = 0; n <= 69; ++n) {
    const foundation::FarsiFontRow& row = foundation::FarsiFontTable()[static_cast<std::size_t>(n)];
    // Throws when a number has no kept strike, which happens if its file index is not among 0 to
    // 3.
    const platform::FonStrike& strike = persianStrikes.at(n);
    const std::array<int, 256> classes = ScreenMarkClasses(n <= 60 ? 1 : 2);
    // The record is checked at once against the strike it was measured on, with the same mark
    // range and classes; a different range would shift the offsets at which the anchors are read.
    const auto record = BuildErabRecord(strike, row.markLow, row.markHigh, classes);
    std::string found;
    for (const auto& [base, mark] :
         MarksTouchingTheirLetters(strike, n <= 60 ? screen : quranicSet, record, row.markLow, row.markHigh, classes))
      found += " mark " + std::to_string(mark) + " touches code " + std::to_string(base) + ";";
    if (!found.empty())
      problems += "\n  font " + std::to_string(n) + " (" + strike.faceName + " " + std::to_string(strike.pixelHeight) +
                  "):" + found;
    auto& file = n <= 60 ? erab1 : erab2;
    file.insert(file.end(), record.begin(), record.end());
  }
  // Stops before the Erab and print files are written. Past this point problems is empty, so what
  // the second throw reports comes from the print faces alone.
  if (!problems.empty())
    throw std::runtime_error("glyphs that lose a part or marks that meet their letters:" + problems);
  Write(DataFile(folder, foundation::ErabDataFile(0)), erab1);
  Write(DataFile(folder, foundation::ErabDataFile(1)), erab2);

  const CodeGlyphs print = PrintGlyphs();
  const CodeGlyphs symbols = SymbolGlyphs();
  std::map<std::string, std::vector<std::uint8_t>> printSources;  // several faces share a source
  for (std::size_t i = 0; i < PrintFaces().size(); ++i) {
    const PrintFace& face = PrintFaces()[i];
    const bool symbol = face.faceName == foundation::PrintFaceTable()[foundation::kSymbolPrintFace].name;
    const CodeGlyphs& set = face.glyphEncoding ? print : symbol ? symbols : latin;
    // Codes below 32 stay zero and unmarked. A code drawn from several characters, or from none,
    // also keeps 0, as one entry can hold a single character.
    std::array<char32_t, 256> chars{};
    std::array<bool, 256> marks{};
    for (std::size_t c = 32; c < 256; ++c) {
      if (set[c].chars.size() == 1) chars[c] = set[c].chars[0];
      marks[c] = set[c].mark;
    }
    const FaceSource src = SourceForPrintFace(face.faceName);
    const std::string& file = src.file;
    auto [source, fresh] = printSources.try_emplace(file);
    // Only the first face that uses a source reads it; later ones take the bytes from the map.
    if (fresh) source->second = ReadFontFile(file);
    // Arabic digits the face draws in Persian shapes come from the donor, as on screen.
    std::vector<AddedGlyph> added;
    if (face.glyphEncoding) {
      const SourceFace& own = faces.Get(src);
      added = DigitGlyphs(ArabicDigitDonor(own, faces.Get(ArabicDigitSource(src))), own, chars);
      for (AddedGlyph& g : StackedMarkGlyphs(own, set)) added.push_back(std::move(g));
      // These codes get an added glyph with nothing set but its code.
      for (const int code : PrintEmptyCodes()) {
        AddedGlyph empty;
        empty.code = code;
        added.push_back(std::move(empty));
      }
    }
    const std::string path = DataFile(folder, foundation::PrintFontDataFile(static_cast<int>(i)));
    Write(path, WrapTrueType(source->second, file, face.faceName, chars, marks, added));
    if (!face.glyphEncoding) continue;
    // The check opens the finished file by its path, so it has to come after Write. It looks at
    // what was really stored, including the digits added above.
    const SourceFace wrapped(path, Hinting::Outline);
    // The wrapped font is asked for its characters at 0xF000 plus the code: code 48 is looked up
    // as 0xF030.
    for (const auto& [persian, arabic] : DigitCodePairs(print))
      if (DrawnAlike(wrapped, 0xF000 + static_cast<char32_t>(persian), 0xF000 + static_cast<char32_t>(arabic)))
        problems += "\n  " + face.faceName + ": Persian digit code " + std::to_string(persian) +
                    " and Arabic digit code " + std::to_string(arabic) + " look the same;";
  }
  if (!problems.empty()) throw std::runtime_error("print fonts that draw Arabic digits in Persian shapes:" + problems);
}

}  // namespace

// Exit status 2 means wrong arguments and 1 a failed generation, so the build can stop on either.
// The catch also covers the standard library's own exceptions, such as those of the folder
// creation and of map::at.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fontgen LIBRARY-FOLDER\n");
    return 2;
  }
  try {
    Generate(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fontgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
