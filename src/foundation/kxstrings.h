#pragma once
// Owned string copies and the small string functions shared by the
// whole program.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/convertercodes.h"

// A new array holding a copy of `s` (freed with delete[]); null for null.
char* KxStrDup(const char* s);
// Index of the first `c` at or after `start`, -1 when absent.
int KxFindChar(const char* s, char c, int start);
// A new array (delete[]): `src` with the first `c` replaced by `repl`.
char* KxReplaceCharByStr(const char* src, char c, const char* repl);

namespace foundation {

// True when the whole zero-terminated text matches the zero-terminated
// pattern: `star` any run, `anyOne` one element; text elements go through
// `map` before they are compared with the pattern's.
template <class Ch, class Map>
bool MatchPattern(const Ch* text, const Ch* pattern, Ch star, Ch anyOne, Map map) {
  const Ch* t = text;
  const Ch* p = pattern;
  int matched = 0;
  bool starSeen = false;
  bool skipping = false;
  while (*t) {
    const Ch pc = *p;
    if (pc == anyOne) {
      ++t;
      ++p;
      ++matched;
    } else if (pc == star) {
      while (*p == star) ++p;
      matched = 0;
      starSeen = true;
      skipping = true;
    } else if (pc != 0 && pc == map(*t)) {
      ++t;
      ++p;
      ++matched;
      skipping = false;
    } else if (skipping) {
      ++t;
    } else {
      if (!starSeen) return false;
      // Retry the run after the last star one element further on.
      t -= matched;
      p -= matched;
      ++t;
      matched = 0;
      skipping = true;
    }
  }
  while (*p == star) ++p;
  return *p == 0;
}

}  // namespace foundation

// True when the whole text matches: '*' any run, byte 29 one character.
// Unless `exact`, text bytes are folded through `fold` (256 entries)
// first; the pattern is given folded already.
bool KxMatchWildCard(const char* text, const char* pattern, bool exact, const std::uint8_t* fold);

namespace foundation {

// The application's string converter, as the conversion core provides
// it: (text, conversion code, first further integer) -> converted text.
// Until the application installs one, text passes unchanged.
using StringConverter = std::function<std::string(std::string_view, int code, int arg)>;
void SetStringConverter(StringConverter converter);
std::string ConvertString(std::string_view text, int code, int arg);

// The seven operator bytes of a typed query line, in the order of their
// ASCII forms "&|^ #!."; the application sets its glyph encoding's.
void SetQueryOperators(const char (&ops)[8]);

}  // namespace foundation
// A typed query line in the parser's form; see the implementation.
std::string KxConvertQueryText(std::string_view line);
