#pragma once
// Code 28: import of MLS text. Every character is a slot of a character
// byte and an attribute byte (Latin, Persian, or Persian with a mark in a
// four-byte slot); Persian letters take their form from their neighbours.

#include <iosfwd>
#include <string>
#include <string_view>

#include "convert/convfilestatus.h"
#include "foundation/language.h"

namespace conv {

// One slot: `b4`, `b2`, `b1` are the bytes four, two and one before it;
// `next2..next4` the three after the attribute (0 past the end). Appends
// the glyphs and returns the bytes consumed (1, 2 or 4). The characters are
// code page 1256, whose one yeh and kaf read as `language`'s letters.
int ConvImpMls28(unsigned char b4, unsigned char b2, unsigned char b1, unsigned char character, unsigned char attribute,
                 unsigned char next2, unsigned char next3, unsigned char next4, std::string& out,
                 foundation::Language language = foundation::Language::Persian);

// A run of slots (the whole view: an attribute byte may be 0). Returns the
// length of the result.
int ConvStringMls(std::string_view source, std::string& destination,
                  foundation::Language language = foundation::Language::Persian);

// A whole MLS file held in memory: checks the "MLS 2.00" header and
// converts the text that follows the 400-byte header. A file without the
// header is refused (NotMls) and nothing is written.
ConvFileStatus ConvFileMls(std::string_view input, std::string& output,
                           foundation::Language language = foundation::Language::Persian);
// The same on streams.
ConvFileStatus ConvFileMls(std::istream& input, std::ostream& output);

}  // namespace conv
