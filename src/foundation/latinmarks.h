#pragma once
// The Latin letters of an edit's text, kept in the profile beside the text:
// in the screen glyphs of a Persian or Arabic edit a Latin letter's byte is
// an Arabic letter's, and only these marks tell them apart on the next run.
// The value holds a bit a byte of the text, the first byte's the lowest bit
// of the first byte. A profile without the value (an older one) has no
// marks, and its text reads as it always did.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// The value of the marks; empty when no letter is marked.
std::string EncodeLatinMarks(const std::vector<bool>& letters);
// The marks of `text` from a stored value (outside input), one flag a byte
// of the text; nothing when the value does not fit the text: it is not the
// text's length in whole bytes, it marks a byte past the text, or it marks
// a byte that is no ASCII letter (the only bytes typed or pasted as Latin
// letters).
std::optional<std::vector<bool>> DecodeLatinMarks(std::string_view value, std::string_view text);

}  // namespace foundation
