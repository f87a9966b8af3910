#pragma once
// The table of converter codes 0..93: a row per code that says how the
// drivers treat it (a character converter walked position by position, a
// whole-string driver, the plain copy), what its file holds besides the
// converted text, how the string walk treats control sequences, and the
// converters that serve it. Every question about a code is answered here;
// no caller compares code numbers. The codes the program asks for by name
// are foundation::ConverterCode (foundation/convertercodes.h).
//
// The run-time converters of this library are in the rows from the start.
// The converters of older word processors (convert/legacy) are installed
// with Register at start-up, the lower library never naming the higher.

#include <array>
#include <string_view>

#include "convert/convcall.h"
#include "convert/convfiledriver.h"
#include "foundation/convertercodes.h"

namespace conv {

// How the drivers treat a code.
enum class CodeKind {
  Walked,        // walked position by position through its character converter
  StringDriver,  // converted whole by its string driver
  PlainCopy,     // copied unchanged
};

// The first bytes of the files of a form of their own.
inline constexpr std::string_view kMlsMagic = "MLS 2.00";
inline constexpr std::string_view kZarnegarMagic = "ZARNEGAR";

// What a file of the code holds besides the converted text.
enum class FileForm {
  Text,                // the converted text alone
  LanguageMarked,      // "/Far/" first: Latin runs are marked in the text
  MlsText,             // the 400-byte MLS header first (export)
  MlsTextIn,           // a file beginning "MLS 2.00": its header is checked and passed (import)
  ZarnegarDocument,    // written whole: a document, or marked text (export)
  ZarnegarDocumentIn,  // a file beginning "ZARNEGAR" is a document (import)
};

// How the string walk treats the library's control sequences.
enum class Controls {
  Converted,        // the character converter sees them like any byte
  CopiedWithFont,   // copied; "\E" and "\i" with its font byte set the font
  TranslatedPlain,  // translated for plain text; Latin runs pass unchanged
  TranslatedPrint,  // translated into print markup; Latin runs pass unchanged
};

struct CodeRow {
  CodeKind kind = CodeKind::Walked;
  FileForm file = FileForm::Text;
  Controls controls = Controls::Converted;
  ConvRoutine routine = nullptr;
  const void* tables = nullptr;  // handed to the routine with every call
  ConvStringDriver string = nullptr;
  // A whole file converted otherwise than its text: before the string
  // driver or the walk.
  ConvFileDriver fileDriver = nullptr;
  // The other side is code page 1256 text, which the code turns every
  // bracket of (right-to-left text draws them turned).
  bool codePage = false;
  // The option word names the text's language (foundation::StoredLanguage):
  // code page 1256 has one yeh and one kaf for the Persian and the Arabic
  // letters, which an import reads as the letters of that language.
  bool language = false;
};

class CodeTable {
 public:
  static constexpr int kCodeCount = 94;

  // The rows of the codes as this library defines them, without the
  // converters that are installed at start-up.
  CodeTable();

  // The program-wide table.
  static CodeTable& Program();

  // Installs (or replaces) the character converter of a walked code and the
  // tables its calls receive; false for a code outside 0..93 or one that is
  // not walked.
  bool Register(int code, ConvRoutine routine, const void* tables = nullptr);
  // Installs (or, with null, removes) the string driver of a string-driver
  // code; false for any other code.
  bool RegisterStringDriver(int code, ConvStringDriver driver);

  // The row of a code, or a row with nothing installed for a code outside
  // 0..93.
  const CodeRow& Row(int code) const;
  // The character converter, the string driver and the file driver of a
  // code (null where it has none).
  ConvRoutine Find(int code) const { return Row(code).routine; }
  ConvStringDriver FindStringDriver(int code) const { return Row(code).string; }
  ConvFileDriver FindFileDriver(int code) const { return Row(code).fileDriver; }
  // Whether the code converts at all: a walked code without a converter or
  // a string code without a driver is refused.
  bool Converts(int code) const;

  // What the file of a code holds besides its text, whatever is installed.
  static FileForm FileFormOf(int code);
  // Codes whose file is more than the converted text (a header, "/Far/", a
  // document): the file conversion writes and reads them whole; a caller
  // converting text alone, or line by line, must leave them to it.
  static bool HasFileForm(int code);
  // Whether `file` begins as a file of the code's import does: an MLS file
  // with its header, a Zarnegar file as a document or as language-marked
  // text; any file for a code whose file has no form of its own.
  static bool BeginsInFileForm(int code, std::string_view file);
  // Codes between storage text and code page 1256 text.
  static bool IsCodePageText(int code);
  // Codes whose option word names the text's language (CodeRow::language).
  static bool TakesLanguage(int code);

 private:
  std::array<CodeRow, kCodeCount> rows_;
};

}  // namespace conv
