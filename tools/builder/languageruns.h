#pragma once
// The language each word of a text is read in. Persian and Arabic share the
// storage glyphs of joined yeh and kaf, so a word holding one reads back as
// its source wrote it only in the source's language; the builder says that
// language where it changes: in the token code of the books (token 208)
// and, with the views' language code, in the other texts it writes for
// the views.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/language.h"

namespace builder {

// The one language that reads `glyphs`, the storage form of the word
// `utf8`, back with the yeh and kaf letters `utf8` has: none when either
// does. False, with `error` naming the word, when neither does (a joined
// Arabic yeh and a joined keheh in one word).
bool WordLanguage(std::string_view utf8, std::string_view glyphs, std::optional<foundation::Language>* language,
                  std::string* error);

// `utf8` in the storage layout for a view with its language runs said:
// before each word that only the other language reads back as written,
// the view's code of that language, and the code of `language`, the
// text's, again before the next word only it reads so. The text's own
// language is the caller's to say where its paragraph starts. False, with
// `error`, when the text does not convert.
bool EncodeInLanguageRuns(std::string_view utf8, foundation::Language language, std::string* out, std::string* error);

}  // namespace builder
