#include "edit/editor/notesfile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <utility>
#include <vector>

#include "edit/editor/byteclasses.h"
#include "edit/editor/notesfilelook.h"
#include "edit/editor/notestext.h"
#include "foundation/glyphtext.h"
#include "foundation/kxfarsi.h"
#include "foundation/latinorder.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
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

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text in the order and with the line ends of its file, before the
// conversion.
std::string InFileOrder(std::string_view text, const NotesFormat& format, NotesConverter& converter) {
  std::string copy(text);
  if (format.rightToLeft) ReorderLatinRuns(copy, glyph::LineOrder::RightToLeft, converter.CodePageText(format.code));
  if (format.code == kPlainCode) {
    if (format.paragraphMarks) StripParagraphBreaks(copy);
    return copy;
  }
  // Right-to-left text only: in left-to-right text the byte before a Latin
  // letter is the first letter of a turned Persian word.
  if (format.rightToLeft) EndWordsBeforeLeftToRightRuns(copy);
  if (format.paragraphMarks) DropParagraphMarks(copy);
  return copy;
}

// A code page type's file that was read as UTF-8, written so again: each
// line the notes still hold as the file had it (a character without a glyph
// stays itself there), the others with the file's letters, digits and line
// end.
std::optional<std::string> EncodeUtf8(std::string_view text, const NotesFormat& format, NotesConverter& converter) {
  const Utf8Form& form = *format.utf8;
  std::string file(form.byteOrderMark ? kByteOrderMark : "");
  std::unordered_map<std::string_view, std::size_t> taken;  // the file's lines of a note line used
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    const bool last = end == std::string_view::npos;
    const std::string_view line = text.substr(start, last ? std::string_view::npos : end - start);
    if (const auto kept = form.lines.find(std::string(line)); kept != form.lines.end()) {
      std::size_t& n = taken[line];
      const Utf8Form::Line& was = kept->second[std::min(n++, kept->second.size() - 1)];
      file += was.text;
      if (!last) file += was.end.empty() ? form.lineEnd : was.end;
    } else {
      const std::string piece = std::string(line) + (last ? "" : "\r\n");
      const std::optional<std::string> utf8 =
          converter.StorageToUtf8(InFileOrder(piece, format, converter), form.letters);
      if (!utf8) return std::nullopt;
      std::string written = WithFormDigits(*utf8, form);
      for (std::size_t at = 0; (at = written.find('\n', at)) != std::string::npos; at += form.lineEnd.size())
        written.replace(at, 1, form.lineEnd);
      file += written;
    }
    if (last) return file;
    start = end + 2;
  }
}

}  // namespace

std::optional<std::string> EncodeNotes(std::string_view text, const NotesFormat& format, NotesConverter& converter) {
  if (format.utf8 && converter.CodePageText(format.code)) {
    std::optional<std::string> utf8 = EncodeUtf8(text, format, converter);
    if (!utf8 || format.utf8->utf16 == Utf16Order::None) return utf8;
    return Utf8AsUtf16(*utf8, format.utf8->utf16);
  }
  std::string copy = InFileOrder(text, format, converter);
  if (format.code == kPlainCode) return copy;
  // A file with a form of its own (MLS, Zarnegar) is never reversed line by
  // line: its header and slots would no longer be a file of that format.
  if (format.reverseLines && !converter.WholeFile(format.code)) {
    std::optional<std::string> converted = converter.ConvertText(format.code, copy, format.language);
    if (!converted) return std::nullopt;
    std::string out = std::move(*converted);
    ReverseLines(out);
    return out;
  }
  return converter.ConvertDocument(format.code, copy, format.language);
}

