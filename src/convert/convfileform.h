#pragma once

namespace conv {

// Export codes whose file is more than the converted text: language-marked
// text begins with "/Far/", an MLS file with its 400-byte header, and code
// 55 writes a whole Zarnegar document. The file conversion writes these
// forms; a caller converting text alone must leave such codes to it.

inline bool ConvLanguageMarked(int code) { return code == 4 || code == 11 || code == 37 || code == 61 || code == 73; }

inline bool ConvHasFileForm(int code) { return ConvLanguageMarked(code) || code == 44 || code == 55; }

}  // namespace conv
