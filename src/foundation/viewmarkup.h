#pragma once
// What the writers of marked-up text for the views (kxfsm.h) say beside
// the text itself.
#include <string>

#include "foundation/language.h"

namespace foundation {

// "\G\001": code 110, the language of the text after it. At a paragraph's
// start it is the paragraph's language (its direction too); inside the
// text it changes the face set only, and Persian and Arabic share one, so
// it tells a copy which letters the glyphs the two share stand for.
inline std::string ViewLanguageCode(Language language) { return "\\G\\00" + std::to_string(StoredLanguage(language)); }

}  // namespace foundation
