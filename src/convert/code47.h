#pragma once
// Code 47: storage glyph text with two-letter markup into a second print
// layout. Beside code 46 it looks at less context, has no options and
// gives tah and zah their three joined print forms. Nothing in the program
// asks for it; it is reached through the converter object by its code.

#include <iosfwd>
#include <string>
#include <string_view>

#include "convert/convfilestatus.h"
#include "convert/sharedstate.h"

namespace conv {

// One character; `next*` are 0 past the end (and after an earlier 0). The
// byte before is part of the family's interface but takes no part here.
// Appends one or two glyphs and returns the bytes consumed (1 to 3).
int ConvChar47(unsigned char previous, unsigned char current, unsigned char next1, unsigned char next2,
               std::string& out, const SharedState& shared);

// A whole string: markup passes, an unknown code is copied as its three bytes.
int ConvString47(std::string_view source, std::string& destination, SharedState& shared);

// A whole file. It differs from the string form in two points: a backslash
// whose code is not in the markup table is converted as a character, and a
// letter right after 'x' or 'X' is copied unconverted. Like the string form
// it starts with the joining flag clear. `input` is the whole file held in
// memory (NUL bytes included).
ConvFileStatus ConvFile47(std::string_view input, std::string& output, SharedState& shared);
// The same on streams.
ConvFileStatus ConvFile47(std::istream& input, std::ostream& output);

}  // namespace conv
