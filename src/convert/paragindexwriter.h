#pragma once
// Writes a paragraph-indexed text file (format in docs/converters.md):
// a 16-bit paragraph count, the 16-bit length of the longest paragraph, an
// index of {32-bit offset, 16-bit length} entries, then the texts.
//
// The format's 16-bit fields cannot hold every input: a file with more
// than 65535 paragraphs or a paragraph longer than 65535 bytes is refused
// whole instead of being written with wrapped counts. The writer takes the
// paragraphs one by one and says at once when a limit is passed, so that a
// conversion stops there; it holds the texts and six bytes a paragraph.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convfilestatus.h"

namespace conv {

class ParagIndexWriter {
 public:
  static constexpr std::size_t kMaxParagraphs = 0xFFFF;
  static constexpr std::size_t kMaxLength = 0xFFFF;

  // Adds the next paragraph. False once a limit is passed (Status says
  // which); every later call is refused too.
  bool Add(std::string_view paragraph);
  ConvFileStatus Status() const { return status_; }
  // The whole file, empty when a limit was passed. The writer is empty
  // afterwards.
  std::string Finish();

  // Checks the limits, then writes the whole file.
  static ConvFileStatus Write(std::ostream& output, const std::vector<std::string>& paragraphs);
  // The file as bytes; empty with the status set when a limit is passed.
  static std::string Build(const std::vector<std::string>& paragraphs, ConvFileStatus* status);

 private:
  std::string index_;  // offsets relative to the texts, then lengths
  std::string texts_;
  std::size_t count_ = 0;
  std::size_t longest_ = 0;
  ConvFileStatus status_ = ConvFileStatus::Ok;
};

}  // namespace conv
