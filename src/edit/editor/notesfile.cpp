#include "edit/editor/notesfile.h"

#include <cstdint>
#include <filesystem>
#include <utility>

#include "edit/editor/notestext.h"
#include "platform/atomicfile.h"
#include "platform/filename.h"
#include "platform/readwholefile.h"

namespace edit {

int NotesConvCode(int fileType, ConvWay way) {
  struct Codes {
    int type, import, exportCode;
  };
  static constexpr Codes kTable[] = {
      {4097, 56, 56}, {4098, 32, 45}, {4099, 82, 53}, {4100, 1, 38},  {4101, 70, 51}, {4102, 25, 43},
      {4103, 19, 42}, {4104, 8, 40},  {4105, 90, 55}, {4108, 28, 44}, {4109, 83, 54},
  };
  const int type = static_cast<std::uint16_t>(fileType);
  for (const Codes& c : kTable)
    if (c.type == type) return way == ConvWay::Import ? c.import : c.exportCode;
  return kPlainCode;
}

std::optional<std::string> EncodeNotes(std::string_view text, const NotesFormat& format, NotesConverter& converter) {
  std::string copy(text);
  if (format.rightToLeft) ReorderLatinRuns(copy);
  if (format.code == kPlainCode) {
    if (format.paragraphMarks) StripParagraphBreaks(copy);
    return copy;
  }
  if (format.paragraphMarks) DropParagraphMarks(copy);
  // A file with a form of its own (MLS, Zarnegar) is never reversed line by
  // line: its header and slots would no longer be a file of that format.
  if (format.reverseLines && !converter.WholeFile(format.code)) {
    std::optional<std::string> converted = converter.ConvertText(format.code, copy);
    if (!converted) return std::nullopt;
    std::string out = converted->substr(0, converted->find('\0'));
    ReverseLines(out);
    return out;
  }
  return converter.ConvertDocument(format.code, copy);
}

std::optional<std::string> DecodeNotes(std::string_view file, const NotesFormat& format, NotesConverter& converter) {
  std::string text;
  if (format.code == kPlainCode) {
    text.assign(file);
  } else if (format.reverseLines && !converter.WholeFile(format.code)) {
    std::string lines(file);
    ReverseLines(lines);
    std::optional<std::string> converted = converter.ConvertText(format.code, lines);
    if (!converted) return std::nullopt;
    text = std::move(*converted);
  } else {
    std::optional<std::string> converted = converter.ImportDocument(format.code, file);
    if (!converted) return std::nullopt;
    text = std::move(*converted);
  }
  if (format.paragraphMarks) {
    if (format.code == kPlainCode)
      AddParagraphBreaks(text);
    else
      MarkEveryLine(text);
  }
  if (format.rightToLeft) ReorderLatinRuns(text);
  return text;
}

NotesFileStatus WriteNotesFile(const std::string& path, std::string_view text, const NotesFormat& format,
                               NotesConverter& converter) {
  const std::optional<std::string> file = EncodeNotes(text, format, converter);
  if (!file) return NotesFileStatus::ConversionFailed;
  return platform::WriteFileAtomically(path, *file) ? NotesFileStatus::Ok : NotesFileStatus::WriteFailed;
}

NotesFileStatus ReadNotesFile(const std::string& path, const NotesFormat& format, NotesConverter& converter,
                              std::string& text) {
  std::string file;
  switch (platform::ReadWholeFile(path, kMaxNotesFile, file)) {
    case platform::ReadStatus::Ok:
      break;
    case platform::ReadStatus::Missing:
      return NotesFileStatus::Missing;
    case platform::ReadStatus::TooLarge:
      return NotesFileStatus::TooLarge;
    case platform::ReadStatus::Unreadable:
      return NotesFileStatus::Unreadable;
  }
  std::optional<std::string> decoded = DecodeNotes(file, format, converter);
  if (!decoded) return NotesFileStatus::ConversionFailed;
  if (decoded->size() > kMaxNotesFile) return NotesFileStatus::TooLarge;
  text = std::move(*decoded);
  return NotesFileStatus::Ok;
}

bool NotesFileExists(const std::string& path) {
  const std::string native = platform::NativePath(path);
  std::error_code error;
  return !native.empty() && std::filesystem::is_regular_file(native, error);
}

}  // namespace edit
