#include "edit/editor/notesfile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "edit/editor/byteclasses.h"
#include "edit/editor/keptline.h"
#include "edit/editor/notesfilelook.h"
#include "edit/editor/notestext.h"
#include "edit/editor/utf8notes.h"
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

// Whether the text a file holds is code page 1256's, or reads as it does: a
// UTF-8 file, whatever its type, reads as the code page types' imports give
// code page text (every bracket turned).
bool CodePageLike(int code, NotesConverter& converter, bool utf8) { return utf8 || converter.CodePageText(code); }

// The text in the order and with the line ends of its file, before the
// conversion; `utf8` for a file read as UTF-8.
std::string InFileOrder(std::string_view text, const NotesFormat& format, NotesConverter& converter,
                        bool utf8 = false) {
  std::string copy(text);
  if (format.rightToLeft)
    ReorderLatinRuns(copy, glyph::LineOrder::RightToLeft, CodePageLike(format.code, converter, utf8));
  if (format.code == kPlainCode && !utf8) {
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

// A file's bytes through its type's import, in reading order: a visual-order
// file's lines turned first and converted as one text.
std::optional<std::string> Import(std::string_view file, int code, bool reversed, foundation::Language language,
                                  NotesConverter& converter) {
  if (!reversed) return converter.ImportDocument(code, file, language);
  std::string lines(file);
  ReverseLines(lines);
  return converter.ConvertText(code, lines, language);
}

// An imported text as the notes hold it: a NUL, which would end it, as a
// blank; a right-to-left note's Latin runs turned. True when a NUL was met.
bool IntoStorageOrder(std::string& text, bool rightToLeft, bool codePage) {
  const bool nul = text.find('\0') != std::string::npos;
  if (nul) std::replace(text.begin(), text.end(), '\0', ' ');
  if (rightToLeft) ReorderLatinRuns(text, glyph::LineOrder::Reading, codePage);
  return nul;
}

// Bytes of a file the form was read from (a line, or all of it) read again
// as that reading read them.
std::optional<std::string> ReadAgain(std::string_view bytes, const NotesFileForm& form, NotesConverter& converter) {
  std::optional<std::string> text;
  if (form.utf8) {
    text.emplace();
    const std::vector<FileLine> lines = FileLines(bytes, true);
    for (const FileLine& line : lines) {
      const std::optional<std::string> glyphs = Utf8AsImported(line.text);
      if (!glyphs) return std::nullopt;
      *text += *glyphs;
      if (!line.end.empty()) *text += "\r\n";
    }
  } else {
    text = Import(bytes, form.importCode, form.reversed, form.language, converter);
    if (!text) return std::nullopt;
  }
  IntoStorageOrder(*text, form.rightToLeft, CodePageLike(form.importCode, converter, form.utf8.has_value()));
  return text;
}

// The units a file's text is kept in: characters of UTF-8 (a byte that is
// no part of one as a unit past Unicode, so that it comes back), else bytes.
constexpr char32_t kLoneByte = 0x110000;

std::u32string Units(std::string_view text, bool utf8) {
  if (utf8) return platform::Utf8ToUtf32(text, [](std::uint8_t b) -> char32_t { return kLoneByte + b; });
  std::u32string units;
  units.reserve(text.size());
  for (const char b : text) units += static_cast<std::uint8_t>(b);
  return units;
}

std::string Bytes(std::u32string_view units, bool utf8) {
  std::string bytes;
  bytes.reserve(units.size());
  for (const char32_t u : units) {
    if (utf8 && u < kLoneByte)
      platform::AppendUtf8(bytes, u);
    else
      bytes += static_cast<char>(static_cast<std::uint8_t>(u));
  }
  return bytes;
}

// A character a file may hold that the notes cannot give back: one without
// a glyph (read as '?') or one they leave out (a direction mark, the
// joiner).
bool Unheld(char32_t c) {
  if (c >= kLoneByte) return false;
  std::string one;
  platform::AppendUtf8(one, c);
  std::u32string unheld;
  glyph::Utf8ToGlyphsReplacing(one, glyph::BaseDirection::RightToLeft, &unheld);
  return !unheld.empty();
}

// The characters of code page bytes the notes cannot give back, each once
// (its imports leave them out).
std::u32string UnheldOfCodePage(std::string_view bytes) {
  std::array<bool, 256> seen{};
  std::u32string unheld;
  for (const char b : bytes) {
    const auto byte = static_cast<std::uint8_t>(b);
    if (byte < 0x80 || seen[byte]) continue;
    seen[byte] = true;
    const char32_t c = platform::Cp1256ToUnicode(byte);
    if (Unheld(c)) unheld += c;
  }
  return unheld;
}

// A line of notes (with its CR LF unless it is the last) through the
// file's form, given the file's line it stands for.
using LineConverter = std::function<std::optional<std::string>(std::string_view piece, std::string_view original)>;

// The lines of a notes text through the file's form, each converted whole
// as a line with nothing of the file to go by.
std::optional<std::string> ConvertedLines(std::string_view text, const LineConverter& convert) {
  const std::vector<std::string_view> lines = NotesLines(text);
  std::string file;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::optional<std::string> line =
        convert(std::string(lines[n]) + (n + 1 == lines.size() ? "" : "\r\n"), std::string_view());
    if (!line) return std::nullopt;
    file += *line;
  }
  return file;
}

// Whether `now` holds every byte of `file` as it stands, but for one
// stretch that one of them holds and the other not (a word typed, or
// deleted, where the file is what the notes write): `now` keeps all there
// is to keep of the file, as it is.
bool OneStretchApart(std::string_view file, std::string_view now) {
  const std::size_t shorter = std::min(file.size(), now.size());
  std::size_t same = 0;
  while (same < shorter && file[same] == now[same]) ++same;
  std::size_t back = 0;
  while (back < shorter - same && file[file.size() - 1 - back] == now[now.size() - 1 - back]) ++back;
  return same + back == shorter;
}

// A changed line (with its CR LF unless it is the last) of a file kept in
// the form it was read in, as the file holds it; `original` the line it
// was changed from.
std::optional<std::string> ChangedLine(std::string_view piece, std::string_view original, const NotesFormat& format,
                                       NotesConverter& converter, WordKafs& kafs) {
  const NotesFileForm& form = *format.asRead;
  const std::string copy = InFileOrder(piece, format, converter, form.utf8.has_value());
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
  if (converter.CodePageText(format.code)) kafs.Keep(*converted, copy, original);
  if (ReversedByLine(format, converter)) ReverseLines(*converted);
  return converted;
}

// `now`, what the form writes for a changed line or text, with each
// stretch the writer did not touch as `file` holds it: `then` is what the
// form writes for what the file gave. `dropped` gets what of the file
// neither stays nor went with what the writer took away, of the characters
// the notes could not give back.
std::string KeptIn(std::string_view file, std::string_view then, std::string_view now, bool utf8, bool codePage,
                   std::u32string* dropped) {
  const KeptLine kept = KeepUntouched(Units(file, utf8), Units(then, utf8), Units(now, utf8));
  if (dropped && (utf8 || codePage)) {
    for (const char32_t u : kept.dropped) {
      const char32_t c = utf8 ? u : platform::Cp1256ToUnicode(static_cast<std::uint8_t>(u));
      if (Unheld(c)) AddOnce(*dropped, std::u32string_view(&c, 1));
    }
  }
  return Bytes(kept.units, utf8);
}

// A file written in the form it was read in: the file as it was while the
// notes are as they were read; else each line the notes did not change as
// the file had it, and in a changed one each stretch the writer did not
// touch; what the writer typed, pasted or replaced converted.
std::optional<std::string> EncodeAsRead(std::string_view text, const NotesFormat& format, NotesConverter& converter,
                                        std::u32string* dropped) {
  const NotesFileForm& form = *format.asRead;
  const bool utf8 = form.utf8.has_value(), codePage = converter.CodePageText(format.code);
  std::string file(utf8 && form.utf8->byteOrderMark ? kByteOrderMark : "");
  if (form.AsRead(text)) return file + form.file;
  WordKafs kafs(form.file, format.reverseLines);
  const LineConverter convert = [&](std::string_view piece, std::string_view original) {
    return ChangedLine(piece, original, format, converter, kafs);
  };
  const std::vector<std::string_view> lines = NotesLines(text);
  const LinesAsRead read = MatchLines(form, lines);
  if (!read.matched) {
    // The file's lines are not the notes' one for one (a lone CR the import
    // ended): the whole text is one changed line.
    const std::optional<std::string> now = ConvertedLines(text, convert);
    if (!now) return std::nullopt;
    if (OneStretchApart(form.file, *now)) return file + *now;
    const std::optional<std::string> asRead = ReadAgain(form.file, form, converter);
    const std::optional<std::string> then = asRead ? ConvertedLines(*asRead, convert) : std::nullopt;
    return file + (then ? KeptIn(form.file, *then, *now, utf8, codePage, dropped) : *now);
  }
  const std::string_view newLineEnd = utf8 ? std::string_view(form.utf8->lineEnd) : "\r\n";
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const bool last = n + 1 == lines.size();
    if (const std::optional<std::size_t> kept = read.kept[n]) {
      const FileLine& was = read.file[*kept];
      file += was.text;
      if (!last) file += was.end.empty() ? newLineEnd : was.end;
      continue;
    }
    const std::string_view end = last ? std::string_view() : "\r\n";
    const std::optional<std::size_t> from = read.original[n];
    const std::string_view original = from ? read.file[*from].text : std::string_view();
    const std::optional<std::string> line = convert(std::string(lines[n]).append(end), original);
    if (!line) return std::nullopt;
    const std::string_view written = last ? std::string_view() : newLineEnd;
    if (!from || !line->ends_with(written)) {
      file += *line;
      continue;
    }
    const std::string_view now = std::string_view(*line).substr(0, line->size() - written.size());
    const std::string_view was = read.file[*from].end;
    if (OneStretchApart(original, now)) {
      file += now;
    } else {
      // The line it was changed from, as the form writes what the file
      // gave, stands between the file's line and the line now.
      const std::optional<std::string> asRead = ReadAgain(original, form, converter);
      const std::optional<std::string> then = asRead ? convert(*asRead + std::string(end), original) : std::nullopt;
      if (!then || !then->ends_with(written)) {
        file += *line;
        continue;
      }
      file += KeptIn(original, std::string_view(*then).substr(0, then->size() - written.size()), now, utf8, codePage,
                     dropped);
    }
    if (!last) file += was.empty() ? written : was;
  }
  return file;
}

