// The words of a text as a printout's text layer gives them back, for
// holding what pdftotext reads from a PDF against the text printed.
#pragma once

#include <algorithm>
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

// The order in which Unicode puts the marks of one letter (0: no mark).
inline int MarkClass(char32_t c) {
  if (c >= 0x064B && c <= 0x0652) return 27 + static_cast<int>(c - 0x064B);
  if (c == 0x0670) return 35;
  if (c == 0x0655) return 220;
  return c >= 0x0653 && c <= 0x065F ? 230 : 0;
}

// Words as the library keeps them and a printout gives them back: Persian
// and Arabic-Indic digits as the ASCII ones, ۀ as heh and a hamza above,
// the marks of a letter in Unicode's order, without the joiner and the
// thousands separator. Lam and alef are one glyph with the marks between
// them drawn after it, as after a lam-alef: a printout gives them after
// the alef («معتدلًا» as «معتدلاً»), which reads and looks the same.
inline std::vector<std::string> PrintedWords(std::string_view utf8) {
  std::vector<std::string> words;
  std::u32string word;
  const auto end = [&] {
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
      if (word[i - 1] != 0x0644 || MarkClass(word[i]) == 0) continue;
      std::size_t alef = i;
      while (alef < word.size() && MarkClass(word[alef]) > 0) ++alef;
      if (alef < word.size() && word[alef] == 0x0627)
        std::rotate(word.begin() + static_cast<long>(i), word.begin() + static_cast<long>(alef),
                    word.begin() + static_cast<long>(alef) + 1);
    }
    for (std::size_t i = 0; i < word.size(); ++i)
      for (std::size_t j = i; j > 0 && MarkClass(word[j]) > 0 && MarkClass(word[j - 1]) > MarkClass(word[j]); --j)
        std::swap(word[j - 1], word[j]);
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
