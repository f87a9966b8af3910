#pragma once
// The query edit's text in the parser's form. The operator buttons put
// glyph bytes into the edit; KxConvertQueryText turns the operator glyphs
// into the query language's signs and folds the words. Two more of the
// page's characters have a meaning of their own:
// - the "Change priority" buttons put the control characters 3 and 2 into
//   the edit; they are the parser's group opener "(" and closer ")";
// - a question mark ('?' or the Arabic-script one, typed or put in by the
//   group page's button) stands for any one character: the wildcard byte
//   29 of the pattern matcher, which no key types and no conversion makes
//   (a group's pattern; the page refuses a query holding one, see
//   HoldsWildcard).
// Each of these is taken out before the words are folded, so the
// conversion never sees (and never changes) them.
// The edit shows the last letter typed in its joining form until a blank
// or a sign follows it, and the operator buttons put their glyphs after it
// as it stands: a word's last letter is read in its unjoined form, as the
// word is written in the books.
#include <string>
#include <string_view>
#include <vector>

namespace pages {

inline constexpr char kGroupOpenChar = 3, kGroupCloseChar = 2, kAnyOneByte = 29;

// `latin` flags the Latin letters of the typed text (the edit's marks, one
// a byte; missing flags are none): they go into the parser's text as
// themselves, their runs in reading order, where the conversion would read
// their screen bytes as the Arabic letters they share.
std::string ParserQuery(std::string_view typed, const std::vector<bool>& latin = {});
// True when the typed query holds a wildcard ('?', '؟' or '*'). The query
// language has no wildcard of its own: a pattern is expanded on a group
// page and its ticked words stand in the query as "1" or "2". Read as
// words, «دا؟ش» would report «دا» unknown and «دان؟» an operator misused.
bool HoldsWildcard(std::string_view typed);
// A group page's pattern in the word list's letters: as a query's words,
// with "*" (any run of letters) kept and the question marks as byte 29.
std::string PatternText(std::string_view typed);

}  // namespace pages