// A UTF-16 file was read as the UTF-8 it gives, and goes back so.
Utf16Order Utf16Of(const NotesFileForm& form) { return form.utf8 ? form.utf8->utf16 : Utf16Order::None; }

// The form of the file a save in the form it was read in wrote (`file` the
// bytes before UTF-16 took them), for the next save: the notes it holds are
// `text`.
std::shared_ptr<const NotesFileForm> FormWritten(const NotesFileForm& read, std::string file, std::string_view text) {
  auto form = std::make_shared<NotesFileForm>(read);
  if (read.utf8 && read.utf8->byteOrderMark) file.erase(0, kByteOrderMark.size());
  form->file = std::move(file);
  form->Remember(text);
  return form;
}

// The notes as their file's bytes: `file`, and in a form read from UTF-16
// `utf16`, the bytes written, where `file` keeps those before UTF-16 took
// them (the form of the file written).
struct Encoded {
  std::optional<std::string> file;
  std::optional<std::string> utf16;
};

Encoded EncodeInForm(std::string_view text, const NotesFormat& format, NotesConverter& converter,
                     std::u32string* dropped) {
  Encoded encoded;
  if (format.asRead) {
    encoded.file = EncodeAsRead(text, format, converter, dropped);
    const Utf16Order utf16 = Utf16Of(*format.asRead);
    if (encoded.file && utf16 != Utf16Order::None) encoded.utf16 = Utf8AsUtf16(*encoded.file, utf16);
    return encoded;
  }
  std::string copy = InFileOrder(text, format, converter);
  if (format.code == kPlainCode) {
    encoded.file = std::move(copy);
    return encoded;
  }
  encoded.file = Export(copy, format, converter);
  if (encoded.file && ReversedByLine(format, converter)) ReverseLines(*encoded.file);
  return encoded;
}

}  // namespace

