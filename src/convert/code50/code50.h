#pragma once
// Code 50: letter text into the glyphs of a language group with two fonts.
// Letters take the screen glyph of their form in the main font; ligatures,
// letters with Quranic signs, pause signs and bracketed numbers that only
// the second font holds are written as second-font runs: "\i", 0x01, one
// to three glyphs, "\E". Control sequences pass unchanged. Nothing in the
// program asks for code 50; it is reached through the converter object.
// The letter text, the rules' letters and both fonts' layouts are described
// in docs/converters.md.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "convert/convfiledriver.h"
#include "convert/convfilestatus.h"
#include "convert/sharedstate.h"

namespace conv {

// One step at `current`, with three bytes of context on each side (a blank
// before the text, 0 after it and after an earlier 0). Appends the step
// output, sets `*backup` to 0, -1 or -2 (the output replaces that many
// bytes already written) and returns the bytes consumed (1 to 4). Reads and
// updates the joining flag, the bracketed-number mode and the history byte
// of `shared`.
int ConvChar50(unsigned char prev3, unsigned char prev2, unsigned char prev1, unsigned char current,
               unsigned char next1, unsigned char next2, unsigned char next3, std::string& out, int* backup,
               SharedState& shared);

// A whole string. A bracketed number still open at its end is closed.
int ConvString50(std::string_view source, std::string& destination, SharedState& shared);

// A whole file held in memory (NUL bytes included). With MakeIndex the
// output is a paragraph-indexed text file: one entry for each paragraph
// mark outside a control sequence; text after the last mark is written
// after the indexed texts without an entry. `progress` (may be empty) is
// called once per 1000 bytes of input.
ConvFileStatus ConvFile50(std::string_view input, std::string& output, ParagIndexMode mode, SharedState& shared,
                          const std::function<void()>& progress = {});
// The same on streams.
ConvFileStatus ConvFile50(std::istream& input, std::ostream& output, ParagIndexMode mode,
                          const std::function<void()>& progress = {});

// The paragraph marks of `input` from its current position, which is
// restored: every 0xB1 that is not inside a control sequence, so the count
// is the number of entries ConvFile50 writes.
long CountParagraphs50(std::istream& input);

}  // namespace conv
