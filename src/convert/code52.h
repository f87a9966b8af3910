#pragma once
// Code 52: library text into the screen's display glyphs. Control
// sequences pass unchanged; "\G" switches the language flags; with index
// mode a file becomes a paragraph-indexed text file.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "convert/convfiledriver.h"
#include "convert/convfilestatus.h"
#include "convert/sharedstate.h"

namespace conv {

// One character: appends one to three glyph bytes and returns the bytes
// consumed (1 to 3). Reads the joining flag and the quote count of `shared`.
int ConvChar52(unsigned char previous, unsigned char current, unsigned char next1, unsigned char next2,
               std::string& out, int* arabic, int* english, SharedState& shared);

// A whole string; the flags are read and updated through the pointers.
int ConvString52(std::string_view source, std::string& destination, int* arabic, int* english, SharedState& shared);

// A whole file held in memory (NUL bytes included). In index mode the
// output is a paragraph-indexed text file; `progress` (may be empty) is
// called once per 1000 bytes of input.
ConvFileStatus ConvFile52(std::string_view input, std::string& output, int* arabic, int* english, ParagIndexMode mode,
                          SharedState& shared, const std::function<void()>& progress = {});
// The same on streams.
ConvFileStatus ConvFile52(std::istream& input, std::ostream& output, int* arabic, int* english, ParagIndexMode mode,
                          const std::function<void()>& progress = {});

// The number of paragraphs of `input` from its current position, which is
// restored: one per paragraph mark, one more when the last byte is no mark.
long CountParagraphs(std::istream& input);

}  // namespace conv
