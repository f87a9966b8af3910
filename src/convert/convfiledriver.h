#pragma once
// The file form of a whole-string code (46..50, 52). Some of these codes
// treat a file differently from a string (a paragraph index, a face
// selected before the text, verbatim blocks), so the file conversion asks
// the code table for the code's file driver before it falls back to the
// string driver.

#include <functional>
#include <string>
#include <string_view>

#include "convert/convfilestatus.h"
#include "convert/kxconvstate.h"

enum class ParagIndexMode { TextOnly, MakeIndex };

struct ConvFileArgs {
  int option = 0;  // 46: digit variant; 52: Arabic flag
  int state = 0;   // 46: ASCII pass-through; 52: English flag
  ParagIndexMode index = ParagIndexMode::TextOnly;  // 50, 52
  std::function<void()> progress;  // called once per window of input when set
};

// Converts the whole `input` file into the bytes of the output file. The
// shared state has been reset for this conversion.
using ConvFileDriver = ConvFileStatus (*)(std::string_view input, std::string& output,
                                          const ConvFileArgs& args, KxConvState& shared);
