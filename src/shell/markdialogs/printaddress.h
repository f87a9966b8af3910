#pragma once
// A mark's address as the mark dialogs print it: the book's part (its
// title, volume) read in the book's language, the page word and number in
// the interface's, so that a printout's text gives an Arabic book's title
// in Arabic letters beside the interface's «صفحه».
#include <string>
#include <string_view>

class KxTavlInfo;

namespace markdialogs {

// `bookPart` and `pagePart` in the library's glyphs, converted to print
// markup (code 46 with `digits`), each after the language code it reads
// in; an empty part is left out. A book the provider does not know reads
// in the interface's language.
std::string PrintAddress(KxTavlInfo* provider, int book, std::string_view bookPart, std::string_view pagePart,
                         int digits);

}  // namespace markdialogs