namespace {

NotesFileKind KindOf(const NotesFormat& format, NotesConverter& converter) {
  if (format.code == kPlainCode) return NotesFileKind::Glyphs;
  if (converter.CodePageText(format.code)) return NotesFileKind::CodePage;
  return converter.WholeFile(format.code) ? NotesFileKind::Framed : NotesFileKind::Legacy;
}

// `file`'s bytes are `owned`'s when the caller is done with them.
std::optional<std::string> Decode(std::string_view file, std::string* owned, const NotesFormat& format,
                                  NotesConverter& converter, NotesFileFacts* facts) {
  NotesFileFacts found;
  // What the file seems to be, before its type reads it: the code page types
  // read UTF-16 and damaged UTF-8 as the UTF-8 they give.
  FileReading reading = LookAtNotesFile(file, KindOf(format, converter));
  found.look = reading.look;
  if (reading.asUtf8) {
    file = reading.utf8;
    owned = &reading.utf8;
  }
  file.remove_prefix(reading.skip);
  if (reading.skip > 0) owned = nullptr;
  // A NUL ends a text, for the notes and for the conversions: each one
  // becomes a blank, which keeps what follows it and the words apart. (A
  // file with a form of its own holds NULs in its frame; its text none.)
  std::string withBlanks;
  if (!converter.WholeFile(format.code) && file.find('\0') != std::string_view::npos) {
    std::string& blanked = owned ? *owned : withBlanks;
    if (!owned) withBlanks.assign(file);
    std::replace(blanked.begin(), blanked.end(), '\0', ' ');
    file = blanked;
    found.heldNul = true;
  }
  std::string text;
  // On this platform plain text is UTF-8: a code page format's file that
  // holds UTF-8 (the byte order mark, or Arabic letters the code page could
  // not give as valid UTF-8) is read as UTF-8.
  std::shared_ptr<Utf8Form> utf8Form;
  std::optional<std::string> utf8;
  if (converter.CodePageText(format.code) && (reading.asUtf8 || reading.utf8Text)) {
    utf8Form = std::make_shared<Utf8Form>();
    utf8 = ReadUtf8Lines(file, format.language, *utf8Form);
    utf8Form->utf16 = reading.utf16;
  }
  if (utf8) {
    text = std::move(*utf8);
  } else if (format.code == kPlainCode) {
    if (owned)
      text = std::move(*owned);
    else
      text.assign(file);
  } else if (format.reverseLines && !converter.WholeFile(format.code)) {
    std::string lines(file);
    ReverseLines(lines);
    std::optional<std::string> converted = converter.ConvertText(format.code, lines, format.language);
    if (!converted) return std::nullopt;
    text = std::move(*converted);
  } else {
    std::optional<std::string> converted = converter.ImportDocument(format.code, file, format.language);
    if (!converted) return std::nullopt;
    text = std::move(*converted);
  }
  if (text.find('\0') != std::string::npos) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    found.heldNul = true;
  }
  if (format.paragraphMarks) {
    if (format.code == kPlainCode)
      AddParagraphBreaks(text);
    else
      MarkEveryLine(text);
  }
  if (format.rightToLeft) ReorderLatinRuns(text, glyph::LineOrder::Reading, converter.CodePageText(format.code));
  if (utf8) {
    KeepUtf8Lines(file, text, *utf8Form);
    found.utf8 = std::move(utf8Form);
  }
  if (facts) *facts = std::move(found);
  return text;
}

}  // namespace

std::optional<std::string> DecodeNotes(std::string_view file, const NotesFormat& format, NotesConverter& converter,
                                       NotesFileFacts* facts) {
  return Decode(file, nullptr, format, converter, facts);
}

std::optional<std::string> DecodeNotes(std::string&& file, const NotesFormat& format, NotesConverter& converter,
                                       NotesFileFacts* facts) {
  return Decode(file, &file, format, converter, facts);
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
                              std::string& text, NotesFileFacts* facts) {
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
  std::optional<std::string> decoded = DecodeNotes(std::move(file), format, converter, facts);
  if (!decoded) return NotesFileStatus::ConversionFailed;
  if (decoded->size() > kMaxNotesFile) return NotesFileStatus::TooLarge;
  text = std::move(*decoded);
  return NotesFileStatus::Ok;
}

bool NotesTypeLosesLetters(int fileType, std::string_view text, foundation::Language language,
                           NotesConverter& converter) {
  const int code = NotesConvCode(fileType, ConvWay::Export);
  if (!converter.CodePageText(code) && static_cast<std::uint16_t>(fileType) != kMlsFileType) return false;
  const std::optional<std::string> letters = converter.StorageToUtf8(text, language);
  if (!letters) return false;
  for (const char16_t c : platform::Utf8ToUtf16(*letters))
    if (c >= 0x80 && !platform::UnicodeToCp1256(c)) return true;
  return false;
}

bool NotesFileExists(const std::string& path) {
  const std::string native = platform::NativePath(path);
  std::error_code error;
  return !native.empty() && std::filesystem::is_regular_file(native, error);
}

}  // namespace edit
