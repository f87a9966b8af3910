#include "edit/editor/notesfile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "edit/editor/byteclasses.h"
#include "edit/editor/glyphletters.h"
#include "edit/editor/notesfilelook.h"
#include "edit/editor/notesinform.h"
#include "edit/editor/notestext.h"
#include "edit/editor/utf8notes.h"
#include "foundation/glyphtext.h"
#include "foundation/kxfarsi.h"
#include "foundation/latinorder.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/filename.h"
#include "platform/readwholefile.h"

namespace edit {

namespace {

struct Codes {
  int type, import, exportCode;
};
constexpr Codes kTypeCodes[] = {
    {4097, 56, 56}, {4098, 32, 45}, {4099, 82, 53}, {4100, 1, 38},  {4101, 70, 51}, {4102, 25, 43},
    {4103, 19, 42}, {4104, 8, 40},  {4105, 90, 55}, {4108, 28, 44}, {4109, 83, 54},
};

}  // namespace

int NotesConvCode(int fileType, ConvWay way) {
  const int type = static_cast<std::uint16_t>(fileType);
  for (const Codes& c : kTypeCodes)
    if (c.type == type) return way == ConvWay::Import ? c.import : c.exportCode;
  return kPlainCode;
}

int NotesExportOfImport(int importCode) {
  for (const Codes& c : kTypeCodes)
    if (c.import == importCode) return c.exportCode;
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
    if (!HasGlyph(c)) unheld += c;
  }
  return unheld;
}

// The notes as their file's bytes: `file`, and of a file read from UTF-16
// `utf16`, the bytes written (the file's, UTF-8 as it was read).
struct Encoded {
  std::optional<std::string> file;
  std::optional<std::string> utf16;
};

Encoded EncodeInForm(std::string_view text, const NotesFormat& format, NotesConverter& converter,
                     std::u32string* dropped) {
  Encoded encoded;
  if (format.origins && format.origins->File()) {
    // Origins out of step with the text would write another text's bytes.
    if (format.origins->Length() != text.size()) return encoded;
    const NotesSource& source = *format.origins->File();
    const InFormWriting how{format.code, ReversedByLine(format, converter), format.rightToLeft};
    encoded.file = WriteInForm(text, *format.origins, how, converter, dropped);
    const Utf16Order utf16 = source.Utf8() ? source.Utf8()->utf16 : Utf16Order::None;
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

// `file`'s bytes are `owned`'s when the caller is done with them; `digest`
// is theirs where the caller has it.
std::optional<std::string> Decode(std::string_view file, std::string* owned, const NotesFormat& format,
                                  NotesConverter& converter, NotesFileFacts* facts,
                                  std::optional<std::uint64_t> digest) {
  NotesFileFacts found;
  // The file as a kept copy of the notes names it, before the reading
  // changes its bytes.
  const NotesSource::FileRead readFrom{digest  ? *digest
                                       : facts ? NotesDigest(file)
                                               : 0,
                                       file.size(), format.code, format.reverseLines};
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
  // A file read as UTF-8, and any code page or older word processor's file
  // read line by line, is kept as it was read (edit::NotesSource), for a
  // save in its form. A plain file is its text, and a file with a form of
  // its own is read whole.
  const bool asUtf8 = reading.asUtf8 || reading.utf8Text;
  const bool byLine =
      kind == NotesFileKind::CodePage || (kind == NotesFileKind::Legacy && !converter.WholeFile(format.code));
  // The file's bytes as read, without a copy where the caller is done with
  // them.
  auto bytes = [&] {
    if (owned) return std::move(*owned);
    if (!withBlanks.empty()) return std::move(withBlanks);
    return std::string(file);
  };
  std::string text;
  std::shared_ptr<NotesSource> source;
  if (asUtf8 || byLine) {
    NotesSource::Reading how;
    how.rightToLeft = format.rightToLeft;
    how.paragraphMarks = format.paragraphMarks;
    how.language = format.language;
    how.partBytes = format.partBytes;
    std::optional<NotesSource::Read> read;
    if (asUtf8) {
      read = NotesSource::ReadUtf8(bytes(), how, format.language, &found.unheld);
      if (read) read->source->Utf8()->utf16 = reading.utf16;
    } else {
      how.kind = NotesSource::Kind::Converted;
      how.importCode = format.code;
      how.reversed = ReversedByLine(format, converter);
      how.codePageLike = converter.CodePageText(format.code);
      read = NotesSource::ReadConverted(bytes(), how, converter);
      if (read && kind == NotesFileKind::CodePage) found.unheld = UnheldOfCodePage(read->source->Bytes());
    }
    if (!read) return std::nullopt;
    text = std::move(read->glyphs);
    source = std::move(read->source);
    source->SetReadFrom(readFrom);
  } else if (format.code == kPlainCode) {
    text = bytes();
    if (format.paragraphMarks) AddParagraphBreaks(text);
  } else {
    // What the look imported is this file's text only where the read goes
    // by the file's own bytes: not its UTF-8 reading, nothing skipped, no
    // NUL turned blank since.
    const bool lookedAtThis = imported && !reading.asUtf8 && reading.skip == 0 && !found.heldNul;
    std::optional<std::string> converted =
        lookedAtThis ? std::move(imported)
                     : Import(file, format.code, ReversedByLine(format, converter), format.language, converter);
    if (!converted) return std::nullopt;
    text = std::move(*converted);
    if (format.paragraphMarks) MarkEveryLine(text);
  }
  if (!source && IntoStorageOrder(text, format.rightToLeft, CodePageLike(format.code, converter, false)))
    found.heldNul = true;
  found.source = std::move(source);
  if (facts) *facts = std::move(found);
  return text;
}

}  // namespace

std::optional<std::string> DecodeNotes(std::string_view file, const NotesFormat& format, NotesConverter& converter,
                                       NotesFileFacts* facts) {
  return Decode(file, nullptr, format, converter, facts, std::nullopt);
}

std::optional<std::string> DecodeNotes(std::string&& file, const NotesFormat& format, NotesConverter& converter,
                                       NotesFileFacts* facts, std::optional<std::uint64_t> digest) {
  return Decode(file, &file, format, converter, facts, digest);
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
    return NotesFileStatus::Ok;
  }
  return NotesStatusOf(out.Failure());
}

bool WrittenAsAsciiDigit(char32_t c) { return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9); }

NotesFileStatus NotesStatusOf(platform::WriteFailure failure) {
  switch (failure) {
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

NotesFileStatus NotesStatusOf(platform::ReadStatus read) {
  switch (read) {
    case platform::ReadStatus::Ok:
      return NotesFileStatus::Ok;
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
  return NotesFileStatus::Unreadable;
}

NotesFileStatus ReadNotesFile(const std::string& path, const NotesFormat& format, NotesConverter& converter,
                              std::string& text, NotesFileFacts* facts) {
  std::string file;
  if (const NotesFileStatus read = NotesStatusOf(platform::ReadWholeFile(path, kMaxNotesFile, file));
      read != NotesFileStatus::Ok)
    return read;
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
