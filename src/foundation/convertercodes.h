#pragma once
// The converter codes the program asks for by what they do. They are named
// here, at the layer of the string converter that the application installs
// (kxstrings.h), so that every caller from foundation up names them; the
// converter table (convert/codetable.h) has the row of each of the codes
// 0..93. Every other code is a file type's import or export, chosen from
// the notes document's list of file types.

namespace foundation {

enum ConverterCode : int {
  kCodePaste = 1,            // code page 1256 into storage glyphs: clipboard paste
  kCodeMlsImport = 28,       // MLS text into storage glyphs
  kCodeCopy = 38,            // storage glyphs into code page 1256: clipboard copy
  kCodeMlsExport = 44,       // storage glyphs into an MLS file
  kCodePrint = 46,           // storage glyphs and markup into print glyphs
  kCodeDisplay = 52,         // library text into the screen's display glyphs
  kCodeZarnegarExport = 55,  // storage glyphs into Zarnegar text or a document
  kCodePlainCopy = 56,       // the text as it is
  kCodeNotesText = 76,       // display glyphs into storage text for the notes
  kCodeQueryFold = 77,       // display glyphs folded for a query word
  kCodeDisplayToPrint = 78,  // display glyphs and control sequences into print markup
};

}  // namespace foundation
