#pragma once
// The footnotes of a text that the Zarnegar import wrote: each footnote
// number stands reversed at its anchor ("(1)" as ")1("), and the notes
// follow the line "( Anotates )" at the end, each beginning with its
// reversed "(%d" and a space. The document writer finds them again so that
// a document saved from such a text keeps its footnotes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace conv {

// The line the import puts in front of the notes.
inline constexpr std::string_view kZarAnnotates = "\r\n...................( Anotates ).................\r\n";

struct ZarFootnotes {
  std::string_view body;             // the text in front of the notes
  std::vector<std::size_t> anchors;  // where each number stands in the body
  std::vector<std::size_t> anchorSizes;
  std::vector<std::string_view> notes;  // each note's text, without its number and line end
};

// The reversed number of footnote n as the import writes it at its anchor
// (`closed`: "(n)") and at the start of its note ("(n").
std::string ZarFootnoteNumber(int n, bool closed);

// Finds the notes numbered 1, 2, ... after the last "( Anotates )" line and
// each number's anchor in the text before it, in order. False (and
// nothing found) unless every part is there.
bool ZarFindFootnotes(std::string_view text, ZarFootnotes& found);

}  // namespace conv
