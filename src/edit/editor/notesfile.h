#pragma once
// A notes text and its file. Saving turns the text into file order (Latin
// runs into reading order, paragraph line ends into marks), converts it by
// the file type's export code (line by line reversed for visual-order
// files) and replaces the file atomically: a failure keeps the old file and
// says so. Loading is the exact inverse, so a text saved and loaded with
// the same type and flags comes back byte for byte.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edit/editor/notesconverter.h"
#include "edit/editor/notesfilelook.h"
#include "edit/editor/notesorigins.h"
#include "foundation/convertercodes.h"
#include "foundation/language.h"
#include "platform/atomicfile.h"
#include "platform/readwholefile.h"

namespace edit {

// The plain copy: the file holds the text's own bytes.
inline constexpr int kPlainCode = foundation::kCodePlainCopy;
// The largest notes file read (the text block's offsets are 32-bit).
inline constexpr std::size_t kMaxNotesFile = 256u * 1024u * 1024u;

// File types of notes documents: 4097 plain, 4098..4109 the converted
// formats of older word processors.
inline constexpr int kPlainFileType = 4097;
inline constexpr int kMlsFileType = 4108;
inline constexpr int kLastFileType = 4109;
enum class ConvWay { Export = 0, Import = 1 };
// The converter code of a file type, by its low 16 bits; any other type
// gives the plain copy.
int NotesConvCode(int fileType, ConvWay way);
// The export of the file type whose import is `importCode` (the plain copy's
// for any other).
int NotesExportOfImport(int importCode);

struct NotesFormat {
  NotesFormat() = default;
  NotesFormat(int converterCode, bool reversed, bool marks = false, bool fromRight = true,
              foundation::Language letters = foundation::Language::Persian)
      : code(converterCode), reverseLines(reversed), paragraphMarks(marks), rightToLeft(fromRight), language(letters) {}

