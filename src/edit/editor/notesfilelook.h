#pragma once
// What a notes file seems to be before its type reads it: the files a
// writer gets from other programs are not always what the key chosen says.
// Plain UTF-8 and UTF-16 (what many desktop editors call "Unicode") are
// read as the text they are, whichever key was chosen, and written back so.
// UTF-8 with bytes that are not UTF-8, UTF-8's byte order mark over other
// bytes, damaged UTF-16 and files that are no text at all would be read as
// something else; the notepad says what the file seems to be and asks
// before a save replaces it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace edit {

// How much of a file its type read.
enum class FileLook {
  Whole,               // the file is what its type reads, or plain UTF-8 or UTF-16 read as such
  BadUtf16,            // UTF-16's byte order mark over what is not UTF-16
  BadUtf8,             // UTF-8 text with bytes that are not UTF-8: each stretch of them read as '?'
  MarkOverOtherBytes,  // UTF-8's byte order mark over bytes that are not UTF-8: the bytes after it read
  NotText,             // bytes no text holds (NULs, control bytes) in a share text never has
  // Read as the type's, though the bytes read as well as text of another
  // kind: what a save under the name would write is not what another
  // program may take the file for.
  CodePageText,  // Windows 1256 text of words, read as the program's own glyph bytes
  Utf8Text,      // UTF-8 text of a word or two, read as the type's glyph bytes, whose shape they have too
};

// Whether a save under the name of a file read with `look` asks first: a
// file whose bytes are not all what their reading took them for, which
// the save loses, or a file whose bytes read as text of another kind too,
// which the notes read one way of the two. A save over the latter writes
// the type's text: what was put in goes in as the type's bytes beside the
// file's text (a type read line by line keeps the bytes the writer left
// alone), so the type reads the file whole, while another program that
// takes it for its own text (UTF-8, Windows 1256) finds other characters
// there.
bool ReadInPart(FileLook look);

// The byte order of a UTF-16 file.
enum class Utf16Order { None, LittleEndian, BigEndian };

// What the kind of file a type reads decides.
enum class NotesFileKind {
  Glyphs,    // the plain type: the program's own glyph bytes
  CodePage,  // code page 1256 text
  Legacy,    // an older word processor's bytes
  Framed,    // a file in a form of its own (MLS, Zarnegar), NULs in its frame
};

// A file as its type reads it.
struct FileReading {
  FileLook look = FileLook::Whole;
  // Where the file is read as UTF-8: its text so (UTF-16 converted,
  // damaged UTF-8 with '?' for each stretch of bad bytes).
  bool asUtf8 = false;
  std::string utf8;
  Utf16Order utf16 = Utf16Order::None;
  // Bytes at the start that are no part of the text (a byte order mark over
  // code page bytes).
  std::size_t skip = 0;
  // The file is plain UTF-8 (well formed, and behind UTF-8's byte order
  // mark or holding what code page or glyph bytes do not make), which every
  // type reads as UTF-8.
  bool utf8Text = false;
};

// The notes an older word processor's file gives through its type's
// import; asked for only where its bytes could be text of another
// encoding.
using ImportedGlyphs = std::function<std::optional<std::string>(std::string_view file)>;

FileReading LookAtNotesFile(std::string_view file, NotesFileKind kind, const ImportedGlyphs& imported = {});

// UTF-8 as UTF-16 bytes in `order`, each character as it came (a byte order
// mark of the text included).
std::string Utf8AsUtf16(std::string_view utf8, Utf16Order order);

}  // namespace edit