std::optional<std::string> EncodeNotes(std::string_view text, const NotesFormat& format, NotesConverter& converter,
                                       std::u32string* dropped) {
  Encoded encoded = EncodeInForm(text, format, converter, dropped);
  return encoded.utf16 ? std::move(encoded.utf16) : std::move(encoded.file);
}

namespace {

// What the look at a file goes by: the kind of bytes its type reads. A
// file of a type with a form of its own that does not begin in that form
// is looked at as any other file of bytes.
NotesFileKind KindOf(std::string_view file, const NotesFormat& format, NotesConverter& converter) {
  if (format.code == kPlainCode) return NotesFileKind::Glyphs;
  if (converter.CodePageText(format.code)) return NotesFileKind::CodePage;
  if (!converter.WholeFile(format.code)) return NotesFileKind::Legacy;
  return converter.BeginsInFileForm(format.code, file) ? NotesFileKind::Framed : NotesFileKind::Legacy;
}

// `file`'s bytes are `owned`'s when the caller is done with them.
std::optional<std::string> Decode(std::string_view file, std::string* owned, const NotesFormat& format,
                                  NotesConverter& converter, NotesFileFacts* facts) {
  NotesFileFacts found;
  // What the file seems to be, before its type reads it: every type reads
  // UTF-16, plain UTF-8 and damaged UTF-8 as the UTF-8 they give. A copy
  // the program keeps of its own is what its type wrote.
  const NotesFileKind kind = KindOf(file, format, converter);
  FileReading reading;
  // The notes an older word processor's file gave the look, which the read
  // below takes rather than importing the same bytes again.
  std::optional<std::string> imported;
  if (!format.ownCopy)
    reading = LookAtNotesFile(file, kind, [&](std::string_view bytes) {
      imported = Import(bytes, format.code, ReversedByLine(format, converter), format.language, converter);
      return imported;
    });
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
  if (kind != NotesFileKind::Framed && file.find('\0') != std::string_view::npos) {
    std::string& blanked = owned ? *owned : withBlanks;
    if (!owned) withBlanks.assign(file);
    std::replace(blanked.begin(), blanked.end(), '\0', ' ');
    file = blanked;
    found.heldNul = true;
  }
  std::string text;
  // A file read as UTF-8, and any code page or older word processor's file
  // read line by line, is kept as it was read, for a save in its form. A
  // plain file is its text, and a file with a form of its own is read whole.
  const bool asUtf8 = reading.asUtf8 || reading.utf8Text;
  const bool byLine =
      kind == NotesFileKind::CodePage || (kind == NotesFileKind::Legacy && !converter.WholeFile(format.code));
  std::shared_ptr<NotesFileForm> form;
  if (asUtf8 || byLine) form = std::make_shared<NotesFileForm>();
  std::optional<std::string> utf8;
  if (form && asUtf8) {
    form->utf8.emplace();
    utf8 = ReadUtf8Lines(file, format.language, *form->utf8, &found.unheld);
    if (utf8)
      form->utf8->utf16 = reading.utf16;
    else
      form->utf8.reset();
  }
  if (!utf8 && !byLine) form.reset();
  const bool reversed = !utf8 && ReversedByLine(format, converter);
  if (utf8) {
    text = std::move(*utf8);
  } else if (format.code == kPlainCode) {
    if (owned)
      text = std::move(*owned);
    else
      text.assign(file);
  } else {
    // What the look imported is this file's text only where the read goes
    // by the file's own bytes: not its UTF-8 reading, nothing skipped, no
    // NUL turned blank since.
    const bool lookedAtThis = imported && !reading.asUtf8 && reading.skip == 0 && !found.heldNul;
    std::optional<std::string> converted =
        lookedAtThis ? std::move(imported) : Import(file, format.code, reversed, format.language, converter);
    if (!converted) return std::nullopt;
    text = std::move(*converted);
  }
  if (format.paragraphMarks) {
    if (format.code == kPlainCode && !form)
      AddParagraphBreaks(text);
    else
      MarkEveryLine(text);
  }
  if (IntoStorageOrder(text, format.rightToLeft, CodePageLike(format.code, converter, form && form->utf8)))
    found.heldNul = true;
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
    form->importCode = format.code;
    form->reversed = reversed;
    form->rightToLeft = format.rightToLeft;
    form->language = format.language;
    form->Remember(text);
    if (kind == NotesFileKind::CodePage && !form->utf8) found.unheld = UnheldOfCodePage(form->file);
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
                               NotesConverter& converter, const SaveInForm& inForm, platform::WriteTarget target) {
  std::u32string unkeptHere;
  std::u32string& lost = inForm.dropped ? *inForm.dropped : unkeptHere;
  lost.clear();
  Encoded encoded = EncodeInForm(text, format, converter, &lost);
  if (!encoded.file) return NotesFileStatus::ConversionFailed;
  if (inForm.unkept == Unkept::Refused && !lost.empty()) return NotesFileStatus::WouldDrop;
  platform::AtomicFile out(path, target);
  const std::string& bytes = encoded.utf16 ? *encoded.utf16 : *encoded.file;
  if (out.Write(bytes) && out.Commit()) {
    if (inForm.writtenDigest) *inForm.writtenDigest = NotesDigest(bytes);
    if (format.asRead && inForm.written) *inForm.written = FormWritten(*format.asRead, std::move(*encoded.file), text);
    return NotesFileStatus::Ok;
  }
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
