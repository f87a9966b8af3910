#pragma once
// Writes a paragraph-indexed text file (format in docs/converters.md):
// a 16-bit paragraph count, the 16-bit length of the longest paragraph, an
// index of {32-bit offset, 16-bit length} entries, then the texts.
//
// The format's 16-bit fields cannot hold every input: a file with more
// than 65535 paragraphs or a paragraph longer than 65535 bytes is refused
// whole instead of being written with wrapped counts.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "convert/convfilestatus.h"

namespace conv {

class ParagIndexWriter {
 public:
  static constexpr std::size_t kMaxParagraphs = 0xFFFF;
  static constexpr std::size_t kMaxLength = 0xFFFF;

  // Checks the limits, then writes the whole file.
  static ConvFileStatus Write(std::ostream& output, const std::vector<std::string>& paragraphs);
  // The file as bytes; empty with the status set when a limit is passed.
  static std::string Build(const std::vector<std::string>& paragraphs, ConvFileStatus* status);
};

}  // namespace conv
