#include "edit/editor/notesfile.h"

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "edit/editor/byteclasses.h"
#include "edit/editor/notestext.h"
#include "foundation/glyphtext.h"
#include "foundation/kxfarsi.h"
#include "foundation/latinorder.h"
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

namespace {

// A UTF-8 file opened as code page text: storage text as the code page's
// import gives it (Latin runs in reading order, every bracket turned), line
// by line, so that the work stays the size of a line. Nothing when a line
// is not UTF-8.
std::optional<std::string> Utf8AsCodePage(std::string_view file) {
  if (file.starts_with("\xEF\xBB\xBF")) file.remove_prefix(3);
  std::string text;
  for (std::size_t start = 0; start <= file.size();) {
    std::size_t end = file.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = file.size();
    std::string_view line = file.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::optional<std::string> glyphs = glyph::Utf8ToGlyphsReplacing(line);
    if (!glyphs) return std::nullopt;
    std::vector<bool> letters = glyph::StorageLatinLetters(*glyphs);
    glyph::TurnLatinRuns(*glyphs, letters, true, true);
    text += *glyphs;
    if (last) break;
    text += "\r\n";
    start = end + 1;
  }
  return text;
}

}  // namespace

// A word whose last letter the typing left joined (a text put in after it,
// a paste) ends where a Latin run or a number begins, as a blank would end
// it: the conversions join a joining letter to whatever follows, with a
// kashida, and a Persian word and a Latin one are never joined.
void EndWordsBeforeLeftToRightRuns(std::string& s) {
  auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  for (std::size_t j = 1; j < s.size(); ++j) {
    const std::uint8_t b = at(j);
    const bool leftToRight = IsLatinLetter(b) || IsDigit(b);
    if (!leftToRight || !IsRtlChar(at(j - 1))) continue;
    StorageTyping c;
    c.b1 = at(j - 1);
    c.b2 = j >= 2 ? at(j - 2) : 0;
    c.b3 = j >= 3 ? at(j - 3) : 0;
    c.t = kBlank;
    KxFarsi::ShapeStorage(c, StorageStep::EndWord);
    s[j - 1] = static_cast<char>(c.b1);
    if (j >= 2) s[j - 2] = static_cast<char>(c.b2);
    if (j >= 3) s[j - 3] = static_cast<char>(c.b3);
  }
}

std::optional<std::string> EncodeNotes(std::string_view text, const NotesFormat& format, NotesConverter& converter) {
  std::string copy(text);
  if (format.rightToLeft) ReorderLatinRuns(copy, converter.CodePageText(format.code));
  if (format.code == kPlainCode) {
    if (format.paragraphMarks) StripParagraphBreaks(copy);
    return copy;
  }
  // Right-to-left text only: in left-to-right text the byte before a Latin
  // letter is the first letter of a turned Persian word.
  if (format.rightToLeft) EndWordsBeforeLeftToRightRuns(copy);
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
  // On this platform plain text is UTF-8: a code page format's file that
  // holds UTF-8 (the byte order mark, or Arabic letters the code page could
  // not give as valid UTF-8) is read as UTF-8.
  std::optional<std::string> utf8;
  if (converter.CodePageText(format.code) && glyph::IsUtf8ArabicText(file)) utf8 = Utf8AsCodePage(file);
  if (utf8) {
    text = std::move(*utf8);
  } else if (format.code == kPlainCode) {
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
  if (format.rightToLeft) ReorderLatinRuns(text, converter.CodePageText(format.code));
  return text;
}

NotesFileStatus WriteNotesFile(const std::string& path, std::string_view text, const NotesFormat& format,
                               NotesConverter& converter) {
  const std::optional<std::string> file = EncodeNotes(text, format, converter);
  if (!file) return NotesFileStatus::ConversionFailed;
  platform::AtomicFile out(path);
  if (out.Write(*file) && out.Commit()) return NotesFileStatus::Ok;
  switch (out.Failure()) {
    case platform::WriteFailure::NotAFile:
      return NotesFileStatus::NotAFile;
    case platform::WriteFailure::NoRoom:
      return NotesFileStatus::NoRoom;
    case platform::WriteFailure::Denied:
      return NotesFileStatus::Denied;
    default:
      return NotesFileStatus::WriteFailed;
  }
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
    case platform::ReadStatus::NotAFile:
      return NotesFileStatus::NotAFile;
    case platform::ReadStatus::Denied:
      return NotesFileStatus::Denied;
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
