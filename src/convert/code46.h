#pragma once
// Code 46: storage glyph text with two-letter markup into the glyph bytes
// of the print fonts. The markup passes unchanged; each paragraph mark
// becomes CR LF.

#include <iosfwd>
#include <string>
#include <string_view>

#include "convert/convfilestatus.h"
#include "convert/sharedstate.h"

namespace conv {

enum class AsciiPassThrough { Off, On };
enum class DigitVariant { Off, On };

// One character; `next*` are 0 past the end (and after an earlier 0).
// Appends 1 to 3 bytes and returns the bytes consumed (1 to 4).
int ConvChar46(unsigned char previous, unsigned char current, unsigned char next1, unsigned char next2,
               unsigned char next3, std::string& out, AsciiPassThrough ascii, DigitVariant digits,
               const SharedState& shared);

int ConvString46(std::string_view source, std::string& destination, AsciiPassThrough ascii, DigitVariant digits,
                 SharedState& shared);

// A whole file held in memory (NUL bytes included); starts, like the
// string form, with the joining flag clear.
ConvFileStatus ConvFile46(std::string_view input, std::string& output, AsciiPassThrough ascii, DigitVariant digits,
                          SharedState& shared);
// The same on streams.
ConvFileStatus ConvFile46(std::istream& input, std::ostream& output, AsciiPassThrough ascii, DigitVariant digits);

}  // namespace conv
