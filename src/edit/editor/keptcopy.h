#pragma once
// The copy the notes keep of themselves against a kill (shell::NotesDoc::
// KeepUnsaved): their glyphs, and where each stretch of them came from
// (edit::NotesOrigins), so that notes taken back after a kill are the notes
// the writer had, and a save of them writes what it would have written
// before the kill.
//
// A copy holds a head, the glyphs as the notes hold them in memory, and the
// origins' record: each source the notes take stretches from (the file
// they were read from by its size and digest, with the format it was read
// in; a paste, or a file the notes have saved over since, by its bytes),
// then each stretch in the notes' order (a source's glyphs by where they
// begin in it and how many; what was put in as its characters; glyphs with
// nothing to go by), then the characters a save may drop without a word and
// those the notes no longer know. The layout is in docs/editor.md.
// A copy an older run kept is the notes' plain copy (edit::NotesFormat::
// ownCopy): glyphs alone, which never begin with a NUL byte, as a copy of
// this form does.
//
// A copy is outside input: anyone may have written or cut it. The reader
// takes no length or offset on trust: a copy whose head, digests or record
// do not hold together is damaged, one whose stretches lie outside the
// glyphs their file actually gives now lies, and neither is taken back;
// one whose stretches name glyphs of the file other than those the copy
// shows is not the notes the file gave, and comes back as from a file
// changed since.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/editor/notesconverter.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesorigins.h"

