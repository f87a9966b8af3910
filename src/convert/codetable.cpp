#include "convert/codetable.h"

#include "convert/lettertext/code48.h"
#include "convert/lettertext/code49.h"
#include "convert/externalroutines.h"
#include "convert/runtimeroutines.h"
#include "convert/stringdrivers.h"

namespace conv {

namespace {

using K = CodeKind;
using F = FileForm;
using C = Controls;

// The row of a code converted whole by its string driver.
constexpr CodeRow Driven(ConvStringDriver string, ConvFileDriver file) {
  return {.kind = K::StringDriver, .string = string, .fileDriver = file};
}

// A row per code. A walked row without a routine is filled at start-up by
// the converters of older word processors (convert/legacy): file types
// 4098..4109 and the layouts that no file type names.
// clang-format off
constexpr std::array<CodeRow, CodeTable::kCodeCount> kRows = {{
    /*  0 */ {},                                          // code page 1256, shaped as code 1 with rules of its own
    /*  1 */ {.routine = ConvImpCp1256Char1, .codePage = true, .language = true}, // code page 1256 into storage glyphs: paste, import of 4100
    /*  2 */ {},                                          // code page 1256, shaped as code 1 with rules of its own
    /*  3 */ {},                                          // export into a reshaped visual layout
    /*  4 */ {.file = F::LanguageMarked},                 // export: language-marked code page 1256, letters alone
    /*  5 */ {},                                          // visual layout: drop list and table
    /*  6 */ {},
    /*  7 */ {},
    /*  8 */ {},                                          // import of 4104
    /*  9 */ {},                                          // visual layout with a filler byte after letters
    /* 10 */ {},                                          // digit-run text over a visual layout
    /* 11 */ {.file = F::LanguageMarked},                 // export: language-marked code page 1256, joining bytes
    /* 12 */ {},                                          // visual layout: drop list, split glyphs
    /* 13 */ {},                                          // visual layout with a filler byte after letters
    /* 14 */ {},                                          // visual layout: table
    /* 15 */ {},                                          // visual layout with the breaks it draws restored
    /* 16 */ {},                                          // visual layout: split glyphs, a glyph chosen by a neighbour
    /* 17 */ {},
    /* 18 */ {},
    /* 19 */ {},                                          // import of 4103
    /* 20 */ {},                                          // visual layout: split glyphs, a glyph chosen by a neighbour
    /* 21 */ {},                                          // Zarnegar letter codes, forms chosen by the neighbours
    /* 22 */ {},                                          // visual layout: a lead byte and its partner as one glyph
    /* 23 */ {},                                          // visual layout: drop list and table
    /* 24 */ {},                                          // visual layout: a lead byte and its partner as one glyph
    /* 25 */ {},                                          // import of 4102
    /* 26 */ {},                                          // visual layout: a lead byte and its partner as one glyph
    /* 27 */ {},                                          // Zarnegar letter codes, forms chosen by the neighbours
    /* 28 */ {.kind = K::StringDriver, .file = F::MlsTextIn, .string = StringDriver28,
              .fileDriver = FileDriver28, .language = true}, // MLS text: import of 4108
    /* 29 */ {},                                          // Zarnegar letter codes, forms chosen by the neighbours
    /* 30 */ {},                                          // visual layout: a stroke byte tells two forms apart
    /* 31 */ {},
    /* 32 */ {},                                          // import of 4098
    /* 33 */ {},                                          // Zarnegar letter codes, forms chosen by the neighbours
    /* 34 */ {},                                          // visual layout: a stroke byte tells two forms apart
    /* 35 */ {},                                          // Zarnegar letter codes, forms chosen by the neighbours
    /* 36 */ {},                                          // digit-run text over a visual layout
    /* 37 */ {.file = F::LanguageMarked},                 // export: language-marked code page 1256, join bytes
    /* 38 */ {.routine = ConvExpCp1256Char38, .codePage = true, .language = true}, // storage glyphs into code page 1256: copy, export 4100
    /* 39 */ {},                                          // export into a visual layout of its own
    /* 40 */ {},                                          // export of 4104
    /* 41 */ {},                                          // export into a visual layout with forms and strokes
    /* 42 */ {},                                          // export of 4103
    /* 43 */ {},                                          // export of 4102
    /* 44 */ {.file = F::MlsText},                        // export of 4108 (MLS)
    /* 45 */ {},                                          // export of 4098
    /* 46 */ Driven(StringDriver46, FileDriver46),        // storage text into print glyphs
    /* 47 */ Driven(StringDriver47, FileDriver47),        // the same, a second layout
    /* 48 */ Driven(StringDriver48, ConvFile48),          // letter text into print faces
    /* 49 */ Driven(StringDriver49, ConvFile49),          // the same, faces 9 to 11
    /* 50 */ Driven(StringDriver50, FileDriver50),        // letter text, two fonts
    /* 51 */ {},                                          // export of 4101
    /* 52 */ Driven(StringDriver52, FileDriver52),        // library text into display
    /* 53 */ {.codePage = true},                          // export of 4099
    /* 54 */ {.codePage = true},                          // export of 4109
    /* 55 */ {.file = F::ZarnegarDocument},               // export of 4105: Zarnegar text or document
    /* 56 */ {.kind = K::PlainCopy},                      // the text as it is
    /* 57 */ {},                                          // visual layout with rules on a byte and the next
    /* 58 */ {},
    /* 59 */ {},
    /* 60 */ {},                                          // visual layout with breaks restored, marks combined
    /* 61 */ {.file = F::LanguageMarked, .routine = ConvExpFarChar61}, // export: language-marked text
    /* 62 */ {},                                          // visual layout with rules on a byte and the next
    /* 63 */ {},
    /* 64 */ {.controls = C::CopiedWithFont, .routine = ConvFontChar64}, // glyph text by the font of "\i"
    /* 65 */ {},                                          // visual layout with rules on a byte and the next
    /* 66 */ {},                                          // visual layout: forms from both neighbours
    /* 67 */ {},                                          // visual layout with rules on a byte and the next
    /* 68 */ {},
    /* 69 */ {},
    /* 70 */ {},                                          // import of 4101
    /* 71 */ {},                                          // visual layout: forms from both neighbours
    /* 72 */ {},                                          // digit-run text over a visual layout
    /* 73 */ {.file = F::LanguageMarked, .routine = ConvExpFarChar73}, // export: language-marked text
    /* 74 */ {},                                          // visual layout: drop list and table
    /* 75 */ {},                                          // visual layout: drop list, split glyphs
    /* 76 */ {.controls = C::TranslatedPlain, .routine = ConvPlainChar76}, // display into notes storage text
    /* 77 */ {.routine = ConvMapChar77},                  // display glyphs folded for a query
    /* 78 */ {.controls = C::TranslatedPrint, .routine = ConvEditChar78}, // display glyphs into print markup
    /* 79 */ {},                                          // visual layout with rules on a byte and the next
    /* 80 */ {},                                          // code page 1256 shaped from the neighbours
    /* 81 */ {},                                          // code page 1256 shaped from three bytes each side
    /* 82 */ {.codePage = true, .language = true},        // import of 4099
    /* 83 */ {.codePage = true, .language = true},        // import of 4109
    /* 84 */ {},                                          // code page 1256 shaped from the neighbours
    /* 85 */ {},                                          // code page 1256 shaped from three bytes each side
    /* 86 */ {},                                          // code page 1256 shaped from the neighbours
    /* 87 */ {.file = F::ZarnegarDocumentIn},             // Zarnegar documents and marked text, variants
    /* 88 */ {.file = F::ZarnegarDocumentIn},
    /* 89 */ {.file = F::ZarnegarDocumentIn},
    /* 90 */ {.file = F::ZarnegarDocumentIn},             // import of 4105: Zarnegar documents and marked text
    /* 91 */ {.file = F::ZarnegarDocumentIn},             // Zarnegar documents and marked text, variants
    /* 92 */ {.file = F::ZarnegarDocumentIn},
    /* 93 */ {.file = F::ZarnegarDocumentIn},
}};
// clang-format on

bool InRange(int code) { return code >= 0 && code < CodeTable::kCodeCount; }

}  // namespace

CodeTable::CodeTable() : rows_(kRows) {}

CodeTable& CodeTable::Program() {
  static CodeTable table;
  return table;
}

bool CodeTable::Register(int code, ConvRoutine routine, const void* tables) {
  if (!InRange(code) || rows_[static_cast<std::size_t>(code)].kind != CodeKind::Walked) return false;
  CodeRow& row = rows_[static_cast<std::size_t>(code)];
  row.routine = routine;
  row.tables = tables;
  return true;
}

bool CodeTable::RegisterStringDriver(int code, ConvStringDriver driver) {
  if (!InRange(code) || rows_[static_cast<std::size_t>(code)].kind != CodeKind::StringDriver) return false;
  rows_[static_cast<std::size_t>(code)].string = driver;
  return true;
}

const CodeRow& CodeTable::Row(int code) const {
  static constexpr CodeRow kNone{};
  return InRange(code) ? rows_[static_cast<std::size_t>(code)] : kNone;
}

bool CodeTable::Converts(int code) const {
  const CodeRow& row = Row(code);
  switch (row.kind) {
    case CodeKind::Walked:
      return row.routine != nullptr;
    case CodeKind::StringDriver:
      return row.string != nullptr;
    case CodeKind::PlainCopy:
      return true;
  }
  return false;
}

FileForm CodeTable::FileFormOf(int code) {
  return InRange(code) ? kRows[static_cast<std::size_t>(code)].file : F::Text;
}

bool CodeTable::HasFileForm(int code) {
  const FileForm form = FileFormOf(code);
  return form != F::Text;
}

bool CodeTable::BeginsInFileForm(int code, std::string_view file) {
  switch (FileFormOf(code)) {
    case F::MlsTextIn:
      return file.starts_with(kMlsMagic);
    case F::ZarnegarDocumentIn:
      return file.starts_with(kZarnegarMagic) || file.starts_with("/Far/") || file.starts_with("/Lat/");
    default:
      return true;
  }
}

bool CodeTable::IsCodePageText(int code) { return InRange(code) && kRows[static_cast<std::size_t>(code)].codePage; }

bool CodeTable::TakesLanguage(int code) { return InRange(code) && kRows[static_cast<std::size_t>(code)].language; }

}  // namespace conv
