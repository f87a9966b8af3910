// The words of a text as a printout's text layer gives them back, for
// holding what pdftotext reads from a PDF against the text printed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/visualorder.h"

namespace testing_support {

// The characters a word is made of: letters, marks, digits and the
// non-joiner; a kashida too, which no word of the texts holds, so that one
// read back as a letter shows. Everything else parts words.
inline bool InPrintedWord(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= 0x0621 && c <= 0x065F) || (c >= 0x066E && c <= 0x06D3) || (c >= 0x06D5 && c <= 0x06ED) ||
         (c >= 0x06F0 && c <= 0x06FF) || (c >= 0x0660 && c <= 0x0669) || c == 0x0670 || c == 0x200C;
}

// Words as the library keeps them and a printout gives them back: Persian
// and Arabic-Indic digits as the ASCII ones, ۀ as heh and a hamza above,
// without the joiner and the thousands separator; the marks of a letter in
// the order the text writes them (a shadda after its vowel, a mark on the
// lam of a lam-alef before the alef), as a search in another program reads
// them.
inline std::vector<std::string> PrintedWords(std::string_view utf8) {
  std::vector<std::string> words;
  std::u32string word;
  const auto end = [&] {
    if (!word.empty()) words.push_back(EncodeUtf8(word));
    word.clear();
  };
  for (const char32_t c : DecodeUtf8(utf8)) {
    if (c == 0x06C0) {
      word += U"\u0647\u0654";
    } else if (InPrintedWord(c)) {
      if (c >= 0x06F0 && c <= 0x06F9)
        word += U'0' + (c - 0x06F0);
      else if (c >= 0x0660 && c <= 0x0669)
        word += U'0' + (c - 0x0660);
      else
        word += c;
    } else if (c != 0x200D && c != 0x066C) {
      end();
    }
  }
  end();
  return words;
}

}  // namespace testing_support
