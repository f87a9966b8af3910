#pragma once
// The library's compact control sequences inside stored text: a backslash,
// one letter of the letter list and a fixed number of parameter bytes. A
// parameter byte that is itself a backslash is written as a byte escape
// (backslash and three decimal digits).

#include <cstddef>
#include <optional>
#include <string_view>

namespace conv {

// Index of `letter` in the letter list (the first of two equal letters
// wins), -1 when it is no control letter.
int ControlLetterIndex(unsigned char letter);

// Length of the control sequence at `pos` of `text`, 0 when none starts
// there. Never reaches past the end of `text`: a sequence cut short by the
// end ends with the text.
std::size_t ControlSequenceLength(std::string_view text, std::size_t pos);

// The parameter byte at offset `offset` of the sequence at `pos` (offset 2
// is the first parameter), decoding a byte escape ("\002" gives 2). Empty
// when the text ends first or the escape is not three decimal digits.
std::optional<unsigned char> ControlParameter(std::string_view text, std::size_t pos, std::size_t offset);

}  // namespace conv
