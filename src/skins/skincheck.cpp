/*
 * Tests a layout table from the outside in and stops at the first problem, returned as one line of
 * text. CheckTable looks at the bitmap and sheet sizes first, because the later tests measure
 * rectangles against them, then at the window, the pieces, the captions and the places. SheetLeft
 * tests the bounds sheet by sheet, CheckPiece does the arithmetic each role needs, and
 * CheckCaptionText looks at the glyphs and at languages that share a picture. The two checkers
 * leave out the table's name, which CheckTable puts in front.
 */
#include "skins/skincheck.h"

#include <algorithm>
#include <set>

#include "foundation/fonttable.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphtext.h"
#include "skins/skintext.h"

namespace skins {

namespace {

std::string Show(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// Right and bottom are inclusive, so on a bitmap 800 wide the last allowed right is 799. A
// rectangle turned inside out, such as the empty 0, 0, -1, -1, fails too.
bool Inside(const Rect& r, int width, int height) {
  return r.left >= 0 && r.top >= 0 && r.right >= r.left && r.bottom >= r.top && r.right < width && r.bottom < height;
}

// The first sheet the rectangle (on the sheets of `mask`) leaves, or -1.
int SheetLeft(const Table& table, const Rect& r, unsigned mask) {
  for (int sheet = 0; sheet < static_cast<int>(table.sheets.size()); ++sheet)
    if (Table::OnSheet(mask, sheet) && !Inside(r, table.SheetWidth(sheet), table.SheetHeight(sheet))) return sheet;
  return -1;
}

std::string SizeOf(const Table& table, int sheet) {
  return std::to_string(table.SheetWidth(sheet)) + " x " + std::to_string(table.SheetHeight(sheet));
}

std::string CheckPiece(const Piece& p) {
  const std::string what = "piece \"" + p.name + "\" " + Show(p.rect);
  switch (p.role) {
    case Role::Thumb:
    case Role::Mark:
    case Role::Figure:
      // Picture and mask lie side by side, so an odd width cannot be halved: 18 pixels give two
      // halves of 9, 17 leave one over.
      if (p.rect.Width() % 2) return what + " is not two halves of equal width";
      break;
    case Role::Track: {
      const int length = p.vertical ? p.rect.Height() : p.rect.Width();
      // Both arrow buttons must fit along the track: buttons of 13 need a length of at least 26.
      if (p.buttonSize <= 0 || 2 * p.buttonSize > length) return what + " has no room for its arrow buttons";
      break;
    }
    case Role::Strip: {
      // Has to run before the divisions below, which a framesPerRow of 0 would break.
      if (p.frames < 1 || p.framesPerRow < 1 || p.columns < 1 || p.rows < 1) return what + " has no frames";
      // Rounds up so that a part-filled last row counts: 5 frames, 2 to a row, give (5 + 1) / 2 =
      // 3 rows, and the height must then be a multiple of 3.
      const int rowsOfFrames = (p.frames + p.framesPerRow - 1) / p.framesPerRow;
      if (p.rect.Width() % p.framesPerRow || p.rect.Height() % rowsOfFrames)
        return what + " does not divide into " + std::to_string(p.frames) + " frames";
      break;
    }
    case Role::KeyPad: {
      // Counts a grid of 0 as 1, as KeyRects does, and asks for 4 pixels a key once the gaps are
      // taken off: 3 columns with a gap of 2 need 4 * 2 + 3 * 4 = 20 pixels of width.
      const int columns = std::max(1, p.columns), rows = std::max(1, p.rows);
      if (p.gap < 0 || p.rect.Width() - (columns + 1) * p.gap < columns * 4 ||
          p.rect.Height() - (rows + 1) * p.gap < rows * 4)
        return what + " has no room for its " + std::to_string(columns * rows) + " keys";
      break;
    }
    default:
      break;
  }
  return {};
}

// What a caption draws on a sheet of `language`: its text, the script it
// is written in and the face.
struct Drawn {
  const std::string* text;
  foundation::Language script;
  int font;
  // Two empty texts are equal whatever their script and font, since neither draws anything.
  bool operator==(const Drawn& o) const {
    return *text == *o.text && (text->empty() || (script == o.script && font == o.font));
  }
};

// The text is picked by the sheet's language but the font by the script: a caption with script
// English on a Persian sheet takes text[0] and font[2]. The result points into `c`, which must
// outlive it.
Drawn DrawnIn(const Caption& c, foundation::Language language) {
  const foundation::Language script = c.script.value_or(language);
  return {&c.text[foundation::LanguageIndex(language)], script, c.font[foundation::LanguageIndex(script)]};
}

// In LanguageIndex order, since it is indexed both by that and by the column numbers of dataFile.
const char* const kLanguageNames[] = {"Persian", "Arabic", "English"};

std::string CheckCaptionText(const Table& table, const Caption& c) {
  const std::string what = "caption \"" + c.name + "\"";
  for (const foundation::Language language : foundation::kAllLanguages) {
    // A mark that the face does not take as one is drawn as a glyph of
    // its own beside its letter (a tanwin in a one-line edit face reads
    // as the NOT operator).
    const Drawn d = DrawnIn(c, language);
    // A font number outside the table is passed over here, which keeps the row lookup below within
    // bounds.
    if (d.script == foundation::Language::English || d.font < 0 || d.font >= foundation::kFarsiFontCount) continue;
    const foundation::FarsiFontRow& row = foundation::FarsiFontTable()[static_cast<std::size_t>(d.font)];
    for (const char ch : LineGlyphs(*d.text, d.script)) {
      // A plain char may be signed, so a code above 127 is made unsigned before it is tested and
      // printed.
      const auto code = static_cast<std::uint8_t>(ch);
      if (glyph::IsScreenMark(code) && !foundation::IsFaceMark(row, code))
        return what + " in " + kLanguageNames[foundation::LanguageIndex(language)] + " has a mark (glyph " +
               std::to_string(code) + ") that font " + std::to_string(d.font) + " draws as a glyph of its own";
    }
  }
  // Languages that share a sheet's data file share its picture: the file
  // keeps the language drawn last, so a caption there reads the same in
  // all of them.
  for (int sheet = 0; sheet < static_cast<int>(table.sheets.size()); ++sheet) {
    if (!Table::OnSheet(c.sheets, sheet)) continue;
    const Sheet& s = table.sheets[static_cast<std::size_t>(sheet)];
    for (int a = 0; a < kLanguages; ++a)
      for (int b = a + 1; b < kLanguages; ++b)
        if (s.dataFile[a] == s.dataFile[b] &&
            !(DrawnIn(c, foundation::kAllLanguages[a]) == DrawnIn(c, foundation::kAllLanguages[b])))
          return what + " reads differently in " + kLanguageNames[a] + " and " + kLanguageNames[b] +
                 ", which share the data file " + std::to_string(s.dataFile[a]) + " of sheet \"" + s.name + "\"";
  }
  return {};
}

}  // namespace

std::string CheckTable(const Table& table) {
  const std::string name = "skin table \"" + table.name + "\": ";
  const std::string size = std::to_string(table.width) + " x " + std::to_string(table.height);
  if (table.width <= 0 || table.height <= 0) return name + "the bitmap has no size";
  if (table.sheets.empty()) return name + "no sheet names its data files";
  for (const Sheet& sheet : table.sheets) {
    for (int file : sheet.dataFile)
      if (file < 0) return name + "sheet \"" + sheet.name + "\" lacks a data file";
    // A sheet gives both sides or neither; 0 by 0 falls back to the table's size in SheetWidth and
    // SheetHeight.
    if (sheet.width < 0 || sheet.height < 0 || (sheet.width > 0) != (sheet.height > 0))
      return name + "sheet \"" + sheet.name + "\" has half a size";
  }
  if (!Inside(table.window, table.width, table.height))
    return name + "the window's picture " + Show(table.window) + " leaves its " + size + " bitmap";
  // One set serves pieces, captions and places; the prefix keeps the kinds apart, so a caption and
  // a place may both be called "title".
  std::set<std::string> names;
  for (const Piece& p : table.pieces) {
    if (!names.insert("piece " + p.name).second) return name + "piece \"" + p.name + "\" is named twice";
    // Comes before CheckPiece so that a rectangle turned inside out on one of its sheets is
    // reported before its width is divided.
    if (const int sheet = SheetLeft(table, p.rect, p.sheets); sheet >= 0)
      return name + "piece \"" + p.name + "\" " + Show(p.rect) + " leaves its " + SizeOf(table, sheet) + " bitmap";
    if (std::string problem = CheckPiece(p); !problem.empty()) return name + problem;
  }
  for (const Caption& c : table.captions) {
    if (!names.insert("caption " + c.name).second) return name + "caption \"" + c.name + "\" is named twice";
    if (const int sheet = SheetLeft(table, c.rect, c.sheets); sheet >= 0)
      return name + "caption \"" + c.name + "\" " + Show(c.rect) + " leaves its " + SizeOf(table, sheet) + " bitmap";
    // Indexes 0 and 1 are the Persian and Arabic texts; the English one at 2 does not go through
    // this encoder.
    for (int language = 0; language < 2; ++language)
      if (const glyph::GlyphText g = glyph::Utf8ToGlyphs(c.text[language]); !g.ok())
        return name + "caption \"" + c.name + "\" cannot be written in the glyph encoding: " + g.error;
    if (std::string problem = CheckCaptionText(table, c); !problem.empty()) return name + problem;
  }
  for (const Place& p : table.places)
    if (!names.insert("place " + p.name).second) return name + "place \"" + p.name + "\" is named twice";
  return {};
}

}  // namespace skins
