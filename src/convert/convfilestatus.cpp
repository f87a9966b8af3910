/*
 * Gives each conversion outcome a fixed message; the strings are literals, so callers keep the
 * pointer without freeing it.
 */
#include "convert/convfilestatus.h"

namespace conv {

const char* ConvFileStatusText(ConvFileStatus status) {
  // Without a default label, compilers can warn when a new status has no case; a value outside the
  // enumerators reaches the final return.
  switch (status) {
    case ConvFileStatus::Ok:
      return "converted";
    case ConvFileStatus::ReadError:
      return "Data reading error";
    case ConvFileStatus::WriteError:
      return "Data writing error";
    case ConvFileStatus::NotMls:
      return "Not an MLS file";
    case ConvFileStatus::TooManyParagraphs:
      return "Too many paragraphs for the index";
    case ConvFileStatus::ParagraphTooLong:
      return "Paragraph too long for the index";
    case ConvFileStatus::FileTooLarge:
      return "File too large for the index";
    case ConvFileStatus::UnknownCode:
      return "No converter for this code";
  }
  return "unknown status";
}

}  // namespace conv
