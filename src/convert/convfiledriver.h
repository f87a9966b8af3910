#pragma once
// The file form of a whole-string code (46..50, 52). Some of these codes
// treat a file differently from a string (a paragraph index, a face
// selected before the text, verbatim blocks), so the file conversion asks
// the code table for the code's file driver before it falls back to the
// string driver.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "convert/convfilestatus.h"
#include "convert/sharedstate.h"

namespace conv {

enum class ParagIndexMode { TextOnly, MakeIndex };

struct ConvFileArgs {
  int option = 0;                                   // 46: digit variant; 52: Arabic flag
  int state = 0;                                    // 46: ASCII pass-through; 52: English flag
  ParagIndexMode index = ParagIndexMode::TextOnly;  // 50, 52
  std::function<void()> progress;                   // called once per window of input when set
};

// Converts the whole `input` file into the bytes of the output file. The
// shared state has been reset for this conversion.
using ConvFileDriver = ConvFileStatus (*)(std::string_view input, std::string& output, const ConvFileArgs& args,
                                          SharedState& shared);

// A file conversion done on bytes, and its stream form: reads the whole of
// `input`, converts it and writes the result; nothing is written when the
// conversion fails.
using ConvFileBytes = std::function<ConvFileStatus(std::string_view input, std::string& output)>;
ConvFileStatus ConvFileOnStreams(std::istream& input, std::ostream& output, const ConvFileBytes& convert);

// Calls `tick` (when set) once per 1000 bytes of a file of `size` bytes, as
// often as reading it in windows of that size would.
void ConvTickPerWindow(std::size_t size, const std::function<void()>& tick);

}  // namespace conv
