#pragma once
// Outcome of a file conversion. Nothing is reported as success that did not
// convert the whole input.

namespace conv {

enum class ConvFileStatus {
  Ok,
  ReadError,          // the input could not be read to its end
  WriteError,         // the output could not be written
  NotMls,             // an MLS import of a file without the MLS header
  TooManyParagraphs,  // a paragraph index holds at most 65535 entries
  ParagraphTooLong,   // an indexed paragraph holds at most 65535 bytes
  FileTooLarge,       // an indexed file's offsets are 32-bit
  UnknownCode,        // no converter for the code
};

const char* ConvFileStatusText(ConvFileStatus status);

}  // namespace conv
