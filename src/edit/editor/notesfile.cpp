#include "edit/editor/notesfile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "edit/editor/byteclasses.h"
#include "edit/editor/notesfilelook.h"
#include "edit/editor/notestext.h"
#include "edit/editor/wordkafs.h"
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
    // The letter under marks, however many, as typing finds it.
    auto place = [&](int k) { return static_cast<std::ptrdiff_t>(j) - k; };
    auto glyph = [&](std::ptrdiff_t i) { return i >= 0 ? at(static_cast<std::size_t>(i)) : std::uint8_t{0}; };
    const StorageBefore back = KxFarsi::LookBack([&](int k) { return glyph(place(k)); });
    StorageTyping c;
    c.b1 = glyph(place(back.b1));
    c.b2 = back.b2 ? glyph(place(back.b2)) : 0;
    c.b3 = back.b3 ? glyph(place(back.b3)) : 0;
    c.t = kBlank;
    KxFarsi::ShapeStorage(c, StorageStep::EndWord);
    s[j - 1] = static_cast<char>(c.b1);
    if (back.b2) s[static_cast<std::size_t>(place(back.b2))] = static_cast<char>(c.b2);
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

// Whether the type's file holds every line reversed, converted as one text
// and then turned line by line. A file with a form of its own (MLS,
// Zarnegar) never is: its header and slots would no longer be a file of
// that format.
bool ReversedByLine(const NotesFormat& format, NotesConverter& converter) {
  return format.reverseLines && !converter.WholeFile(format.code);
}

// Text in file order through the type's export (before a visual-order
// file's lines are turned).
std::optional<std::string> Export(std::string_view copy, const NotesFormat& format, NotesConverter& converter) {
  return ReversedByLine(format, converter) ? converter.ConvertText(format.code, copy, format.language)
                                           : converter.ConvertDocument(format.code, copy, format.language);
}

// A changed line (with its CR LF unless it is the last) of a code page
// type's file as the file holds it; `original` the line it was changed
// from.
std::optional<std::string> ChangedLine(std::string_view piece, std::string_view original, const NotesFormat& format,
                                       NotesConverter& converter, WordKafs& kafs) {
  const NotesFileForm& form = *format.asRead;
  const std::string copy = InFileOrder(piece, format, converter);
  if (form.utf8) {
    // UTF-8 with the file's letters, digits and line end.
    const std::optional<std::string> utf8 = converter.StorageToUtf8(copy, form.utf8->letters);
    if (!utf8) return std::nullopt;
    std::string written = WithFormDigits(*utf8, *form.utf8, original);
    for (std::size_t at = 0; (at = written.find('\n', at)) != std::string::npos; at += form.utf8->lineEnd.size())
      written.replace(at, 1, form.utf8->lineEnd);
    return written;
  }
  std::optional<std::string> converted = Export(copy, format, converter);
  if (!converted) return std::nullopt;
  kafs.Keep(*converted, copy, original);
  if (ReversedByLine(format, converter)) ReverseLines(*converted);
  return converted;
}

// A code page type's file written in the form it was read in: the file as
// it was while the notes are as they were read; else each line the notes
// did not change as the file had it, and the changed ones converted.
std::optional<std::string> EncodeAsRead(std::string_view text, const NotesFormat& format, NotesConverter& converter) {
  const NotesFileForm& form = *format.asRead;
  std::string file(form.utf8 && form.utf8->byteOrderMark ? kByteOrderMark : "");
  if (text == form.text) return file + form.file;
  const std::vector<std::string_view> lines = NotesLines(text);
  const LinesAsRead read = MatchLines(form, lines);
  const std::string_view newLineEnd = form.utf8 ? std::string_view(form.utf8->lineEnd) : "\r\n";
  WordKafs kafs(form.file, format.reverseLines);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const bool last = n + 1 == lines.size();
    if (const std::optional<std::size_t> kept = read.kept[n]) {
      const FileLine& was = read.file[*kept];
      file += was.text;
      if (!last) file += was.end.empty() ? newLineEnd : was.end;
      continue;
    }
    const std::string piece = std::string(lines[n]) + (last ? "" : "\r\n");
    const std::optional<std::size_t> from = read.original[n];
    const std::optional<std::string> line =
        ChangedLine(piece, from ? read.file[*from].text : std::string_view(), format, converter, kafs);
    if (!line) return std::nullopt;
    file += *line;
  }
  return file;
}

}  // namespace

std::optional<std::string> EncodeNotes(std::string_view text, const NotesFormat& format, NotesConverter& converter) {
  if (format.asRead && converter.CodePageText(format.code)) {
    std::optional<std::string> file = EncodeAsRead(text, format, converter);
    // A UTF-16 file was read as the UTF-8 it gives, and goes back so.
    const Utf16Order utf16 = format.asRead->utf8 ? format.asRead->utf8->utf16 : Utf16Order::None;
    if (!file || utf16 == Utf16Order::None) return file;
    return Utf8AsUtf16(*file, utf16);
  }
  std::string copy = InFileOrder(text, format, converter);
  if (format.code == kPlainCode) return copy;
  std::optional<std::string> converted = Export(copy, format, converter);
  if (converted && ReversedByLine(format, converter)) ReverseLines(*converted);
  return converted;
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
  // A code page type's file is kept as it was read, for a save in its form.
  std::shared_ptr<NotesFileForm> form;
  if (converter.CodePageText(format.code)) form = std::make_shared<NotesFileForm>();
  // On this platform plain text is UTF-8: a code page format's file that
  // holds UTF-8 (the byte order mark, or Arabic letters the code page could
  // not give as valid UTF-8) is read as UTF-8.
  std::optional<std::string> utf8;
  if (form && (reading.asUtf8 || reading.utf8Text)) {
    form->utf8.emplace();
    utf8 = ReadUtf8Lines(file, format.language, *form->utf8);
    if (utf8)
      form->utf8->utf16 = reading.utf16;
    else
      form->utf8.reset();
  }
  if (utf8) {
    text = std::move(*utf8);
  } else if (format.code == kPlainCode) {
    if (owned)
      text = std::move(*owned);
    else
      text.assign(file);
  } else if (ReversedByLine(format, converter)) {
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
  if (form && facts) {
    // The file's bytes as the notes read them, for a caller that asks what
    // the file held; a UTF-8 file's after its byte order mark. The caller's
    // bytes, when it is done with them, stay without a copy.
    const std::size_t mark = form->utf8 && form->utf8->byteOrderMark ? kByteOrderMark.size() : 0;
    if (owned)
      form->file = std::move(*owned);
    else if (!withBlanks.empty())
      form->file = std::move(withBlanks);
    else
      form->file.assign(file);
    form->file.erase(0, mark);
    form->endsAtLf = form->utf8.has_value();
    form->text = text;
    found.form = std::move(form);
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
                               NotesConverter& converter, platform::WriteTarget target) {
  const std::optional<std::string> file = EncodeNotes(text, format, converter);
  if (!file) return NotesFileStatus::ConversionFailed;
  platform::AtomicFile out(path, target);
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

bool NotesFileExists(const std::string& path) {
  const std::string native = platform::NativePath(path);
  std::error_code error;
  return !native.empty() && std::filesystem::is_regular_file(native, error);
}

}  // namespace edit