  int code = kPlainCode;      // export code when saving, import code when loading
  bool reverseLines = false;  // a visual-order file: every line reversed (not for the plain copy)
  // Line ends are the paragraph mark before CR LF in the text: in a plain
  // file the mark alone, in other formats (which have no mark) the line end.
  bool paragraphMarks = false;
  bool rightToLeft = true;  // Latin runs are stored reversed in the text
  // Whose letters those of code page 1256 are that two languages share (one
  // yeh and one kaf for the Persian and the Arabic letters): the interface's.
  foundation::Language language = foundation::Language::Persian;
  // Where the notes' glyphs came from, of a file they were read from: a
  // save writes that file in the form it was read in (the file's own bytes
  // for every stretch still from it, a UTF-8 file as UTF-8); without it, or
  // without a file in it, the type's own form.
  const NotesOrigins* origins = nullptr;
  // The file is a copy the program keeps of its own notes (unsaved notes
  // kept against a crash), which no one else writes: it is read as its
  // type writes it, never looked at for what else its bytes could be, and
  // comes back byte for byte whatever they are.
  bool ownCopy = false;
  // How many bytes of a long line are read before a place to cut it into
  // parts is looked for (edit::NotesSource); tests make them short.
  std::size_t partBytes = kPartBytes;
};

// What became of a read or a write, for a message that says it. Denied: the
// user may not read the file, or write it or its folder. NotAFile: a folder,
// a pipe or a device under the name, never read or replaced. NoRoom: the
// disk or the quota is full (the file keeps what it held). Unreadable and
// WriteFailed: any other failure of the disk.
// WouldDrop: a save refused to drop characters of the file it cannot keep
// (edit::Unkept::Refused), and wrote nothing. Damaged: a copy the notes kept
// of themselves that does not hold together, names stretches its file does
// not have, or was written by a newer version (edit/editor/keptcopy.h).
enum class NotesFileStatus {
  Ok,
  Missing,
  Unreadable,
  TooLarge,
  ConversionFailed,
  WriteFailed,
  Denied,
  NotAFile,
  NoRoom,
  WouldDrop,
  Damaged
};

// Whether a save in the form a file was read in may drop characters of the
// file, or put in, that it cannot keep (EncodeNotes' `dropped`): a save the
// writer agreed to, or one that first asks.
enum class Unkept { Dropped, Refused };

// Whether `c`, among the characters a save could not keep, is written as
// another digit rather than left out: a Persian or Arabic-Indic digit,
// which only a code page file cannot hold, and which it holds as the ASCII
// digit of the same value. What such a save writes, the question before
// it says.
bool WrittenAsAsciiDigit(char32_t c);

// A save in the form a file was read in (NotesFormat::origins): whether it
// may drop what it cannot keep, and what it tells.
struct SaveInForm {
  Unkept unkept = Unkept::Dropped;
  // The characters it could not keep (or would not, refused), each once.
  std::u32string* dropped = nullptr;
  // The digest (NotesDigest) of the bytes written.
  std::uint64_t* writtenDigest = nullptr;
};

// What reading a file found besides its text.
struct NotesFileFacts {
  // The text the notes were read from, where a save in the file's type can
  // give back what the notes did not change as the file had it: a code page
  // or an older word processor's file read line by line, or a file of any
  // type read as UTF-8 (edit::NotesOrigins of it).
  std::shared_ptr<NotesSource> source;
  // The file held NUL bytes, which end a text: each is a blank in the notes.
  bool heldNul = false;
  // What the file seemed to be when its type could not read it whole.
  FileLook look = FileLook::Whole;
  // The characters of the file the notes cannot give back, each once in the
  // order met (in a UTF-8 file those read as '?' and those left out, as a
  // paste names them; in a code page file the code page's that its import
  // leaves out). A save in the file's form keeps them where the writer does
  // not change them.
  std::u32string unheld;
};

// Text in memory -> the bytes of its file, and back; nullopt when the
// conversion fails.
// Ends the words of storage text (right-to-left) whose last letter stands
// joined before a Latin run or a number, as a blank would end them: the
// conversions join a joining letter to whatever follows, with a kashida, and
// a Persian word and a Latin one are never joined. Files and the clipboard
// alike.
void EndWordsBeforeLeftToRightRuns(std::string& s);

// In the form a file was read in (`format.origins`), `dropped` gets the
// characters the save cannot keep (edit::WriteInForm), each once.
std::optional<std::string> EncodeNotes(std::string_view text, const NotesFormat& format, NotesConverter& converter,
                                       std::u32string* dropped = nullptr);
std::optional<std::string> DecodeNotes(std::string_view file, const NotesFormat& format, NotesConverter& converter,
                                       NotesFileFacts* facts = nullptr);
// The same from a file's bytes the caller is done with: a plain file's
// become the text without a copy (a long note's copy is megabytes of fresh
// memory, dear where a first touch of a page is). `digest`: the bytes'
// NotesDigest where the caller has it already.
std::optional<std::string> DecodeNotes(std::string&& file, const NotesFormat& format, NotesConverter& converter,
                                       NotesFileFacts* facts = nullptr,
                                       std::optional<std::uint64_t> digest = std::nullopt);

// `path` is a program-style name. Writing replaces the file only when the
// whole new content is there; a link under the name is taken as `target`
// says (the user's notes follow it, a copy the program keeps refuses it).
NotesFileStatus WriteNotesFile(const std::string& path, std::string_view text, const NotesFormat& format,
                               NotesConverter& converter, const SaveInForm& inForm = {},
                               platform::WriteTarget target = platform::WriteTarget::FollowLinks);
NotesFileStatus ReadNotesFile(const std::string& path, const NotesFormat& format, NotesConverter& converter,
                              std::string& text, NotesFileFacts* facts = nullptr);
// What a read of a file that came to `read` says of it.
NotesFileStatus NotesStatusOf(platform::ReadStatus read);
// What a write that failed with `failure` says of the file.
NotesFileStatus NotesStatusOf(platform::WriteFailure failure);
// Whether `path` names an existing file, by its exact name (no patterns).
bool NotesFileExists(const std::string& path);

}  // namespace edit