namespace edit {

// The version of the copies written now (a copy of glyphs alone, an older
// run's, is version 1).
inline constexpr std::uint16_t kKeptCopyVersion = 2;

// The origins' record, as read: checked for what it says of itself, not yet
// against the file it names.
struct KeptOrigins {
  struct Source {
    bool named = false;   // the file, read again by the take-back; else its bytes are here
    bool isFile = false;  // the notes' file (else a paste)
    NotesSource::Reading reading;
    foundation::Language interface = foundation::Language::Persian;  // the UTF-8 reading's
    bool byteOrderMark = false;
    Utf16Order utf16 = Utf16Order::None;
    int code = 0;  // the import of the file's type
    bool reverseLines = false;
    std::uint64_t glyphs = 0;  // how many glyphs it gave
    // The file's bytes as read (NotesSource::FileRead).
    std::uint64_t fileSize = 0, fileDigest = 0;
    std::string bytes;  // not named: the source's bytes
  };
  enum class Kind : std::uint8_t { Source = 0, PutIn = 1, Glyphs = 2 };
  struct Piece {
    Kind kind = Kind::Glyphs;
    std::uint32_t source = 0;  // Source
    std::uint64_t at = 0;      // Source: its first glyph there
    std::uint64_t length = 0;  // glyphs
    // PutIn: its glyphs' counts from `counts[countsFrom]`, their characters
    // from `characters[charactersFrom]`.
    std::size_t countsFrom = 0, charactersFrom = 0, characterCount = 0;
  };
  std::vector<Source> sources;
  std::vector<Piece> pieces;
  std::vector<std::uint8_t> counts;
  std::u32string characters;
  std::u32string agreed, forgotten;
};

// The record of `origins` (notes of `origins.Length()` glyphs).
// `fileOnDisk`: the digest of the file the notes are saved in as they know
// it now (the digest in their stamp, edit::DigestKnown): the file they were
// read from goes by its name where it is that file, else by its bytes (the
// notes saved over it since). Without `withBytes` a source that would go by
// its bytes is left out, its stretches glyphs with nothing to go by.
std::string KeptOriginsRecord(const NotesOrigins& origins, std::optional<std::uint64_t> fileOnDisk,
                              bool withBytes = true);
// The record read back, for notes of `glyphs` glyphs; nothing when it does
// not hold together.
std::optional<KeptOrigins> ReadKeptOriginsRecord(std::string_view record, std::size_t glyphs);

// How the origins of notes taken back came back.
enum class KeptOriginsFate {
  AsKept,       // every source as it was: the notes the writer had
  FileChanged,  // the file named holds other bytes, or reads otherwise now
  FileGone,     // no file to read: its stretches go by their glyphs
  Lies,         // a stretch lies outside the glyphs its source gives
  // A stretch shows other glyphs than its source gives there (a copy
  // another hand wrote, its digests made right): it goes by the glyphs it
  // shows, and the file it names is not taken as the one the notes knew.
  GlyphsDiffer,
  GlyphsAlone,  // an older run's copy: its file's stretches found in the file as it is
};
struct RebuiltOrigins {
  KeptOriginsFate fate = KeptOriginsFate::AsKept;
  NotesOrigins origins;
  // What the file read again seemed to be (edit::FileLook).
  FileLook look = FileLook::Whole;
};
// The origins of notes `text` as a record kept them, built again. The file
// named is given as its bytes now (`file`; none when it is gone or cannot
// be read): where they are the bytes the record names, read in the format
// it names, the notes are those the writer had. Where they are not, the
// stretches of the file go as OriginsOfTakenBack finds them in the file as
// it is, and the notes forget the characters a save would change
// (NotesOrigins::Forget); what was put in and pasted is kept all the same.
// A stretch of a source is taken back only where the notes show, there,
// the glyphs the source gives (one comparison a stretch); else it goes by
// its glyphs, and the fate says so (GlyphsDiffer, unless the file was
// already not the one named).
// Reads the file's bytes once, in time linear in them and the notes;
// `fileDigest` is their NotesDigest where the caller has it.
RebuiltOrigins RebuildKeptOrigins(const KeptOrigins& kept, std::string_view text, std::optional<std::string> file,
                                  NotesConverter& converter, std::optional<std::uint64_t> fileDigest = std::nullopt);

// A copy as it is written: its head, the glyphs, the origins' record.
struct KeptCopyParts {
  std::string head;
  std::string_view text;
  std::string record;
  std::uint64_t textDigest = 0;  // NotesDigest of the glyphs
  std::uint64_t digest = 0;      // what tells one copy from another
};
// The copy of notes `text` with `origins` (glyphs alone without them, or
// when they are out of step with the text), `fileOnDisk` as in
// KeptOriginsRecord. Where the copy would be larger than a take-back reads
// (kMaxNotesFile), the sources kept by their bytes are left out, then the
// record.
KeptCopyParts KeptCopyOf(std::string_view text, const NotesOrigins* origins, std::optional<std::uint64_t> fileOnDisk);
std::string KeptCopyBytes(const KeptCopyParts& copy);
// Writes the copy to `path` for the user alone, replacing the file whole; a
// link under the name is not written through.
NotesFileStatus WriteKeptCopy(const std::string& path, const KeptCopyParts& copy);

// What a kept copy's bytes hold.
struct KeptCopy {
  // Ok; Damaged for a copy that does not hold together, or of a version
  // newer than this program's.
  NotesFileStatus status = NotesFileStatus::Ok;
  std::uint16_t version = 0;
  std::string text;  // the notes' glyphs
  // The origins' record; none for glyphs alone.
  std::optional<KeptOrigins> origins;
};
// Reads a copy's bytes: this version's, or an older run's glyphs alone,
// read in `glyphsAlone` (the notes' plain copy, NotesFormat::ownCopy) as
// they were written, whatever else they could be.
KeptCopy ReadKeptCopy(std::string bytes, const NotesFormat& glyphsAlone, NotesConverter& converter);
// The same from the file `path` (status: why it could not be read, as for
// a notes file).
KeptCopy ReadKeptCopyFile(const std::string& path, const NotesFormat& glyphsAlone, NotesConverter& converter);

// The origins of the notes `copy` (read Ok) gives back, with their file as
// it is now (`file`, its NotesDigest `fileDigest` where the caller has it;
// none when it is gone, or the notes come back without its name): as
// RebuildKeptOrigins builds them from the copy's record, or, for an older
// run's copy of glyphs alone, as OriginsOfTakenBack finds the file's
// stretches in the file read in `olderFormat` (the format the store kept
// beside the copy). A copy taken back and kept again (KeptCopyOf,
// KeptCopyBytes, ReadKeptCopy, then this) is the notes the writer had: what
// a kill between two edits leaves.
RebuiltOrigins TakeBackOrigins(const KeptCopy& copy, std::optional<std::string> file, const NotesFormat& olderFormat,
                               NotesConverter& converter, std::optional<std::uint64_t> fileDigest = std::nullopt);

}  // namespace edit
