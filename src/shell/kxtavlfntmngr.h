#pragma once
// The program's font set: the font manager with its screen fonts and
// diacritic data read from the library's numbered data files, named by the
// data provider (the same numbers the font generator writes). A name of
// any length is taken; an index without a file is reported, not guessed.
#include "foundation/libraryfontmanager.h"

class KxTavlInfo;

class KxTavlFntMngr : public foundation::LibraryFontManager {
 public:
  // `folder` is the font and data folder the base keeps; the files come
  // from the provider.
  KxTavlFntMngr(std::string_view folder, KxTavlInfo& provider);
};
