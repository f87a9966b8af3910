#pragma once
// What the writers of print markup (the data provider, the pages) say
// beside the text itself. The print reader is the view's KxMarkupReader.
#include <string>

#include "foundation/language.h"

namespace foundation {

// "\la1@": the language of the text after it, to the end of its
// paragraph. A printout's text gives the glyphs that Arabic kaf and yeh
// share with keheh and the Persian yeh as the letters of this language;
// text that says none is read in the interface's.
inline std::string PrintLanguageCode(Language language) {
  return "\\la" + std::to_string(StoredLanguage(language)) + "@";
}

}  // namespace foundation
